// The history writers of every family and run, without a window: a table of
// cases, each with the rows the database held before, the values of the run, and
// every stored column of every row afterwards.
#include "HistoryTables.h"
#include "core/history/HistoryWriters.h"

#include <QTest>
#include <functional>

using namespace history;
using namespace historytables;

namespace {

const char* Mawb = "16012345675";

// A master-only print of 3 labels, pieces 4 to 6, typed forwarder with blanks.
HistoryValues masterPrint()
{
    HistoryValues v;
    v.MAWB = Mawb;
    v.MDEST = "HKG";
    v.COM_NAME = "ORIENT";
    // Differs from COM_NAME so that the rows tell which one was used: an existing counter row
    // takes this text with its blanks, a new row and the report row take COM_NAME.
    v.typedComName = " ORIENT ";
    v.USER = "Mary";
    v.SN = 3;
    v.Label = 15;
    // The older print cases end at 3 on a new waybill and at 4 + 3 = 7 on a row of the same day. A
    // row of an earlier day is neither changed nor joined by a new one, and its 4 is returned.
    v.MTPCS = 3;
    v.SCRMTPCS = 30;
    v.SCRMEXTRA = 0;
    // Run::Print stores this 6 as the piece count, not the 3 in MTPCS, unless the counter row is
    // already further on.
    v.lastPiece = 6;
    return v;
}

// A 4"x1.65" house print of 10 labels, next piece 12.
HistoryValues housePrint()
{
    HistoryValues v;
    // Label is the number of labels times this length: 10 x 1.65 = 16.5 in PRINTREC and the report
    // row, 11 x 1.65 = 18.15 in the back-up row.
    v.labelLength = 1.65;
    // A print stores the three padded texts trimmed; the reprint case expects HDEST and COM_NAME
    // with their blanks as given.
    v.HAWB = " KVR-1 ";
    v.HDEST = " SIN ";
    v.COM_NAME = " ORIENT ";
    v.USER = "Mary";
    v.SN = 10;
    // The back-up row of a house print has this 11 as its SN, not the run's 10 labels.
    v.MTPCS = 11;
    v.SCRHTPCS = 20;
    v.SCRHEXTRA = 1;
    v.HTPCS = 21;
    v.PQTY = 12;
    return v;
}

// One row of the table: WriteRun gets the family, the run and the result of values() on a database
// prepared by before. An empty bak or rpt is a check as well, that the run leaves that table
// without rows.
struct Case {
    const char* name;
    Family family;
    Run run;
    QStringList before;                   // statements run first
    std::function<HistoryValues()> values;
    QStringList rec, bak, rpt;            // the rows afterwards
    // In the order lastPiece, added, changed: {25, true, 0} is a run that added a row and ended at
    // piece 25. {} expects an Outcome with its default values.
    Outcome outcome;
};

// The old HTPCS 6 and extras 9 differ from the 8, 1 and 2 of pairPrint(), so the expected rows
// tell a kept value from an overwritten one.
const QString OldPairRow = "INSERT INTO PRINTREC (MAWB, HAWB, SN, Label, MTPCS, PRINTONLY_QTY, HTPCS, SCRHEXTRA, "
                           "SCRMEXTRA, Printed) VALUES ('16012345675', 'H1', 4, 20, 14, 4, 6, 9, 9, 0)";

// A new pair counts on from the pieces of its waybill, even when another house holds them: 20 + 5
// = 25 in the first case. The back-up row counts the pair alone and says 5.
QList<Case> cases()
{
    // In the master-only case with the counter row ahead, that row's own 9 beats the last piece 6
    // and is returned, though the report row shows 50, the highest count in the waybill. SN 9 + 3
    // = 12 and Label 45 + 15 = 60 go to the master row alone, and its null PRINTONLY_QTY counts as
    // 0 and becomes 3.
    return {
        {"master-with-house print, new pair after another house's pieces", Family::MasterHouse, Run::Print,
         {"INSERT INTO PRINTREC (MAWB, HAWB, MTPCS) VALUES ('16012345675', 'H0', 20)"}, pairPrint,
         {"MAWB=16012345675 HAWB=H0 Printed=0 MTPCS=20",
          "MAWB=16012345675 HAWB=H1 " + Stamp + " Printed=0 Label=25 USER=Mary MDEST=HKG HDEST=SIN COM_NAME=ORIENT "
          "HTPCS=8 MTPCS=25 SN=5 SCRHTPCS=7 SCRHEXTRA=1 SCRMTPCS=30 SCRMEXTRA=2 PRINTONLY_QTY=5"},
         {"MAWB=16012345675 HAWB=H1 " + Stamp + " Printed=0 Label=25 USER=Mary MDEST=HKG HDEST=SIN COM_NAME=ORIENT "
          "HTPCS=8 MTPCS=5 SN=5"},
         {"MAWB=16012345675 HAWB=H1 " + Stamp + " Printed=0 Label=25 USER=Mary MDEST=HKG HDEST=SIN COM_NAME=ORIENT "
          "HTPCS=8 MTPCS=25 SN=5 SCRHTPCS=7 SCRHEXTRA=1 SCRMTPCS=30 SCRMEXTRA=2 PRINTONLY_QTY=5 reprint_qty=0"},
         {25, true, 0}},
        {"master-with-house sheet row, existing pair, totals not printed, start given", Family::MasterHouse,
         Run::SheetRow,
         {OldPairRow, "INSERT INTO PRINTRECBAK (MAWB, HAWB, SN, Label, MTPCS, HTPCS) VALUES ('16012345675', 'H1', 4, 20, 4, 6)"},
         [] {
             HistoryValues v = pairPrint();
             // Totals that are not printed leave HTPCS 6 and both extras 9 as they were in
             // PRINTREC, though SCRHTPCS 7 and SCRMTPCS 30 are written. The report row takes the
             // run's own 8, 1 and 2.
             v.houseTotalPrinted = v.masterTotalPrinted = false;
             // A given start overrides counting on: 40 + 5 - 1 = 44, where the stored 14 would
             // have led to 19. The back-up row ignores it and adds, 4 + 5 = 9.
             v.startFrom = 40;
             return v;
         },
         {"MAWB=16012345675 HAWB=H1 Printed=0 Label=45 HTPCS=6 MTPCS=44 SN=9 SCRHTPCS=7 SCRHEXTRA=9 SCRMTPCS=30 "
          "SCRMEXTRA=9 PRINTONLY_QTY=9"},
         {"MAWB=16012345675 HAWB=H1 Printed=0 Label=45 HTPCS=6 MTPCS=9 SN=9"},
         {"MAWB=16012345675 HAWB=H1 " + Stamp + " Printed=0 Label=25 USER=Mary MDEST=HKG HDEST=SIN COM_NAME=ORIENT "
          "HTPCS=8 MTPCS=44 SN=5 SCRHTPCS=7 SCRHEXTRA=1 SCRMTPCS=30 SCRMEXTRA=2 PRINTONLY_QTY=5 reprint_qty=0"},
         {44, false, 0}},
        {"master-with-house reprint accumulates into the report row", Family::MasterHouse, Run::Reprint,
         {OldPairRow,
          "INSERT INTO PRINTRECBAK (MAWB, HAWB, SN, Label, MTPCS) VALUES ('16012345675', 'H1', 4, 20, 4)",
          "INSERT INTO PRINTRECRPT (MAWB, HAWB, USER, SN, Label, MTPCS, PRINTONLY_QTY) "
          "VALUES ('16012345675', 'H1', 'Mary', 4, 20, 14, 4)"},
         [] {
             HistoryValues v = pairPrint();
             // Marks the PRINTREC row as Printed=1, while the back-up and report rows stay at 0.
             // All three add the run, SN 4 + 5 = 9 and Label 20 + 25 = 45, and take reprint_qty 5.
             // MTPCS stays 14 in PRINTREC and the report row but grows to 4 + 5 = 9 in the back-up
             // row, which the drawn road leaves unchanged.
             v.Printed = true;
             v.reprint_qty = 5;
             return v;
         },
         {"MAWB=16012345675 HAWB=H1 Printed=1 Label=45 HTPCS=6 MTPCS=14 SN=9 SCRHEXTRA=9 SCRMEXTRA=9 "
          "PRINTONLY_QTY=4 reprint_qty=5"},
         {"MAWB=16012345675 HAWB=H1 Printed=0 Label=45 MTPCS=9 SN=9 reprint_qty=5"},
         {"MAWB=16012345675 HAWB=H1 Printed=0 Label=45 USER=Mary HTPCS=8 MTPCS=14 SN=9 SCRHTPCS=7 SCRHEXTRA=1 "
          "SCRMTPCS=30 SCRMEXTRA=2 PRINTONLY_QTY=4 reprint_qty=5"},
         {}},
        {"master-only print, new waybill", Family::MasterOnly, Run::Print, {}, masterPrint,
         {"MAWB=16012345675 " + Stamp + " Printed=0 Label=15 USER=Mary MDEST=HKG COM_NAME=ORIENT MTPCS=6 SN=3 "
          "SCRMTPCS=30 SCRMEXTRA=0 PRINTONLY_QTY=3 reprint_qty=0"},
         {},
         {"MAWB=16012345675 " + Stamp + " Printed=0 Label=15 USER=Mary MDEST=HKG HDEST= COM_NAME=ORIENT HTPCS=0 MTPCS=6 "
          "SN=3 SCRHTPCS=0 SCRHEXTRA=0 SCRMTPCS=30 SCRMEXTRA=0 PRINTONLY_QTY=3 reprint_qty=0"},
         {6, true, 0}},
        {"master-only print, counter row ahead keeps its pieces and takes the typed forwarder", Family::MasterOnly,
         Run::Print,
         {"INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, Label) VALUES ('16012345675', 'H1', 50, 1, 5)",
          "INSERT INTO PRINTREC (MAWB, MTPCS, SN, Label, COM_NAME) VALUES ('16012345675', 9, 9, 45, 'X')"},
         masterPrint,
         {"MAWB=16012345675 HAWB=H1 Printed=0 Label=5 MTPCS=50 SN=1",
          "MAWB=16012345675 Printed=0 Label=60 COM_NAME= ORIENT  MTPCS=9 SN=12 SCRMTPCS=30 SCRMEXTRA=0 "
          "PRINTONLY_QTY=3"},
         {},
         {"MAWB=16012345675 " + Stamp + " Printed=0 Label=15 USER=Mary MDEST=HKG HDEST= COM_NAME=ORIENT HTPCS=0 MTPCS=50 "
          "SN=3 SCRHTPCS=0 SCRHEXTRA=0 SCRMTPCS=30 SCRMEXTRA=0 PRINTONLY_QTY=3 reprint_qty=0"},
         {9, false, 0}},
        {"master-only reprint takes the master row before an older house row", Family::MasterOnly, Run::Reprint,
         {"INSERT INTO PRINTREC (MAWB, HAWB, SN) VALUES ('16012345675', 'H1', 1)",
          "INSERT INTO PRINTREC (MAWB, SN, Label, MTPCS) VALUES ('16012345675', 6, 30, 6)"},
         [] {
             // The house row is older and shares the waybill, so a search by MAWB alone could meet
             // it first. The row without a house gets the sums, SN 6 + 3 = 9 and Label 30 + 15 =
             // 45, and its MTPCS stays 6.
             HistoryValues v = masterPrint();
             v.Printed = true;
             v.reprint_qty = 3;
             return v;
         },
         {"MAWB=16012345675 HAWB=H1 Printed=0 SN=1",
          "MAWB=16012345675 Printed=1 Label=45 MTPCS=6 SN=9 reprint_qty=3"},
         {},
         {"MAWB=16012345675 " + Stamp + " Printed=0 Label=15 USER=Mary MDEST=HKG HDEST= COM_NAME=ORIENT HTPCS=0 MTPCS=6 "
          "SN=3 SCRHTPCS=0 SCRHEXTRA=0 SCRMTPCS=30 SCRMEXTRA=0 reprint_qty=3"},
         {}},
        {"master-only reprint of a waybill never printed", Family::MasterOnly, Run::Reprint, {},
         [] {
             // Here a reprint without a row adds one, where the drawn road throws. The new row has
             // neither a date nor a piece count, since no piece was printed for the first time,
             // and the report row shows MTPCS 0.
             HistoryValues v = masterPrint();
             v.Printed = true;
             v.reprint_qty = 3;
             return v;
         },
         {"MAWB=16012345675 Printed=1 Label=15 SN=3 reprint_qty=3"},
         {},
         {"MAWB=16012345675 " + Stamp + " Printed=0 Label=15 USER=Mary MDEST=HKG HDEST= COM_NAME=ORIENT HTPCS=0 MTPCS=0 "
          "SN=3 SCRHTPCS=0 SCRHEXTRA=0 SCRMTPCS=30 SCRMEXTRA=0 reprint_qty=3"},
         {}},
        {"older master print, new row", Family::MasterOnly, Run::OlderPrint, {}, masterPrint,
         {"MAWB=16012345675 " + Stamp + " Printed=0 Label=5 USER=Mary MTPCS=3"}, {}, {}, {3, true, 0}},
        {"older master print adds to the day's row", Family::MasterOnly, Run::OlderPrint,
         {"INSERT INTO PRINTREC (MAWB, P_DATE, MTPCS) VALUES ('16012345675', '2026-03-04', 4)"}, masterPrint,
         {"MAWB=16012345675 P_DATE=2026-03-04 Printed=0 MTPCS=7"}, {}, {}, {7, false, 0}},
        {"older master print leaves an earlier day's row", Family::MasterOnly, Run::OlderPrint,
         {"INSERT INTO PRINTREC (MAWB, P_DATE, MTPCS) VALUES ('16012345675', '2026-03-03', 4)"}, masterPrint,
         {"MAWB=16012345675 P_DATE=2026-03-03 Printed=0 MTPCS=4"}, {}, {}, {4, false, 0}},
        {"counter reset rewrites every row of the waybill only", Family::MasterHouse, Run::Reset,
         {"INSERT INTO PRINTREC (MAWB, HAWB, SN, MTPCS) VALUES ('16012345675', 'H1', 4, 14)",
          "INSERT INTO PRINTREC (MAWB, SN, MTPCS) VALUES ('16012345675', 9, 9)",
          "INSERT INTO PRINTREC (MAWB, SN, MTPCS) VALUES ('16012345686', 9, 9)"},
         [] {
             HistoryValues v;
             // Has to be trimmed before it is matched, or the reset would find no row.
             v.MAWB = " 16012345675 ";
             // SN and MTPCS become one less, 3 - 1 = 2, in the house row and the master row alike.
             // That makes changed 2; the row of the other waybill keeps its 9.
             v.resetTo = 3;
             return v;
         },
         {"MAWB=16012345675 HAWB=H1 Printed=0 MTPCS=2 SN=2", "MAWB=16012345675 Printed=0 MTPCS=2 SN=2",
          "MAWB=16012345686 Printed=0 MTPCS=9 SN=9"},
         {}, {}, {0, false, 2}},
        {"house print", Family::House, Run::Print, {}, housePrint,
         {"MAWB=  HAWB=KVR-1 " + Stamp + " Printed=0 Label=16.5 USER=Mary MDEST=  HDEST=SIN COM_NAME=ORIENT PQTY=12 "
          "HTPCS=21 MTPCS=11 SN=10 SCRHTPCS=20 SCRHEXTRA=1 PRINTONLY_QTY=10"},
         {"MAWB=  HAWB=KVR-1 " + Stamp + " Printed=0 Label=18.15 USER=Mary MDEST=  HDEST=SIN COM_NAME=ORIENT PQTY=12 "
          "HTPCS=21 MTPCS=11 SN=11"},
         {"MAWB=  HAWB=KVR-1 " + Stamp + " Printed=0 Label=16.5 USER=Mary MDEST=  HDEST=SIN COM_NAME=ORIENT PQTY=12 "
          "HTPCS=21 MTPCS=11 SN=10 SCRHTPCS=20 SCRHEXTRA=1 PRINTONLY_QTY=10"},
         {}},
        {"house reprint: the report row carries no piece figure nor house total", Family::House, Run::Reprint, {},
         [] {
             HistoryValues v = housePrint();
             // A single blank, not empty text, fills these two columns in house rows. A print gets
             // there with both left unset in housePrint(); this case passes the blanks itself.
             v.MAWB = v.MDEST = " ";
             v.HAWB = "KVR-1";
             // Stored as given: the reprint does not work out 10 x 1.65 = 16.5 as the print does.
             v.Label = 50;
             v.Printed = true;
             // PRINTREC gets this 10 in reprint_qty and no PRINTONLY_QTY. It keeps MTPCS 11 and
             // HTPCS 21, while the report row has MTPCS 0 and a null HTPCS, and no back-up row is
             // added.
             v.reprint_qty = 10;
             return v;
         },
         {"MAWB=  HAWB=KVR-1 " + Stamp + " Printed=1 Label=50 USER=Mary MDEST=  HDEST= SIN  COM_NAME= ORIENT  "
          "PQTY=12 HTPCS=21 MTPCS=11 SN=10 SCRHTPCS=20 SCRHEXTRA=1 reprint_qty=10"},
         {},
         {"MAWB=  HAWB=KVR-1 " + Stamp + " Printed=1 Label=50 USER=Mary MDEST=  HDEST= SIN  COM_NAME= ORIENT  "
          "PQTY=12 MTPCS=0 SN=10 SCRHTPCS=20 SCRHEXTRA=1 reprint_qty=10"},
         {}},
        {"house counter reset: a counter row and its back-up, no house total", Family::House, Run::Reset, {},
         [] {
             // SN and SCRHTPCS are not filled in, and the reset writes them as 0 to PRINTREC.
             // HTPCS stays null in both rows, and the report table gets nothing.
             HistoryValues v;
             v.HAWB = "KVR-1";
             v.HDEST = "SIN";
             v.COM_NAME = "ORIENT";
             v.USER = "Mary";
             // Goes to both rows as MTPCS. The back-up row also has SN 1 and Label 5, while
             // PRINTREC has 0 for both, as no label was printed.
             v.MTPCS = 1;
             v.PQTY = 4;
             return v;
         },
         {"MAWB=  HAWB=KVR-1 " + Stamp + " Printed=0 Label=0 USER=Mary MDEST=  HDEST=SIN COM_NAME=ORIENT PQTY=4 "
          "MTPCS=1 SN=0 SCRHTPCS=0 SCRHEXTRA=0 PRINTONLY_QTY=0"},
         {"MAWB=  HAWB=KVR-1 " + Stamp + " Printed=0 Label=5 USER=Mary MDEST=  HDEST=SIN COM_NAME=ORIENT PQTY=4 "
          "MTPCS=1 SN=1"},
         {}, {}},
    };
}

}  // namespace

