// The family layer without windows: the master and master-with-house checks
// returning the problem, the quantity rules of each family, the sheet-row readers
// and the family descriptions.
#include "TestInstallation.h"
#include "core/Public.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/families/Family.h"
#include "labels/common/families/Lookups.h"
#include "labels/common/families/MasterChecks.h"
#include "labels/common/families/MasterHouseEntry.h"
#include "labels/common/families/MasterOnlyEntry.h"
#include "platform/sheet/Sheet.h"

#include <QTest>

namespace {

// Compares a check's result with a row of its table. An empty optional means the entry passed;
// otherwise both the text and the box to focus must match. A failed QCOMPARE returns from this
// helper only, but the test is marked as failed.
void compareProblem(const std::optional<labels::EntryProblem>& p, const QString& message, const QString& focus,
                    bool refused)
{
    // Compared first, so that a missing or an unexpected problem is reported as such before the
    // content is looked at.
    QCOMPARE(p.has_value(), refused);
    if (!p) return;
    QCOMPARE(p->message, message);
    QCOMPARE(p->focus, focus);
}

}  // namespace

// The checks return a problem instead of showing it, so the tests fill plain entry structs and
// need no window. Rules shared by the master-only and master-with-house families run from the same
// rows, with a withHouse column to pick the family.
class tst_families : public QObject {
    Q_OBJECT

private slots:
    void masterCheck_data()
    {
        QTest::addColumn<bool>("withHouse");
        QTest::addColumn<QString>("mawb");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hawb");
        // Needed beside the message because a check can refuse with an empty text; an empty
        // message alone would not tell that from a pass.
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        // These rows hold for both families, so each is added twice, under a name that tells which
        // family failed.
        for (const bool h : {true, false}) {
            const QByteArray f = h ? "with house: " : "master only: ";
            QTest::newRow(f + "ten digits") << h << "1601234567" << "HKG" << "AIR" << "H1" << true
                                            << "INVALID MASTER WAYBILL NO.";
            // The last digit of a waybill is the remainder of the seven digits before it divided
            // by 7: 1234567 leaves 5, so 16012345675 is right and a closing 0 is not. The text
            // here only marks which message is meant; the test puts the built one in its place.
            QTest::newRow(f + "wrong check digit") << h << "16012345670" << "HKG" << "AIR" << "H1" << true
                                                   << "M.A.W.B# 16012345670 CHECK DIGIT IS NOT CORRECT";
            QTest::newRow(f + "blank destination") << h << "16012345675" << "  " << "AIR" << "H1" << true
                                                   << "THE DESTINATION SHOULD NOT BE BLANK";
            // The waybill has a leading blank and still gets as far as the airline rule, so the
            // blank is no reason to refuse it. The code in the message is its first three digits.
            QTest::newRow(f + "no airline") << h << " 16012345675" << "HKG" << " " << "H1" << true
                                            << "THE AIRLINE CODE 160 IS NOT EXIST";
            // Lower case and a trailing blank in the destination are accepted.
            QTest::newRow(f + "passes") << h << "16012345675" << "hkg " << "AIR" << "H1" << false << "";
        }
        QTest::newRow("with house: blank house waybill") << true << "16012345675" << "HKG" << "AIR" << " " << true
                                                         << "THE H.A.W.B.#  SHOULD NOT BE BLANK";
        // The same blank house waybill that is refused above is no matter for a family that prints
        // none.
        QTest::newRow("master only: no house waybill needed") << false << "16012345675" << "HKG" << "AIR" << ""
                                                              << false << "";
        // The destination box said so on leaving: the master-with-house check refuses quietly.
        QTest::newRow("with house: unknown destination") << true << "16012345675" << "XYZ" << "AIR" << "H1" << true
                                                         << "";
        // Four letters are typed, but the message names only the first three.
        QTest::newRow("master only: unknown destination") << false << "16012345675" << "XYZW" << "AIR" << "" << true
                                                          << "THE DESTINATION XYZ IS NOT EXIST";
    }
    void masterCheck()
    {
        QFETCH(bool, withHouse);
        QFETCH(QString, mawb);
        QFETCH(QString, dest);
        QFETCH(QString, title);
        QFETCH(QString, hawb);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        // The destination is looked up in the installation's data, so this has to stand before
        // either check is called.
        TestInstallation inst;
        std::optional<labels::EntryProblem> p;
        if (withHouse) {
            masterhouse::Entry e;
            e.mawb = mawb;
            e.dest = dest;
            e.title = title;
            e.hawb = hawb;
            p = masterhouse::CheckMaster(e);
        } else {
            master::Entry e;
            e.mawb = mawb;
            e.dest = dest;
            e.title = title;
            p = master::CheckMaster(e);
        }
        // The wording for a wrong check digit comes from the function that builds it, so this row
        // tests that the right message was chosen, not how it is worded. Without a problem the
        // text stays as it is, and the comparison fails on the refusal.
        if (p && message.startsWith("M.A.W.B#")) message = MawbCheckDigitMessage(mawb);
        compareProblem(p, message, "", refused);
    }

