// The print-history writers against a real main database: the rows each one
// stores, the per-user accumulation of master report rows, and a print whose
// rows fail in the middle leaving nothing behind.
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QTest>

namespace {

// Rows come back in rowid order, so index 0 is the first one stored and index 2 the third. On an
// empty table, value(0) gives an empty map whose fields read as null or 0, so a check for null or
// 0 does not show by itself that a row exists; pair it with one for a real value.
QList<QVariantMap> rows(const QString& table)
{
    QList<QVariantMap> out;
    db::Recordset rs = MainConnection->query("SELECT * FROM " + table + " ORDER BY rowid");
    for (; !rs.eof(); rs.moveNext()) {
        QVariantMap m;
        for (int i = 0; i < rs.fieldCount(); ++i) m.insert(rs.fieldName(i), rs.value(i));
        out << m;
    }
    return out;
}

// A house print's values: house total and extra pieces as typed, labels of the print.
history::HistoryValues houseValues(double labelLength, const QString& comName, const QString& hawb,
                                   const QString& hdest, qint32 mtpcs, const std::array<qint32, 3>& screen,
                                   qint32 htpcs, qint32 pqty)
{
    history::HistoryValues v;
    v.labelLength = labelLength;
    v.COM_NAME = comName;
    v.HAWB = hawb;
    v.HDEST = hdest;
    v.MTPCS = mtpcs;
    // The array carries the screen figures in the order house total, extra pieces, label count.
    // {8, 2, 5} therefore gives SCRHTPCS 8, SCRHEXTRA 2 and SN 5, while the house total that goes
    // to HTPCS is passed separately.
    v.SCRHTPCS = screen[0];
    v.SCRHEXTRA = screen[1];
    v.SN = screen[2];
    v.HTPCS = htpcs;
    v.PQTY = pqty;
    return v;
}

// A house print's rows (PRINTREC, PRINTRECBAK and PRINTRECRPT), and the counter
// row of a house (PRINTREC and PRINTRECBAK).
void housePrint(const history::HistoryValues& v) { RecordRun(history::Family::House, history::Run::Print, v); }
void houseCounter(const history::HistoryValues& v) { RecordRun(history::Family::House, history::Run::Reset, v); }

int count(const QString& table)
{
    return MainConnection->scalar("SELECT COUNT(*) FROM " + table).toInt();
}

// RAISE(ABORT) undoes just the failing INSERT and leaves an open transaction open, so rows written
// earlier in the same print disappear only if the code under test rolls back. The trigger is named
// after its table, and tests that go on afterwards drop it by that name.
void failInsertsInto(const QString& table)
{
    MainConnection->execute("CREATE TRIGGER fail_" + table + " BEFORE INSERT ON " + table +
                            " BEGIN SELECT RAISE(ABORT, 'disk I/O error (simulated)'); END");
}

// Builds a first print, with Printed and reprint_qty left at their defaults; a test that wants a
// reprint sets both. The blanks around MAWB and HDEST are there to be trimmed by the writer. An
// empty hawb makes it a master-only print.
PrintRecord masterPrint(int labels, const QString& hawb = "H-100")
{
    PrintRecord r;
    r.MAWB = " 16012345675 ";
    r.MDEST = "HKG";
    r.MTPCS = labels;
    r.COM_NAME = "ORIENT FREIGHT";
    r.HAWB = hawb;
    r.HDEST = " SIN ";
    r.HTPCS = 7;
    r.USER = "Mary";
    // Length of paper at 5 per label: 5 labels give 25, 3 give 15. The sums in
    // masterReportAccumulates rest on this factor.
    r.Label = labels * 5;
    r.SN = labels;
    r.SCRMTPCS = 30;
    r.SCRMEXTRA = 2;
    r.SCRHTPCS = 7;
    r.SCRHEXTRA = 1;
    return r;
}

}  // namespace

// Every test function makes its own TestInstallation, so tables start fresh, but the clock and
// CurrentStaffName are shared state that outlives a test. Tests whose rows take the user from
// CurrentStaffName set it themselves.
class tst_printhistory : public QObject {
    Q_OBJECT
    ui::FakeClock clock{QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30))};
    // The clock in force before this class, put back at the end because the fake one is a member
    // and dies with the test object.
    ui::Clock* previous = nullptr;