// HistoryBench holds the fake clock for as long as this object lives, which keeps the expected
// dates constant, and hands out a new database file on each call.
class tst_historywriters : public QObject, HistoryBench {
    Q_OBJECT

private slots:
    void runs_data()
    {
        // Only the position in cases() is carried; runs() builds the list anew and picks the same
        // entry, under the name given here.
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].name) << i;
    }
    void runs()
    {
        QFETCH(int, index);
        const Case c = cases()[index];
        db::ConnectionPtr db = freshDatabase();
        for (const QString& sql : c.before) db->execute(sql);
        // No road is passed, so these cases run on the default one; the drawn road has its own
        // expectations for extras and for reprints without a row.
        const Outcome out = WriteRun(*db, c.family, c.run, c.values());
        QCOMPARE(stored(*db, "PRINTREC"), c.rec);
        QCOMPARE(stored(*db, "PRINTRECBAK"), c.bak);
        QCOMPARE(stored(*db, "PRINTRECRPT"), c.rpt);
        // Compared field by field, so that a failure names the figure that is off.
        QCOMPARE(out.lastPiece, c.outcome.lastPiece);
        QCOMPARE(out.added, c.outcome.added);
        QCOMPARE(out.changed, c.outcome.changed);
    }

    // A sheet row records what a print from the boxes records, in every family,
    // and every family and run the windows use has its rows.
    void sheetRowsRecordAsPrints()
    {
        for (Family f : {Family::MasterOnly, Family::MasterHouse, Family::House}) {
            // Checked before the comparison, because two empty lists would be equal and prove
            // nothing.
            QVERIFY(!RowsOf(f, Run::Print).isEmpty());
            QCOMPARE(RowsOf(f, Run::SheetRow), RowsOf(f, Run::Print));
            QVERIFY(!RowsOf(f, Run::Reprint).isEmpty());
            QVERIFY(!RowsOf(f, Run::Reset).isEmpty());
        }
        // A house has no older print. Its empty list must lead to an error, as the next call
        // checks, and not to a run that quietly writes nothing.
        QVERIFY(RowsOf(Family::House, Run::OlderPrint).isEmpty());
        db::ConnectionPtr db = freshDatabase();
        QVERIFY_THROWS_EXCEPTION(db::Error, WriteRun(*db, Family::House, Run::OlderPrint, housePrint()));
    }

    // A failing row leaves none of the run, alone or inside the caller's
    // transaction, whose own rows stay.
    void failureLeavesNothingOfTheRun()
    {
        db::ConnectionPtr db = freshDatabase();
        // With this trigger a run can't write its report row, so whatever it put into the other
        // tables before that has to be taken back.
        db->execute("CREATE TRIGGER fail BEFORE INSERT ON PRINTRECRPT BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QVERIFY_THROWS_EXCEPTION(db::Error, WriteRun(*db, Family::MasterHouse, Run::Print, pairPrint()));
        QCOMPARE(stored(*db, "PRINTREC"), QStringList());
        QCOMPARE(stored(*db, "PRINTRECBAK"), QStringList());

        // Now the caller owns the transaction. The failing run may undo its own rows only and must
        // leave the transaction open: a full rollback would lose the caller's row and leave the
        // commit below nothing to finish.
        db->begin();
        db->execute("INSERT INTO PRINTREC (MAWB) VALUES ('16012345686')");
        QVERIFY_THROWS_EXCEPTION(db::Error, WriteRun(*db, Family::MasterOnly, Run::Print, masterPrint()));
        db->commit();
        // The caller's row is there and none for 16012345675. Printed=0 was not in the INSERT, so
        // it comes from the schema's column default, as in the other rows that were inserted
        // without it.
        QCOMPARE(stored(*db, "PRINTREC"), QStringList{"MAWB=16012345686 Printed=0"});
    }
};

QTEST_GUILESS_MAIN(tst_historywriters)
#include "tst_historywriters.moc"
