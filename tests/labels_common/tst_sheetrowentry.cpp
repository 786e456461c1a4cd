// A row of the sheet "masterhouse" made into the entry of a master-with-house
// window without the window: the waybill written into its split boxes (the parts,
// the check digit, every text the whole number takes on the way and the part that
// moves the focus on), the row's cells over the entry the window showed, as the
// boxes of each member hold them, and the pair's history read once for the row.
#include "QueryPlans.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/PrintedBefore.h"

#include <QTest>

using masterhouse::Entry;
using masterhouse::WaybillPart;
using masterhouse::WaybillTexts;

Q_DECLARE_METATYPE(WaybillTexts)
Q_DECLARE_METATYPE(WaybillPart)

namespace {

WaybillTexts boxes(const char* prefix, const char* s1, const char* s2, const char* digit, const char* copy,
                   const char* whole)
{
    return {prefix, s1, s2, digit, copy, whole};
}

QString shown(const WaybillTexts& t)
{
    return QStringList{t.prefix, t.serial1, t.serial2, t.digit, t.digitCopy, t.whole}.join('|');
}

}  // namespace

class tst_sheetrowentry : public QObject {
    Q_OBJECT
private slots:
    void waybillIntoTheBoxes_data()
    {
        QTest::addColumn<WaybillTexts>("before");  // the whole box already holds the cell, as the run sets it first
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("after");        // prefix|serial1|serial2|digit|copy|whole, the parts left
        QTest::addColumn<QStringList>("wholes");   // the whole number's texts on the way, leaving included
        QTest::addColumn<WaybillPart>("focusPast");

        QTest::newRow("empty boxes") << boxes("", "", "", "", "", "16012345675") << "16012345675"
                                     << "160|1234|567|5|5|16012345675"
                                     << QStringList{"1601234", "1601234567", "16012345675"} << WaybillPart::Serial2;
        // The boxes hold the number already: nothing changes, nothing moves.
        QTest::newRow("same waybill") << boxes("160", "1234", "567", "5", "5", "16012345675") << "16012345675"
                                      << "160|1234|567|5|5|16012345675" << QStringList{} << WaybillPart::None;
        // The last part changes: joined first with the old check digit, then with its own.
        QTest::newRow("next serial") << boxes("160", "1234", "567", "5", "5", "16012345686") << "16012345686"
                                     << "160|1234|568|6|6|16012345686"
                                     << QStringList{"16012345685", "16012345686"} << WaybillPart::Serial2;
        // Another airline of the same serial: the parts keep their digit, leaving joins.
        QTest::newRow("prefix only") << boxes("618", "1234", "567", "5", "5", "16012345675") << "16012345675"
                                     << "160|1234|567|5|5|16012345675" << QStringList{} << WaybillPart::Prefix;
        QTest::newRow("first part") << boxes("160", "9999", "567", "2", "2", "16012345675") << " 16012345675 "
                                    << "160|1234|567|5|5|16012345675" << QStringList{"16012345672", "16012345675"}
                                    << WaybillPart::Serial1;
    }
    void waybillIntoTheBoxes()
    {
        QFETCH(WaybillTexts, before);
        QFETCH(QString, cell);
        QFETCH(QString, after);
        QFETCH(QStringList, wholes);
        QFETCH(WaybillPart, focusPast);
        WaybillTexts t = before;
        QStringList seen;
        QCOMPARE(masterhouse::FillWaybill(t, cell, &seen), focusPast);
        masterhouse::LeaveWaybillPart(t, &seen);
        QCOMPARE(shown(t), after);
        QCOMPARE(seen, wholes);
    }

    void checkDigit_data()
    {
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("digit");
        QTest::newRow("seven digits") << "16012345675" << "5";
        QTest::newRow("ten characters") << "1601234568" << "6";
        QTest::newRow("short serial") << "160123" << "4";       // 123 % 7
        QTest::newRow("letters read as Val") << "1601A34567" << "1";  // Val("1A34567") = 1
        QTest::newRow("nothing") << "" << "0";
    }
    void checkDigit()
    {
        QFETCH(QString, joined);
        QFETCH(QString, digit);
        QCOMPARE(masterhouse::WaybillCheckDigit(joined), digit);
    }