    // The quantity rules on typed text. The last piece of a run is start + quantity - 1, and the
    // total and the extra are added to give the pieces allowed.
    void quantityCheck_data()
    {
        QTest::addColumn<bool>("withHouse");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        for (const bool h : {true, false}) {
            const QByteArray f = h ? "with house: " : "master only: ";
            // A blank start counts as less than 1, not as a default of 1.
            QTest::newRow(f + "blank start") << h << " " << "10" << "" << "5" << "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >";
            // 10 and 1 extra make 11 pieces, so a start of 12 lies past them even for a single
            // label.
            QTest::newRow(f + "start past the pieces") << h << "12" << "10" << "1" << "1"
                                                       << "THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER";
            QTest::newRow(f + "extra without total") << h << "1" << "" << "5" << "1"
                                                     << "THE TOTAL PCS SHOULD NOT BE BLANK, IF THE EXTRA IS PRESENT";
            QTest::newRow(f + "no labels") << h << "1" << "10" << "" << "0" << "PRINTING QTY SHOULD NOT LESS THAN < 1 >";
            // Four labels from 8 end at 8 + 4 - 1 = 11, one past the 10 pieces, although start and
            // quantity are each within them.
            QTest::newRow(f + "run past the pieces") << h << "8" << "10" << "" << "4"
                                                     << "THE QTY OF PRINTING IS OVER THE TOTAL PCS";
            // The extra counts towards the pieces: labels 1 to 12 just fill 10 + 2.
            QTest::newRow(f + "passes") << h << "1" << "10" << "2" << "12" << "";
        }
        // Where the two families word or count differently.
        QTest::newRow("with house: more labels than pieces") << true << "1" << "10" << "" << "11"
                                                             << "THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER";
        // The same entry as the row above; this family refuses it through the end of the run, with
        // the other text.
        QTest::newRow("master only: more labels than pieces") << false << "1" << "10" << "" << "11"
                                                              << "THE QTY OF PRINTING IS OVER THE TOTAL PCS";
        // Here the plain sum 5000 + 5000 = 10000 is held against 9999, although the last label
        // would be 9999.
        QTest::newRow("with house: start + qty 10000") << true << "5000" << "9999" << "" << "5000" << "CAN'T OVER 9999";
        QTest::newRow("master only: start + qty 10000 passes") << false << "5000" << "9999" << "" << "5000" << "";
        // Labels 5001 to 10000 also run past the total of 9999, but the message is the one for the
        // limit, so that rule comes before the total.
        QTest::newRow("master only: start + qty 10001") << false << "5001" << "9999" << "" << "5000" << "CAN'T OVER 9999";
        // A decimal box: whole numbers in the master-with-house family, as typed in the master-only one.
        QTest::newRow("with house: a fifth of a piece over") << true << "1" << "10" << "" << "10.2" << "";
        // Kept as 10.2, the run ends at 1 + 10.2 - 1 = 10.2 and passes 10; the row above takes it
        // as 10 and ends exactly on the last piece.
        QTest::newRow("master only: a fifth of a piece over") << false << "1" << "10" << "" << "10.2"
                                                        << "THE QTY OF PRINTING IS OVER THE TOTAL PCS";
    }
    void quantityCheck()
    {
        QFETCH(bool, withHouse);
        QFETCH(QString, start);
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        // No TestInstallation is built here: the entry's own boxes are all that the quantity rules
        // are given.
        std::optional<labels::EntryProblem> p;
        if (withHouse) {
            masterhouse::Entry e;
            e.startFrom = start, e.total = total, e.extra = extra, e.qty = qty;
            p = masterhouse::CheckQuantity(e);
        } else {
            master::Entry e;
            e.startFrom = start, e.total = total, e.extra = extra, e.qty = qty;
            p = master::CheckQuantity(e);
        }
        // In this table an empty message always means a pass, so the refusal can be derived from
        // it.
        compareProblem(p, message, "", !message.isEmpty());
    }