private slots:
    void initTestCase() { previous = ui::setClock(&clock); }
    void cleanupTestCase() { ui::setClock(previous); }
    // Runs before each test function and each data row, so the day that masterReportAccumulates
    // adds does not leak into the dates other tests expect.
    void init() { clock.set(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30))); }

    void housePrintRows_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("mtpcs");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("htpcs");
        QTest::addColumn<double>("recLabel");
        QTest::addColumn<double>("bakLabel");
        // Label is length times count, but the count differs by table. PRINTREC and PRINTRECRPT
        // use the labels, 5 x 5.0 = 25, and PRINTRECBAK uses the piece figure, 11 x 5.0 = 55. This
        // row keeps the two apart; in the others they are equal.
        QTest::newRow("4x5, piece figure apart from labels") << 5.0 << 11 << 5 << 9 << 25.0 << 55.0;
        QTest::newRow("4x1.65, ten labels") << 1.65 << 10 << 10 << 10 << 16.5 << 16.5;
        // A house total of 0 has to end up as NULL in HTPCS, not as 0.
        QTest::newRow("no house total") << 2.0 << 3 << 3 << 0 << 6.0 << 6.0;
        // 40000 does not fit a signed 16-bit integer (at most 32767), so a narrow type anywhere on
        // the way to the tables would show up here.
        QTest::newRow("beyond 16 bits") << 5.0 << 40000 << 40000 << 40000 << 200000.0 << 200000.0;
    }
    void housePrintRows()
    {
        QFETCH(double, length);
        QFETCH(int, mtpcs);
        QFETCH(int, labels);
        QFETCH(int, htpcs);
        QFETCH(double, recLabel);
        QFETCH(double, bakLabel);
        TestInstallation inst;
        CurrentStaffName = "Mary";
        QVERIFY(WritePrintHistory([&] {
            // The blanks around company, waybill and destination must be gone in the tables, while
            // the case is kept: " sin " is stored as "sin".
            housePrint(houseValues(length, " ORIENT FREIGHT ", " KVR-123456 ", " sin ", mtpcs, {8, 2, labels},
                                   htpcs, 12));
        }));
        const QList<QVariantMap> rec = rows("PRINTREC"), bak = rows("PRINTRECBAK"), rpt = rows("PRINTRECRPT");
        QCOMPARE(rec.size(), 1);
        QCOMPARE(bak.size(), 1);
        QCOMPARE(rpt.size(), 1);
        // These columns agree in all three tables. A house print has no master waybill, and MAWB
        // and MDEST then hold a single blank rather than NULL or an empty string.
        for (const QVariantMap& r : {rec[0], bak[0], rpt[0]}) {
            QCOMPARE(r["MAWB"].toString(), QString(" "));
            QCOMPARE(r["MDEST"].toString(), QString(" "));
            QCOMPARE(r["HAWB"].toString(), QString("KVR-123456"));
            QCOMPARE(r["HDEST"].toString(), QString("sin"));
            QCOMPARE(r["COM_NAME"].toString(), QString("ORIENT FREIGHT"));
            QCOMPARE(r["USER"].toString(), QString("Mary"));
            QCOMPARE(r["P_DATE"].toString(), QString("2026-03-04"));
            QCOMPARE(r["printdate"].toString(), QString("2026-03-04 10:20:30"));
            QCOMPARE(r["Printed"].toInt(), 0);
            QCOMPARE(r["PQTY"].toInt(), 12);
            QCOMPARE(r["MTPCS"].toInt(), mtpcs);
            if (htpcs) QCOMPARE(r["HTPCS"].toInt(), htpcs);
            else QVERIFY(r["HTPCS"].isNull());
        }
        // A first print counts its labels in PRINTONLY_QTY and leaves reprint_qty NULL.
        // PRINTRECBAK is left out of this loop because its SN and Label are worked out from
        // another count.
        for (const QVariantMap& r : {rec[0], rpt[0]}) {
            QCOMPARE(r["SN"].toInt(), labels);
            QCOMPARE(r["Label"].toDouble(), recLabel);
            QCOMPARE(r["SCRHTPCS"].toInt(), 8);
            QCOMPARE(r["SCRHEXTRA"].toInt(), 2);
            QCOMPARE(r["PRINTONLY_QTY"].toInt(), labels);
            QVERIFY(r["reprint_qty"].isNull());
            QVERIFY(r["SCRMTPCS"].isNull());
        }
        // The back-up row takes the piece figure as its SN, so with 11 pieces and 5 labels it
        // holds 11 where PRINTREC holds 5.
        QCOMPARE(bak[0]["SN"].toInt(), mtpcs);
        QCOMPARE(bak[0]["Label"].toDouble(), bakLabel);
        QVERIFY(bak[0]["DEPART"].isNull());
    }

    void counterResetWritesACounterRowOnly()
    {
        TestInstallation inst;
        CurrentStaffName = "Mary";
        QVERIFY(WritePrintHistory([] {
            // The label count is 0 and the piece figure 1, so PRINTREC gets SN 0 and Label 0 x 5.0
            // = 0, while the back-up row gets SN 1. PQTY carries the counter value 7.
            houseCounter(houseValues(5.0, "ORIENT FREIGHT", "KVR-1", "SIN", 1, {0, 0, 0}, 12, 7));
        }));
        QCOMPARE(count("PRINTRECRPT"), 0);
        const QVariantMap r = rows("PRINTREC").value(0);
        QCOMPARE(r["PQTY"].toInt(), 7);
        QCOMPARE(r["Printed"].toInt(), 0);
        QCOMPARE(r["SN"].toInt(), 0);
        QCOMPARE(r["Label"].toDouble(), 0.0);
        QCOMPARE(rows("PRINTRECBAK").value(0)["SN"].toInt(), 1);
    }

    // One report row per waybill, user and house, accumulated; a new row starts at
    // the waybill's highest piece, which the window's own PRINTREC row already holds.
    void masterReportAccumulates()
    {
        TestInstallation inst;
        // The highest piece of this waybill is 20. The later row with 12 shows that the maximum
        // counts and not the last row, and the 400 belongs to another waybill and must be ignored.
        inst.exec("INSERT INTO PRINTREC (MAWB, MTPCS) VALUES ('16012345675', 20)");
        inst.exec("INSERT INTO PRINTREC (MAWB, MTPCS) VALUES ('16012345675', 12)");
        inst.exec("INSERT INTO PRINTREC (MAWB, MTPCS) VALUES ('99912345675', 400)");

        QVERIFY(WritePrintHistory([] { SaveMasterPrintReport(masterPrint(5)); }));
        QVariantMap r = rows("PRINTRECRPT").value(0);
        QCOMPARE(r["MAWB"].toString(), QString("16012345675"));
        QCOMPARE(r["HAWB"].toString(), QString("H-100"));
        QCOMPARE(r["HDEST"].toString(), QString("SIN"));
        QCOMPARE(r["SN"].toInt(), 5);
        QCOMPARE(r["Label"].toDouble(), 25.0);
        QCOMPARE(r["MTPCS"].toInt(), 20);  // not 25: this print is already in the 20
        QCOMPARE(r["PRINTONLY_QTY"].toInt(), 5);
        QCOMPARE(r["reprint_qty"].toInt(), 0);
        QCOMPARE(r["P_DATE"].toString(), QString("2026-03-04"));
        QVERIFY(r["PQTY"].isNull());

        // One day in milliseconds. The second print happens on 5 March, which lets the P_DATE
        // check below tell the date of the first print from that of the latest.
        clock.advance(86400000);
        PrintRecord second = masterPrint(3);
        second.SCRMTPCS = 31;
        second.SCRHTPCS = 9;
        second.HTPCS = 9;
        second.MDEST = "TPE";
        QVERIFY(WritePrintHistory([&] { SaveMasterPrintReport(second); }));
        QCOMPARE(count("PRINTRECRPT"), 1);
        r = rows("PRINTRECRPT").value(0);
        // Counts add up: SN 5 + 3 = 8, Label 25 + 15 = 40, MTPCS 20 + 3 = 23, PRINTONLY_QTY 5 + 3
        // = 8. The screen figures and HTPCS are replaced by those of the latest print instead.
        QCOMPARE(r["SN"].toInt(), 8);
        QCOMPARE(r["Label"].toDouble(), 40.0);
        QCOMPARE(r["MTPCS"].toInt(), 23);
        QCOMPARE(r["PRINTONLY_QTY"].toInt(), 8);
        QCOMPARE(r["SCRMTPCS"].toInt(), 31);
        QCOMPARE(r["SCRHTPCS"].toInt(), 9);
        QCOMPARE(r["HTPCS"].toInt(), 9);
        QCOMPARE(r["MDEST"].toString(), QString("HKG"));            // of the first print
        QCOMPARE(r["P_DATE"].toString(), QString("2026-03-04"));    // of the first print

        PrintRecord reprint = masterPrint(4);
        reprint.Printed = true;
        reprint.reprint_qty = 4;
        QVERIFY(WritePrintHistory([&] { SaveMasterPrintReport(reprint); }));
        r = rows("PRINTRECRPT").value(0);
        // A reprint still adds to the labels and the paper used, 8 + 4 = 12 and 40 + 4 x 5 = 60,
        // but its pieces go to reprint_qty and leave PRINTONLY_QTY at 8.
        QCOMPARE(r["SN"].toInt(), 12);
        QCOMPARE(r["Label"].toDouble(), 60.0);
        QCOMPARE(r["MTPCS"].toInt(), 23);  // a reprint prints no new piece
        QCOMPARE(r["reprint_qty"].toInt(), 4);
        QCOMPARE(r["PRINTONLY_QTY"].toInt(), 8);

        // A master-only print of the same waybill and user joins that row.
        QVERIFY(WritePrintHistory([] { SaveMasterPrintReport(masterPrint(2, "")); }));
        QCOMPARE(count("PRINTRECRPT"), 1);
        // The empty house does not open a row of its own: 12 + 2 = 14 lands on the row of H-100.
        QCOMPARE(rows("PRINTRECRPT").value(0)["SN"].toInt(), 14);

        // Another user, another house: rows of their own.
        PrintRecord other = masterPrint(1);
        other.USER = "Peter";
        QVERIFY(WritePrintHistory([&] { SaveMasterPrintReport(other); }));
        QVERIFY(WritePrintHistory([] { SaveMasterPrintReport(masterPrint(1, "H-200")); }));
        QCOMPARE(count("PRINTRECRPT"), 3);
        QCOMPARE(rows("PRINTRECRPT").value(2)["HAWB"].toString(), QString("H-200"));
    }

    void reprintOnANewReportRow()
    {
        TestInstallation inst;
        PrintRecord reprint = masterPrint(4, "");
        reprint.Printed = true;
        reprint.reprint_qty = 4;
        QVERIFY(WritePrintHistory([&] { SaveMasterPrintReport(reprint); }));
        const QVariantMap r = rows("PRINTRECRPT").value(0);
        // With no PRINTREC row for the waybill there is no highest piece to start from, and a
        // reprint adds none, so MTPCS is 0. The unused PRINTONLY_QTY stays NULL, whereas a first
        // print stores 0 in its unused reprint_qty.
        QCOMPARE(r["MTPCS"].toInt(), 0);
        QVERIFY(r["PRINTONLY_QTY"].isNull());
        QVERIFY(r["HAWB"].isNull());
        QCOMPARE(r["reprint_qty"].toInt(), 4);
    }

    void houseReprintReportRow()
    {
        TestInstallation inst;
        PrintRecord r;
        r.MAWB = " ";
        r.MDEST = " ";
        r.HAWB = "KVR-1";
        r.HDEST = "SIN";
        r.COM_NAME = "ORIENT FREIGHT";
        r.USER = "Mary";
        r.MTPCS = 3;
        r.PQTY = 9;
        r.Label = 15;
        r.SN = 3;
        r.Printed = true;
        r.reprint_qty = 3;
        r.SCRHTPCS = 10;
        r.SCRHEXTRA = 1;
        r.SCRMTPCS = 77;  // not read by this writer
        // Deliberately a wrong date: the writer must store the day of the clock, not the one
        // carried in the record.
        r.P_DATE = QDate(1999, 1, 1);
        QVERIFY(WritePrintHistory([&] { AddReprintReport(r); }));
        const QVariantMap row = rows("PRINTRECRPT").value(0);
        QCOMPARE(row["Printed"].toInt(), 1);
        QCOMPARE(row["Label"].toDouble(), 15.0);
        QCOMPARE(row["PQTY"].toInt(), 9);
        QCOMPARE(row["SN"].toInt(), 3);
        QCOMPARE(row["reprint_qty"].toInt(), 3);
        QCOMPARE(row["SCRHEXTRA"].toInt(), 1);
        QVERIFY(row["HTPCS"].isNull());
        QVERIFY(row["SCRMTPCS"].isNull());
        QVERIFY(row["PRINTONLY_QTY"].isNull());
        QCOMPARE(row["P_DATE"].toString(), QString("2026-03-04"));
    }

    // A failure anywhere in a print's rows keeps none of them and says so.
    void failureKeepsNothingOfThePrint_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("report row fails") << "PRINTRECRPT";
        QTest::newRow("back-up row fails") << "PRINTRECBAK";
    }
    void failureKeepsNothingOfThePrint()
    {
        QFETCH(QString, failing);
        TestInstallation inst;
        CurrentStaffName = "Mary";
        // A row from an earlier print. It must survive, so the count of 1 below shows that the
        // rollback takes back this print alone and does not empty the table.
        inst.exec("INSERT INTO PRINTREC (HAWB, PQTY) VALUES ('KVR-0', 1)");
        failInsertsInto(failing);
        ScriptedPrompter p;
        p.expect("disk I/O error (simulated)");
        QVERIFY(!WritePrintHistory([] {
            housePrint(houseValues(5.0, "ORIENT FREIGHT", "KVR-1", "SIN", 3, {3, 0, 3}, 3, 4));
        }));
        QVERIFY(p.done());
        QVERIFY(p.shown().first().text.contains("not recorded"));
        QCOMPARE(count("PRINTREC"), 1);
        QCOMPARE(count("PRINTRECBAK"), 0);
        QCOMPARE(count("PRINTRECRPT"), 0);
        // A transaction left open after the failure would swallow the next print, which is why a
        // further one is recorded below. That one is a counter row, so PRINTREC ends at 2: KVR-0
        // and the new row.
        QVERIFY(!MainConnection->inTransaction());
        // The next print goes through once the fault is gone.
        MainConnection->execute("DROP TRIGGER fail_" + failing);
        QVERIFY(WritePrintHistory([] {
            houseCounter(houseValues(5.0, "ORIENT FREIGHT", "KVR-1", "SIN", 3, {3, 0, 3}, 3, 4));
        }));
        QCOMPARE(count("PRINTREC"), 2);
    }

    void masterPrintRollsBackTheWindowsOwnRow()
    {
        TestInstallation inst;
        failInsertsInto("PRINTRECRPT");
        ScriptedPrompter p;
        p.expect("simulated");
        QVERIFY(!WritePrintHistory([] {
            // Stands for the row a window inserts itself, outside the history writers. It is
            // undone as well because WritePrintHistory covers everything its callable does, so a
            // window must do its own insert inside the callable.
            MainConnection->execute("INSERT INTO PRINTREC (MAWB, MTPCS, SN) VALUES ('16012345675', 5, 5)");
            SaveMasterPrintReport(masterPrint(5));
        }));
        QCOMPARE(count("PRINTREC"), 0);
    }

    // A print's reservation works its rows out and keeps none of them: its journal
    // entry keeps their pieces until the commit clears it and writes the rows, which
    // are exactly those the writers give when they write directly, a second print
    // of the waybill (whose report row and pieces follow the first) included.
    void pendingPrintWritesItsRowsAfterTheHandOff()
    {
        // Three labels starting at the given piece: first 1 covers pieces 1 to 3 and first 4
        // covers 4 to 6, so the second print follows on from the first.
        const auto print = [](int labels, qint32 first) {
            history::HistoryValues v(masterPrint(labels));
            v.startFrom = first;
            return v;
        };
        const QStringList tables{"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"};
        QMap<QString, QList<QVariantMap>> direct;
        {
            // The reference run. Its block ends before the second installation is made, so the
            // pending prints start from equally fresh tables.
            TestInstallation inst;
            CurrentStaffName = "Mary";
            for (qint32 first : {1, 4}) QVERIFY(WritePrintHistory([&] {
                RecordRun(history::Family::MasterHouse, history::Run::SheetRow, print(3, first));
            }));
            for (const QString& t : tables) direct[t] = rows(t);
        }
        TestInstallation inst;
        CurrentStaffName = "Mary";
        for (qint32 first : {1, 4}) {
            int runs = 0;
            qint64 last = 0;
            PendingPrintHistory pending;
            // Taken anew for each print, since on the second pass the tables already hold the rows
            // committed by the first.
            const int before = count("PRINTREC") + count("PRINTRECBAK") + count("PRINTRECRPT");
            QVERIFY(pending.reserve([&] {
                ++runs;
                last = RecordRun(history::Family::MasterHouse, history::Run::SheetRow, print(3, first)).lastPiece;
            }));
            // The callable runs once, within reserve, and commit must not run it again: last is
            // read from that single run and the labels are numbered by it.
            QCOMPARE(runs, 1);
            QCOMPARE(last, qint64(first + 2));
            // Nothing is written and no lock held while the labels go out.
            QVERIFY(!MainConnection->inTransaction());
            QCOMPARE(count("PRINTREC") + count("PRINTRECBAK") + count("PRINTRECRPT"), before);
            QCOMPARE(MainConnection->scalar("SELECT FIRST_PIECE || '-' || LAST_PIECE FROM PRINTJOURNAL "
                                            "WHERE STATE = 'pending'").toString(),
                     QString("%1-%2").arg(first).arg(first + 2));
            QVERIFY(pending.commit());
        }
        QCOMPARE(count("PRINTJOURNAL"), 0);
        // Compares every column, printdate included. That works because the fake clock stands
        // still, so both runs write the same time.
        for (const QString& t : tables) QCOMPARE(rows(t), direct[t]);
    }

    // Writers called on their own still keep a house print's two rows together, and
    // inside a caller's transaction they leave the decision to the caller.
    void writersAloneAndInsideACallersTransaction()
    {
        TestInstallation inst;
        failInsertsInto("PRINTRECBAK");
        // Called without WritePrintHistory, a writer lets db::Error out to its caller instead of
        // reporting it, but must still take back the PRINTREC row whose back-up failed.
        QVERIFY_THROWS_EXCEPTION(db::Error,
            houseCounter(houseValues(5.0, "A", "KVR-1", "SIN", 1, {1, 0, 1}, 1, 2)));
        QCOMPARE(count("PRINTREC"), 0);
        QVERIFY(!MainConnection->inTransaction());

        MainConnection->execute("DROP TRIGGER fail_PRINTRECBAK");
        {
            db::Transaction outer(*MainConnection);
            MainConnection->execute("INSERT INTO PRINTREC (MAWB) VALUES ('X')");
            // Inside an open transaction, true means that the rows were written, not that they are
            // permanent. Committing here would end the caller's transaction and keep the 'X' row,
            // which the outer rollback could then no longer remove.
            QVERIFY(WritePrintHistory([] {
                houseCounter(houseValues(5.0, "A", "KVR-1", "SIN", 1, {1, 0, 1}, 1, 2));
            }));
            QVERIFY(MainConnection->inTransaction());
            // not committed: the outer rollback takes the rows with it
        }
        QCOMPARE(count("PRINTREC"), 0);
        QCOMPARE(count("PRINTRECBAK"), 0);
    }
};

// Runs on a QCoreApplication, so tests in this class cannot create widgets.
QTEST_GUILESS_MAIN(tst_printhistory)
#include "tst_printhistory.moc"
