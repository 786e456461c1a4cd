// The history runs of the printer-driver master windows, without a window: a
// table of cases, each with the rows the database held before, the run, and every
// stored column of every row afterwards; a reprint without a row, and a failure
// that leaves nothing of the run.
#include "HistoryTables.h"
#include "core/history/DriverHistory.h"

#include <QTest>
#include <functional>

using namespace history;
using namespace historytables;

namespace {

// frmMasterocx: 3 labels, pieces 4 to 6, total 30 + 2.
HistoryValues masterPrint()
{
    HistoryValues v;
    // The blanks call for trimming: the expected rows hold 16012345675 and HKG without them.
    v.MAWB = " 16012345675 ";
    v.MDEST = " HKG ";
    v.USER = "Mary";
    v.SN = 3;
    // With no higher count stored, MTPCS becomes this last piece, 6. Label is left unset, yet the
    // rows expect 15, which is 5 for each of the 3 labels.
    v.lastPiece = 6;
    v.SCRMTPCS = 30;
    v.SCRMEXTRA = 2;
    return v;
}

// frmFullocx: 5 labels of house H1 from piece 11, the master total not printed (the
// report row's master extra 0), the house total printed.
HistoryValues pairValues()
{
    HistoryValues v = pairPrint();
    // The last piece is 11 + 5 - 1 = 15, the MTPCS and lastPiece that both pair print cases
    // expect.
    v.startFrom = 11;
    return v;
}
HistoryValues pairReport()
{
    HistoryValues v = pairValues();
    // Zeroed here because write() hands a reprint's values on as they are; for a pair print it
    // does the zeroing itself.
    v.SCRMEXTRA = 0;
    return v;
}

enum class Writer { MasterPrint, MasterReprint, PairPrint, PairReprint };

// One row of the table. The before statements fill an empty database, values() builds the input,
// and rec, bak and rpt are the full contents expected in PRINTREC, PRINTRECBAK and PRINTRECRPT.
// lastPiece is what the run returns.
struct Case {
    const char* name;
    Writer writer;
    QStringList before;
    std::function<HistoryValues()> values;
    // Text in the form of stored(), which skips null columns: "HDEST=" means that empty text was
    // written, a missing HDEST means null.
    QStringList rec, bak, rpt;
    qint64 lastPiece;
};

// In the second master case the stored count 9 beats the last piece 6 and stays, while the sums
// grow: SN 9 + 3 = 12, Label 45 + 15 = 60, PRINTONLY_QTY 9 + 3 = 12. The report row holds this run
// alone, SN 3 and Label 15, but shows the count 9 as MTPCS.
QList<Case> cases()
{
    return {
        {"master print, a waybill printed only with a house gets a master row", Writer::MasterPrint,
         {"INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN) VALUES ('16012345675', 'H1', 3, 3)"}, masterPrint,
         {"MAWB=16012345675 HAWB=H1 Printed=0 MTPCS=3 SN=3",
          "MAWB=16012345675 " + Stamp + " Printed=0 Label=15 USER=Mary MDEST=HKG MTPCS=6 SN=3 SCRMTPCS=30 "
          "SCRMEXTRA=2 PRINTONLY_QTY=3 reprint_qty=0"},
         {},
         {"MAWB=16012345675 " + Stamp + " Printed=0 Label=15 USER=Mary MDEST=HKG HDEST= COM_NAME= HTPCS=0 "
          "MTPCS=6 SN=3 SCRHTPCS=0 SCRHEXTRA=0 SCRMTPCS=0 SCRMEXTRA=0 PRINTONLY_QTY=3 reprint_qty=0"},
         6},
        {"master print, the counter never goes back", Writer::MasterPrint,
         {"INSERT INTO PRINTREC (MAWB, MTPCS, SN, Label, PRINTONLY_QTY, COM_NAME) "
          "VALUES ('16012345675', 9, 9, 45, 9, 'KEPT')"},
         masterPrint,
         {"MAWB=16012345675 Printed=0 Label=60 COM_NAME=KEPT MTPCS=9 SN=12 SCRMTPCS=30 SCRMEXTRA=2 "
          "PRINTONLY_QTY=12"},
         {},
         {"MAWB=16012345675 " + Stamp + " Printed=0 Label=15 USER=Mary MDEST=HKG HDEST= COM_NAME= HTPCS=0 "
          "MTPCS=9 SN=3 SCRHTPCS=0 SCRHEXTRA=0 SCRMTPCS=0 SCRMEXTRA=0 PRINTONLY_QTY=3 reprint_qty=0"},
         9},
        {"pair print, a new pair after another house's pieces", Writer::PairPrint,
         {"INSERT INTO PRINTREC (MAWB, HAWB, MTPCS) VALUES ('16012345675', 'H0', 10)"},
         [] {
             HistoryValues v = pairValues();
             // The new PRINTREC row still takes the typed master extra 2, where the report row has
             // 0. MTPCS is 15 in both, counted on from the other house's 10, but 5 in the back-up
             // row, which counts this pair alone.
             v.masterTotalPrinted = false;
             return v;
         },
         {"MAWB=16012345675 HAWB=H0 Printed=0 MTPCS=10",
          "MAWB=16012345675 HAWB=H1 " + Stamp + " Printed=0 Label=25 USER=Mary MDEST=HKG HDEST=SIN COM_NAME=ORIENT "
          "HTPCS=8 MTPCS=15 SN=5 SCRHTPCS=7 SCRHEXTRA=1 SCRMTPCS=30 SCRMEXTRA=2 PRINTONLY_QTY=5"},
         {"MAWB=16012345675 HAWB=H1 " + Stamp + " Printed=0 Label=25 USER=Mary MDEST=HKG HDEST=SIN COM_NAME=ORIENT "
          "HTPCS=8 MTPCS=5 SN=5"},
         {"MAWB=16012345675 HAWB=H1 " + Stamp + " Printed=0 Label=25 USER=Mary MDEST=HKG HDEST=SIN COM_NAME=ORIENT "
          "HTPCS=8 MTPCS=15 SN=5 SCRHTPCS=7 SCRHEXTRA=1 SCRMTPCS=30 SCRMEXTRA=0 PRINTONLY_QTY=5 reprint_qty=0"},
         15},
        {"pair print, an existing pair with the house total not printed", Writer::PairPrint,
         {"INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, Label, PRINTONLY_QTY, HTPCS) "
          "VALUES ('16012345675', 'H1', 10, 10, 50, 10, 6)",
          "INSERT INTO PRINTRECBAK (MAWB, HAWB, MTPCS, SN, Label, HTPCS) VALUES ('16012345675', 'H1', 10, 10, 50, 6)"},
         [] {
             HistoryValues v = pairValues();
             // HTPCS keeps the old 6 in PRINTREC and the back-up row, while the report row takes
             // 8. The typed extras 1 and 2 are written all the same, and the sums grow by this
             // run: SN 10 + 5 = 15, Label 50 + 25 = 75.
             v.houseTotalPrinted = false;
             return v;
         },
         {"MAWB=16012345675 HAWB=H1 Printed=0 Label=75 HTPCS=6 MTPCS=15 SN=15 SCRHTPCS=7 SCRHEXTRA=1 SCRMTPCS=30 "
          "SCRMEXTRA=2 PRINTONLY_QTY=15"},
         {"MAWB=16012345675 HAWB=H1 Printed=0 Label=75 HTPCS=6 MTPCS=15 SN=15"},
         {"MAWB=16012345675 HAWB=H1 " + Stamp + " Printed=0 Label=25 USER=Mary MDEST=HKG HDEST=SIN COM_NAME=ORIENT "
          "HTPCS=8 MTPCS=15 SN=5 SCRHTPCS=7 SCRHEXTRA=1 SCRMTPCS=30 SCRMEXTRA=0 PRINTONLY_QTY=5 reprint_qty=0"},
         15},
        {"pair reprint, MTPCS and the back-up row unchanged", Writer::PairReprint,
         {"INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, Label, PRINTONLY_QTY) "
          "VALUES ('16012345675', 'H1', 10, 10, 50, 10)",
          "INSERT INTO PRINTRECBAK (MAWB, HAWB, MTPCS, SN, Label) VALUES ('16012345675', 'H1', 10, 10, 50)"},
         [] {
             HistoryValues v = pairReport();
             // A reprint adds to the sums, SN 10 + 3 = 13 and Label 50 + 15 = 65, but makes no new
             // piece: MTPCS and PRINTONLY_QTY stay 10. The report row shows the stored MTPCS 10,
             // not the 5 in these values, and lastPiece comes back as 0.
             v.SN = 3;
             v.Label = 15;
             v.Printed = true;
             v.reprint_qty = 3;
             return v;
         },
         {"MAWB=16012345675 HAWB=H1 Printed=1 Label=65 MTPCS=10 SN=13 PRINTONLY_QTY=10 reprint_qty=3"},
         {"MAWB=16012345675 HAWB=H1 Printed=0 Label=50 MTPCS=10 SN=10"},
         {"MAWB=16012345675 HAWB=H1 " + Stamp + " Printed=0 Label=15 USER=Mary MDEST=HKG HDEST=SIN COM_NAME=ORIENT "
          "HTPCS=8 MTPCS=10 SN=3 SCRHTPCS=7 SCRHEXTRA=1 SCRMTPCS=30 SCRMEXTRA=0 reprint_qty=3"},
         0},
    };
}

// The drawn road's run of a case. A pair print's values are the report row's, with
// the extra pieces as typed beside them (the report row leaves out the master
// extra pieces of a total that does not print).
Outcome write(db::Connection& c, Writer writer, HistoryValues v)
{
    switch (writer) {
    case Writer::MasterPrint: return WriteRun(c, Family::MasterOnly, Run::Print, v, Road::Drawn);
    case Writer::MasterReprint: return WriteRun(c, Family::MasterOnly, Run::Reprint, v, Road::Drawn);
    case Writer::PairPrint:
        // Copied before SCRMEXTRA is zeroed: PRINTREC is expected to hold the typed 2 and the
        // report row 0. The other way round the 2 would be lost.
        v.typedMextra = v.SCRMEXTRA;
        v.typedHextra = v.SCRHEXTRA;
        v.SCRMEXTRA = 0;
        return WriteRun(c, Family::MasterHouse, Run::Print, v, Road::Drawn);
    case Writer::PairReprint: return WriteRun(c, Family::MasterHouse, Run::Reprint, v, Road::Drawn);
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

}  // namespace

// The HistoryBench base sets the fake clock before the first test and puts the old one back at the
// end, so Stamp holds for each run. QObject has to stay the first base, as moc requires.
class tst_driverhistory : public QObject, HistoryBench {
    Q_OBJECT

private slots:
    void writers_data()
    {
        // The row carries an index instead of the case itself. writers() calls cases() again to
        // look it up, so the list must come out in the same order each time.
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].name) << i;
    }
    void writers()
    {
        QFETCH(int, index);
        const Case c = cases()[index];
        db::ConnectionPtr db = freshDatabase();
        for (const QString& sql : c.before) db->execute(sql);
        const qint64 last = write(*db, c.writer, c.values()).lastPiece;
        // Whole tables are compared, so an extra row, a stray column or a change in a row that
        // should stay as it was fails too.
        QCOMPARE(stored(*db, "PRINTREC"), c.rec);
        QCOMPARE(stored(*db, "PRINTRECBAK"), c.bak);
        QCOMPARE(stored(*db, "PRINTRECRPT"), c.rpt);
        QCOMPARE(last, c.lastPiece);
    }