    // The row's cells over what the window showed: the boxes that do not take
    // their cell keep their text; each text as its box of the member holds it, the
    // counts whole (never cut to a four-digit box: the checks refuse them).
    void rowOverTheShownEntry_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("extraShown");
        QTest::addColumn<bool>("grossEnabled");
        QTest::addColumn<QString>("expected");  // dest|hdest|depa|total|extra|hextra|gross|hawb|comName|qty|title|flags
        const QString all = "HKG|SIN|FRA|12345|5|6|12.5|KVR-12345678901|ORIENT FREIGHT LIMITED|99999|CATHAY|1,0";
        QTest::newRow("4x5 all boxes") << int(masterhouse::Member::Full) << true << true << all;
        QTest::newRow("4x5 extra hidden, gross disabled")
            << int(masterhouse::Member::Full) << false << false
            << "HKG|SIN|FRA|12345|7|6|9.5|KVR-12345678901|ORIENT FREIGHT LIMITED|99999|CATHAY|1,0";
        QTest::newRow("4x1.65") << int(masterhouse::Member::Full165) << true << true << all;
    }
    void rowOverTheShownEntry()
    {
        QFETCH(int, member);
        QFETCH(bool, extraShown);
        QFETCH(bool, grossEnabled);
        QFETCH(QString, expected);
        Entry before;
        before.title = "CATHAY";
        before.extra = "7";
        before.gross = "9.5";
        before.startFrom = "4";
        Entry row;
        row.dest = "hkgx";
        row.hdest = "sin";
        row.depa = "Fra";
        row.total = "12345";
        row.extra = "5";
        row.hextra = "6";
        row.gross = "12.5";
        row.hawb = "KVR-123456789012345";
        row.comName = "ORIENT FREIGHT LIMITED";
        row.qty = "99999";
        row.totalOn = true;
        row.htotalOn = false;
        const Entry e = masterhouse::TakeSheetRow(before, row, {extraShown, true, grossEnabled},
                                                  masterhouse::LayoutOf(masterhouse::Member(member)));
        const QString got = QStringList{e.dest, e.hdest, e.depa, e.total, e.extra, e.hextra, e.gross, e.hawb,
                                        e.comName, e.qty, e.title,
                                        QString("%1,%2").arg(int(e.totalOn)).arg(int(e.htotalOn))}
                                .join('|');
        QCOMPARE(got, expected);
        QCOMPARE(e.startFrom, QString("4"));  // the run looks the next piece up itself
    }

    // The row's one read of the history answers as the two look-ups it stands for:
    // the highest piece printed for the waybill (any house) plus one, and the SN of
    // the pair's first row; through the waybill's index, never a scan.
    void pairStartAnswersBothLookUps_data()
    {
        QTest::addColumn<QString>("rows");  // PRINTREC rows "HAWB:MTPCS:SN", " " apart
        QTest::addColumn<QString>("hawb");
        QTest::newRow("no history") << "" << "H-1";
        QTest::newRow("another house only") << "H-2:7:7" << "H-1";
        QTest::newRow("the pair and others") << "H-2:7:7 H-1:12:5 H-1:20:8 H-3:15:3" << " H-1 ";
        QTest::newRow("pair counter empty") << "H-1:: H-2:4:4" << "H-1";
        QTest::newRow("master only") << ":9:9" << "H-1";
    }
    void pairStartAnswersBothLookUps()
    {
        QFETCH(QString, rows);
        QFETCH(QString, hawb);
        TestInstallation inst;
        for (const QString& r : rows.split(' ', Qt::SkipEmptyParts)) {
            const QStringList f = r.split(':');
            auto number = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t.toLongLong()); };
            inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) VALUES ('16012345675', ?, ?, ?)",
                      {f[0], number(f[1]), number(f[2])});
        }
        inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) VALUES ('16012345686', 'H-1', 50, 50)");
        const QueryPlans plans(*MainConnection, {"PRINTREC"});
        const printed::PairStart s = printed::PairStartOf(" 16012345675", hawb);
        QCOMPARE(plans.statements().size(), 1);
        QVERIFY2(plans.scans().isEmpty(), qPrintable(plans.scans().join('\n')));
        QCOMPARE(s.nextStart, printed::NextStartPiece("16012345675"));
        QCOMPARE(s.pairLabels, printed::PairLabels("16012345675", hawb));
        // Runs on their way out elsewhere, of the pair and of another house, count
        // their reserved pieces as the two look-ups do.
        inst.exec("INSERT INTO PRINTJOURNAL (STATE, MAWB, HAWB, FIRST_PIECE, LAST_PIECE, LABELS) "
                  "VALUES ('pending', '16012345675', 'h-1', 30, 31, 2), ('pending', '16012345675', 'H-9', 40, 44, 5)");
        const printed::PairStart reserved = printed::PairStartOf(" 16012345675", hawb);
        QCOMPARE(reserved.nextStart, 45);
        QCOMPARE(reserved.nextStart, printed::NextStartPiece("16012345675"));
        QCOMPARE(reserved.pairLabels, printed::PairLabels("16012345675", hawb));
        QVERIFY(reserved.pairLabels.has_value());
    }
};

QTEST_MAIN(tst_sheetrowentry)
#include "tst_sheetrowentry.moc"
