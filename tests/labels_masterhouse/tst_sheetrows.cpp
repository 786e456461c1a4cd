// The rows of a master-with-house sheet as the family reads them, with no window:
// the waybill cell written into the split boxes, the row's cells over the entry
// before, the start piece and the pair's history read for the row, and the rows
// that end the run or are refused, with what the run's hooks are told.
#include "RoadFixture.h"
#include "core/Globals.h"
#include "labels/common/families/MasterHouseSheet.h"
#include "platform/sheet/Sheet.h"
#include "SignedIn.h"

#include <QTest>

namespace {

const QStringList Columns{"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PrintTOTAL_PCS",
                          "HAWB#", "HOUSE_DEST", "HOUSE_TOTAL_PCS1", "HOUSE_TOTAL_PCS2", "Print_HOUSE_TOTAL_PCS",
                          "DEPARTURE", "GROSS_WEIGHT", "PRINT_QTY"};

QVariantList row(const QString& mawb, const QString& forwarder = "ORIENT FREIGHT")
{
    return {mawb, forwarder, "hkg", 20, 2, 1, "KVR-1", "hkg", 10, 2, 1, "fra", 12.5, 3};
}

// One sheet's rows through the family's reader, as a run takes and completes them.
struct Reading {
    masterhouse::WaybillTexts waybill;
    masterhouse::PrintRequest request;
    masterhouse::Entry entry;
    QStringList said;
    QList<masterhouse::WaybillPart> focus;
    QString message;

    // The row's take and, when taken, its completion: "taken", "ends", "refused", "incomplete".
    QString read(const sheet::Table& t, masterhouse::Member member)
    {
        request.member = member;
        masterhouse::SheetView view;
        view.say = [this](const QString& m) { said << m; };
        view.focusPast = [this](masterhouse::WaybillPart p) { focus << p; };
        masterhouse::SheetRows rows(t, {}, waybill, request, view);
        switch (rows.take(0, entry, message)) {
        case sheetrun::RowTaken::EndsRun: return rows.endedOnStructure() ? "structure" : "ends";
        case sheetrun::RowTaken::Refused: return "refused";
        case sheetrun::RowTaken::Taken: break;
        }
        return rows.complete(0, entry) ? "taken" : "incomplete";
    }
};

}  // namespace

class tst_sheetrows : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        signIn();
    }

    // A good row of either sheet is written into the split waybill and over the
    // entry as its boxes hold it; the 4"x5" row reads the pair's history once for
    // its start piece and its print.
    void aRowBecomesTheEntry_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("knownToPrint");
        QTest::newRow("4x5") << int(masterhouse::Member::Full) << true;
        QTest::newRow("4x1.65") << int(masterhouse::Member::Full165) << false;
    }
    void aRowBecomesTheEntry()
    {
        QFETCH(int, member);
        QFETCH(bool, knownToPrint);
        RoadFixture road;
        Reading r;
        QCOMPARE(r.read(sheet::Table("masterhouse", Columns, {row("16012345675")}), masterhouse::Member(member)),
                 QString("taken"));
        QVERIFY2(r.said.isEmpty(), qPrintable(r.said.join('\n')));
        QCOMPARE(r.waybill.prefix, QString("160"));
        QCOMPARE(r.waybill.serial1, QString("1234"));
        QCOMPARE(r.waybill.serial2, QString("567"));
        QCOMPARE(r.entry.mawb, QString("16012345675"));
        QCOMPARE(r.entry.title, QString("CATHAY PACIFIC"));
        QCOMPARE(r.entry.dest, QString("HKG"));
        QCOMPARE(r.entry.hawb, QString("KVR-1"));
        QCOMPARE(r.entry.depa, QString("FRA"));
        QCOMPARE(r.entry.qty, QString("3"));
        QCOMPARE(r.entry.startFrom, QString("1"));
        QCOMPARE(r.request.origin, masterhouse::Origin::SheetRow);
        QCOMPARE(r.request.known.has_value(), knownToPrint);
        QVERIFY(!r.focus.isEmpty());
    }

    // Rows that end the run or stop at their completion, and what is said of them.
    void rowsThatStop_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("shortSheet");
        QTest::addColumn<QString>("mawb");
        QTest::addColumn<QString>("forwarder");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("said");
        const int full = int(masterhouse::Member::Full);
        const int unit = int(masterhouse::Member::Full165);
        QTest::newRow("too few columns") << full << true << "16012345675" << "ORIENT FREIGHT" << "structure"
                                         << "Invalid file structure." << QStringList{};
        QTest::newRow("4x1.65, too few columns") << unit << true << "16012345675" << "ORIENT FREIGHT" << "structure"
                                                 << "Invalid file structure." << QStringList{};
        QTest::newRow("short waybill") << full << false << "1601234" << "ORIENT FREIGHT" << "ends"
                                       << "Invalid MAWB#1601234" << QStringList{};
        QTest::newRow("wrong check digit") << full << false << "16012345670" << "ORIENT FREIGHT" << "refused"
                                           << "" << QStringList{};
        QTest::newRow("4x1.65, no forwarder") << unit << false << "16012345675" << "" << "incomplete" << ""
                                              << QStringList{"The FORWARDERS_NAME of row 2 is empty."};
    }
    void rowsThatStop()
    {
        QFETCH(int, member);
        QFETCH(bool, shortSheet);
        QFETCH(QString, mawb);
        QFETCH(QString, forwarder);
        QFETCH(QString, way);
        QFETCH(QString, message);
        QFETCH(QStringList, said);
        RoadFixture road;
        const QStringList columns = shortSheet ? Columns.mid(0, 13) : Columns;
        Reading r;
        QCOMPARE(r.read(sheet::Table("masterhouse", columns, {row(mawb, forwarder)}), masterhouse::Member(member)), way);
        if (way == "refused") QVERIFY(!r.message.isEmpty());
        else QCOMPARE(r.message, message);
        QCOMPARE(r.said, said);
    }
};

QTEST_MAIN(tst_sheetrows)
#include "tst_sheetrows.moc"