    // A master-only print's checks before its labels, whichever way the entry came.
    void masterOnlyPrintCheck_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("extraShown");
        // Whether the total is printed. The rows show that it decides which quantity rules apply,
        // and so which wording a bad quantity gets.
        QTest::addColumn<bool>("totalOn");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("passes") << "10" << "2" << true << true << "1" << "12" << "" << "";
        // The total is held to 9999 even when it is not printed; the next row shows the same for
        // the extra, with the same text.
        QTest::newRow("a sheet's total past 9999") << "10000" << "" << true << false << "1" << "5"
                                                   << "Total pcs must not more than <9999>" << "";
        QTest::newRow("a sheet's extra past 9999") << "10" << "10000" << true << false << "1" << "5"
                                                   << "Total pcs must not more than <9999>" << "";
        // With the total printed, the family's quantity check speaks first, so its own wording for
        // a blank start is expected.
        QTest::newRow("the quantity check while the total prints") << "10" << "" << true << true << " " << "5"
                                                                   << "THE QTY OF STARTFROM SHOULD NOT LESS THAN < 1 >" << "";
        // The quantity check counts a hidden extra box; the last piece does not.
        QTest::newRow("last piece past the shown total") << "10" << "2" << false << true << "8" << "4"
                                                         << "The Qty+StartFrom must less than total pcs!" << "txtPQty";
        // Labels 8 to 11 fit into 10 + 2 = 12 now that the extra box is shown. In the row above
        // the hidden extra is left out, and 11 is past 10.
        QTest::newRow("last piece within the shown total") << "10" << "2" << true << true << "8" << "4" << "" << "";
        // Without a printed total a zero quantity gets this text, not the one from the quantity
        // check.
        QTest::newRow("no labels, total not printed") << "" << "" << true << false << "1" << "0"
                                                      << "Print QTY must more than <0>" << "";
        // A quantity over 9999 is answered with the same text as zero.
        QTest::newRow("past the issue count") << "" << "" << true << false << "1" << "10000"
                                              << "Print QTY must more than <0>" << "";
        // 9998 + 3 - 1 = 10000 is one too many; the next row, with two labels, ends at 9999 and
        // passes.
        QTest::newRow("last piece past 9999") << "" << "" << true << false << "9998" << "3" << "CAN'T OVER 9999" << "";
        QTest::newRow("last piece at 9999") << "" << "" << true << false << "9998" << "2" << "" << "";
    }
    void masterOnlyPrintCheck()
    {
        QFETCH(QString, total);
        QFETCH(QString, extra);
        QFETCH(bool, extraShown);
        QFETCH(bool, totalOn);
        QFETCH(QString, start);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestInstallation inst;
        master::Entry e;
        // Waybill, destination and airline are all acceptable, so that only the quantities of the
        // row can cause a refusal.
        e.mawb = "16012345675";
        e.dest = "HKG";
        e.title = "AIR";
        e.total = total, e.extra = extra, e.extraShown = extraShown, e.totalOn = totalOn;
        e.startFrom = start, e.qty = qty;
        compareProblem(master::CheckPrint(e), message, focus, !message.isEmpty());
        // A waybill the master check refuses is refused first.
        e.mawb = "1601234567";
        // The rows that pass above are the ones that prove this, since there nothing but the short
        // waybill can refuse. Only that there is a problem is checked, not which.
        QVERIFY(master::CheckPrint(e).has_value());
    }

    void houseCheckOfTheMasterWithHouseFamily_data()
    {
        QTest::addColumn<QString>("hdest");
        QTest::addColumn<QString>("depa");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The departure is checked blank before either code is looked up.
        QTest::newRow("blank departure, unknown destination") << "XYZ" << " " << "THE DEPATURE SHOULD NOT BE BLANK !" << "txtDepa";
        // Both codes are unknown, and the destination is the one reported and given the focus.
        QTest::newRow("unknown destination first") << "XYZ" << "QQQ" << "The destinaton XYZ is not existing in DATABASE !"
                                                   << "txtHdest";
        // The text says destination for the departure too; the box to focus is what tells the two
        // apart.
        QTest::newRow("unknown departure") << "HKG" << "QQQ" << "The destinaton QQQ is not existing in DATABASE !"
                                           << "txtDepa";
        // The departure is accepted in lower case.
        QTest::newRow("passes") << "HKG" << "hkg" << "" << "";
    }
    void houseCheckOfTheMasterWithHouseFamily()
    {
        QFETCH(QString, hdest);
        QFETCH(QString, depa);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestInstallation inst;
        masterhouse::Entry e;
        // The house waybill and the forwarder are filled in, so that just the two codes under test
        // can fail.
        e.hawb = "KVR-1";
        e.hdest = hdest;
        e.depa = depa;
        e.comName = "ORIENT FREIGHT";
        compareProblem(masterhouse::CheckHouse(e), message, focus, !message.isEmpty());
        // The house family's own check has no departure.
        house::HouseEntry h;
        h.hawb = e.hawb, h.hdest = hdest, h.depa = depa, h.comName = e.comName;
        // The departure is passed along but must not count: the row with departure QQQ and
        // destination HKG is refused above and passes here.
        const bool houseRefused = hdest != "HKG";
        QCOMPARE(house::CheckHouse(h).has_value(), houseRefused);
    }

    void printQty_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("message");
        // The blanks around the number are gone from the message.
        QTest::newRow("zero") << " 0 " << true << "The print Qty 0 should not be less than < 1 > ! ";
        QTest::newRow("ten thousand") << "10000" << true << "The print Qty 10000 should not be more than < 9999 > ! ";
        QTest::newRow("the most") << "9999" << true << "";
        // Taken as typed, a half is below 1, and the message quotes it unrounded.
        QTest::newRow("a fraction as typed") << "0.5" << false << "The print Qty 0.5 should not be less than < 1 > ! ";
        // Text that is no number is refused as a quantity below 1, not with a message of its own.
        QTest::newRow("a word") << "abc" << false << "The print Qty abc should not be less than < 1 > ! ";
    }
    void printQty()
    {
        QFETCH(QString, qty);
        QFETCH(bool, whole);
        QFETCH(QString, message);
        // The whole flag steers two arguments: how the number is read, and whether an upper limit
        // of 9999 is handed over at all.
        compareProblem(labels::CheckPrintQty(qty, whole, whole ? std::optional<qint64>(9999) : std::nullopt), message,
                       "txtPQty", !message.isEmpty());
    }

    // The house quantity rule, a bound at a time, as every house print asks it.
    void houseQty_data()
    {
        QTest::addColumn<QString>("qty");
        // The bound travels through the table as an int, which needs no metatype declaration, and
        // is cast back for the call.
        QTest::addColumn<int>("bound");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("message");
        using house::QtyBound;
        QTest::newRow("zero") << " 0 " << int(QtyBound::LeastOne) << 0.0 << "The print Qty 0 should not be less than < 1 > ! ";
        // The total in this row is 0 and one label still passes: the house total counts only under
        // the HouseTotal bound.
        QTest::newRow("one") << "1" << int(QtyBound::LeastOne) << 0.0 << "";
        QTest::newRow("a fraction below one") << "0.5" << int(QtyBound::LeastOne) << 0.0
                                              << "The print Qty 0.5 should not be less than < 1 > ! ";
        QTest::newRow("over the house total") << "13 " << int(QtyBound::HouseTotal) << 12.0
                                              << "The print Qty 13 must less than house total pcs! ";
        // The bound includes the total itself: 12 labels for 12 pieces pass, whatever the "less
        // than" in the message suggests.
        QTest::newRow("the house total") << "12" << int(QtyBound::HouseTotal) << 12.0 << "";
        QTest::newRow("over the issue count") << "10000" << int(QtyBound::IssueCount) << 0.0
                                              << "The print Qty 10000 must not be more than 9999 !";
        QTest::newRow("the issue count") << "9999" << int(QtyBound::IssueCount) << 0.0 << "";
        // As typed a fraction past 9999 is refused; rounded as the label issues it, it is not.
        QTest::newRow("a fraction past the issue count") << "9999.3" << int(QtyBound::IssueCount) << 0.0
                                                         << "The print Qty 9999.3 must not be more than 9999 !";
        // 9999.3 rounds to 9999 and is within the limit.
        QTest::newRow("a fraction past the issue count, rounded") << "9999.3" << int(QtyBound::WholeIssueCount)
                                                                  << 0.0 << "";
        // 9999.7 rounds to 10000 and is refused, while the message still quotes the number as it
        // was typed.
        QTest::newRow("over the issue count, rounded") << "9999.7" << int(QtyBound::WholeIssueCount) << 0.0
                                                       << "The print Qty 9999.7 must not be more than 9999 !";
    }
    void houseQty()
    {
        QFETCH(QString, qty);
        QFETCH(int, bound);
        QFETCH(double, total);
        QFETCH(QString, message);
        house::HouseEntry e;
        e.pqty = qty;
        compareProblem(house::CheckHouseQty(e, house::QtyBound(bound), total), message, "txtPQty", !message.isEmpty());
    }

    void masterOnlySheetRow()
    {
        // The cells mix integers, decimals, text and empty values on purpose, since the reader has
        // to turn each of them into the text of an entry box.
        const sheet::Table t("masteronly",
                             {"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PrintTOTAL_PCS",
                              "PRINT_QTY"},
                             {{"16012345675", "ORIENT FREIGHT", "HKG", qint64(12), "3 pcs", QVariant(), 2.5},
                              {" 16012345675", "", "hkg", "", QVariant(), "1 ", "x"}});
        master::Entry e = master::ReadSheetRow(t, 0);
        QCOMPARE(e.mawb, "16012345675");
        QCOMPARE(e.comName, "ORIENT FREIGHT");
        QCOMPARE(e.dest, "HKG");
        QCOMPARE(e.total, "12");
        // Of "3 pcs" only the leading number is kept.
        QCOMPARE(e.extra, "3");
        QVERIFY(e.totalOn);  // an empty flag cell ticks
        // The print quantity keeps its fraction; cutting it is not the reader's task.
        QCOMPARE(e.qty, "2.5");
        e = master::ReadSheetRow(t, 1);
        QCOMPARE(e.mawb, " 16012345675");  // the waybill cell as it stands
        // An empty total becomes "0", not an empty box, and so does the quantity cell below that
        // holds no number.
        QCOMPARE(e.total, "0");
        QVERIFY(!e.totalOn);  // "1 " is no "1"
        QCOMPARE(e.qty, "0");
        // A sheet that lacks the columns is an error raised to the caller, not a row of blanks.
        QVERIFY_THROWS_EXCEPTION(sheet::Error, master::ReadSheetRow(sheet::Table("masteronly", {"MAWB#"}, {{"1"}}), 0));
    }

    void masterHouseSheetRow()
    {
        // The order matters: MASTER_FLAG has to stand sixth, as the reader finds that flag by its
        // place and not by its name.
        const QStringList cols{"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "MASTER_FLAG",
                               "HAWB#", "HOUSE_DEST", "HOUSE_TOTAL_PCS1", "HOUSE_TOTAL_PCS2", "Print_HOUSE_TOTAL_PCS",
                               "DEPARTURE", "GROSS_WEIGHT", "PRINT_QTY"};
        const sheet::Table t("masterhouse", cols,
                             {{"16012345675", "ORIENT FREIGHT", "HKG", "10", "2", "0", "H-1", "LAX", "7", "1", qint64(1),
                               "HKG", "12.5", "8"}});
        masterhouse::Entry e = masterhouse::ReadSheetRow(t, 0);
        QCOMPARE(e.total, "10");
        QCOMPARE(e.extra, "2");
        // The cell holds "0", so the flag is off; the house flag further down is the integer 1 and
        // is on.
        QVERIFY(!e.totalOn);  // the sixth column, whatever its name
        QCOMPARE(e.hawb, "H-1");
        QCOMPARE(e.hdest, "LAX");
        QCOMPARE(e.htpcs, "7");
        QCOMPARE(e.hextra, "1");
        QVERIFY(e.htotalOn);
        QCOMPARE(e.depa, "HKG");
        QCOMPARE(e.gross, "12.5");
        QCOMPARE(e.qty, "8");
        // Boxes the window does not show take nothing, and their columns are not needed.
        QStringList fewer = cols;
        // Taking out TOTAL_PCS2 moves the later columns one place to the left, so HAWB# becomes
        // the sixth.
        fewer.removeAll("TOTAL_PCS2");
        fewer.removeAll("GROSS_WEIGHT");
        const sheet::Table u("masterhouse", fewer,
                             {{"16012345675", "ORIENT FREIGHT", "HKG", "10", QVariant(), "H-1", "LAX", "7", "1", "0",
                               "HKG", "8"}});
        // The switches tell which optional boxes the window shows; those turned off are the ones
        // whose columns were removed above.
        e = masterhouse::ReadSheetRow(u, 0, {false, true, false});
        // Qt compares a null and an empty string as equal, so either would pass here.
        QCOMPARE(e.extra, QString());
        QCOMPARE(e.gross, QString());
        // The cell read as the flag is "H-1", which is not "1", so the total is not ticked.
        QVERIFY(!e.totalOn);  // the sixth column is read by place: here the house waybill
        QVERIFY(!e.htotalOn);
        // Without the switches the reader expects all the columns again, and the same sheet is
        // refused.
        QVERIFY_THROWS_EXCEPTION(sheet::Error, masterhouse::ReadSheetRow(u, 0));
    }

    void houseSheetRow()
    {
        const sheet::Table t("house45",
                             {"FORWARDERS_NAME", "HAWB#", "HOUSE_DEST", "HOUSE_TOTAL_PCS1", "TOTAL_PCS2",
                              "Print_HOUSE_TOTAL_PCS", "DEPARTURE", "GROSS_WEIGHT", "PRINT_QTY"},
                             {{"ORIENT FREIGHT", "KVR-1001", "LAX", qint64(9), "1", " 1 ", "HKG", "3.5", "4 labels"},
                              {"", "KVR-1002", "LAX", "", "", "0", "", "", ""}});
        // Tells the reader in which column each of the nine fields stands; here they are in sheet
        // order, so the numbers simply count up.
        const int col[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        house::HouseEntry e = house::ReadSheetRow(t, 0, col);
        QCOMPARE(e.comName, "ORIENT FREIGHT");
        QCOMPARE(e.hawb, "KVR-1001");
        QCOMPARE(e.htpcs, "9");
        QCOMPARE(e.hextra, "1");
        QVERIFY(e.printTotal);  // the house sheet's flag ignores the blanks around it
        QCOMPARE(e.gross, "3.5");
        // The quantity cell "4 labels" is cut to its leading number, like the pieces of the
        // master-only sheet.
        QCOMPARE(e.pqty, "4");
        // The second row is nearly empty: blank piece and quantity cells must come out as "0", and
        // a flag of "0" as off.
        e = house::ReadSheetRow(t, 1, col);
        QVERIFY(!e.printTotal);
        QCOMPARE(e.htpcs, "0");
        QCOMPARE(e.pqty, "0");
    }

    void familyDescriptions()
    {
        using labels::Resolution;
        // For this family the 300 dpi name has no suffix and the 200 dpi name ends in 200. The
        // comparison is exact, so the capitals of MH43200 below count as well.
        QCOMPARE(labels::House45Family().column(Resolution::D300), "house45");
        QCOMPARE(labels::House45Family().column(Resolution::D200), "house45200");
        QCOMPARE(labels::MasterHouse43Family().column(Resolution::D200), "MH43200");
        QCOMPARE(labels::PrinterText(Resolution::D300), "300DPI");
    }

    void partyRows()
    {
        TestInstallation inst;
        // A name that is not on file is an ordinary result with found unset, so callers have to
        // look at found before they use the values.
        const labels::PartyColumns none = labels::ReadPartyRow(labels::Party::Forwarder, "NOBODY", {"HLogo300"});
        QVERIFY(!none.found);
        const labels::PartyColumns known = labels::ReadPartyRow(labels::Party::Forwarder, "ORIENT FREIGHT",
                                                                {"COM_NAME", "HLogo300"});
        QVERIFY(known.found);
        // Values are numbered in the order the columns were asked for, so 0 is COM_NAME here.
        QCOMPARE(known.value(0).toString(), "ORIENT FREIGHT");
        // The test installation comes with a settings row; the optional would be empty if none
        // could be read.
        QVERIFY(labels::ReadLabelSettings().has_value());
    }
};

// Supplies main() and the application object for the test; the moc file follows it because the
// Q_OBJECT class stands in this source file.
QTEST_MAIN(tst_families)
#include "tst_families.moc"