    // A reprint of a waybill or pair without a row is refused and writes nothing;
    // a failing report row leaves nothing of the print.
    void refusalsLeaveNothing()
    {
        db::ConnectionPtr db = freshDatabase();
        HistoryValues v = pairReport();
        v.Printed = true;
        v.reprint_qty = 2;
        // The tables are still empty, so both reprints find no row to add to. db::Error names the
        // namespace despite the local variable db, because a name before :: is looked up among
        // namespaces and types only.
        QVERIFY_THROWS_EXCEPTION(db::Error, write(*db, Writer::PairReprint, v));
        QVERIFY_THROWS_EXCEPTION(db::Error, write(*db, Writer::MasterReprint, masterPrint()));
        // Fails each insert into the report table. In SQLite RAISE(ABORT) undoes just the failing
        // statement, so rows the run has already written elsewhere disappear only if the run
        // itself is rolled back.
        db->execute("CREATE TRIGGER fail BEFORE INSERT ON PRINTRECRPT BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QVERIFY_THROWS_EXCEPTION(db::Error, write(*db, Writer::PairPrint, pairValues()));
        QVERIFY_THROWS_EXCEPTION(db::Error, write(*db, Writer::MasterPrint, masterPrint()));
        // One check at the end covers all four calls: a row left by any of them would show.
        QCOMPARE(stored(*db, "PRINTREC"), QStringList{});
        QCOMPARE(stored(*db, "PRINTRECBAK"), QStringList{});
        QCOMPARE(stored(*db, "PRINTRECRPT"), QStringList{});
    }
};

QTEST_MAIN(tst_driverhistory)
#include "tst_driverhistory.moc"
