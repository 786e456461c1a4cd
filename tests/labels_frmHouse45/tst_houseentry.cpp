// The house entry rules every house window shares: the next piece by the full
// house key, the house check, the key rules and the sheet's number cells; a sheet
// row taken as the 4"x5" window's boxes take it, without a window.
#include "QueryPlans.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "labels/common/families/House45Label.h"
#include "labels/common/families/HouseEntry.h"

#include <QTest>

using house::HouseEntry;

class tst_houseentry : public QObject {
    Q_OBJECT

    static void row(const TestInstallation& inst, const QString& hawb, const QString& hdest, const QString& user,
                    const QString& com, const QVariant& pqty, bool printed, const QString& when,
                    const QVariant& sn = 1)
    {
        inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate, SN) "
                  "VALUES (' ', ?, ?, ?, ?, ?, ?, ?, ?)",
                  {hawb, hdest, user, com, pqty, printed ? 1 : 0, when, sn});
    }

private slots:
    // The boxes' own cuts: a box of N characters keeps the first N, a code box three
    // in capitals (a capital that is two letters is cut again).
    void boxTexts()
    {
        QCOMPARE(labels::BoxText("123456", 4), QString("1234"));
        QCOMPARE(labels::BoxText("123456", 0), QString("123456"));
        QCOMPARE(labels::CodeBoxText("hkgx"), QString("HKG"));
        QCOMPARE(labels::CodeBoxText("a\u00df"), QString("ASS"));
        QCOMPARE(labels::CodeBoxText("fr\u00dfx"), QString("FRS"));
        QCOMPARE(labels::CodeBoxText(""), QString());
    }

    // A row of the sheet for the 4"x5" window: what its boxes show, what it prints
    // and why it is refused, each case one row of the table.
    void sheetRowTaken_data()
    {
        QTest::addColumn<QString>("hawb");
        QTest::addColumn<QString>("hdest");
        QTest::addColumn<bool>("extraShown");
        QTest::addColumn<QString>("taken");  // hawb|number|hdest|depa|htpcs|hextra|gross|pqty
        QTest::addColumn<unsigned>("shown");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("stops");
        using namespace house;
        QTest::newRow("whole") << "XYZW55555" << "sin" << true << "XYZW55555|55555|SIN|FRA|1234|7|1234|12"
                               << unsigned(AllRowBoxes) << QString() << false;
        QTest::newRow("cut by its boxes") << " XYZW1234567890 " << "hkgx" << true
                                          << " XYZW1234567890|1234567890|HKG|FRA|1234|7|1234|12"
                                          << unsigned(AllRowBoxes) << QString() << false;
        QTest::newRow("extra box hidden") << "XYZW55555" << "SIN" << false << "XYZW55555|55555|SIN|FRA|1234|3|1234|12"
                                          << unsigned(AllRowBoxes) << QString() << false;
        QTest::newRow("too short") << "KVR-1234" << "SIN" << true << "KVR-1234|||||3||"
                                   << unsigned(ComBox | PrefixBox | HawbBox) << "Invalid HAWB# with prefix!" << false;
        QTest::newRow("too long") << "XYZW123456789012" << "SIN" << true << "|||||3||"
                                  << unsigned(ComBox | PrefixBox)
                                  << "The HAWB# XYZW123456789012 is longer than 15 characters !" << false;
        QTest::newRow("no destination") << "XYZW55555" << " " << true << "XYZW55555|55555||||3||"
                                        << unsigned(ComBox | PrefixBox | HawbBox | NumberBox)
                                        << "The HOUSE_DEST of HAWB# XYZW55555 is empty." << true;
    }
    void sheetRowTaken()
    {
        QFETCH(QString, hawb);
        QFETCH(QString, hdest);
        QFETCH(bool, extraShown);
        QFETCH(QString, taken);
        QFETCH(unsigned, shown);
        QFETCH(QString, refusal);
        QFETCH(bool, stops);
        HouseEntry read;
        read.comName = "ORIENT FREIGHT";
        read.hawb = hawb;
        read.hdest = hdest;
        read.depa = "fra";
        read.htpcs = "1234";
        read.hextra = "7";
        read.gross = "12345";
        read.pqty = "12";
        HouseEntry now;  // the window's boxes before the row
        now.hextra = "3";
        now.hextraShown = extraShown;
        const house::SheetRowTaken r = house45::TakeSheetRow(read, now, 11);
        const HouseEntry& e = r.entry;
        QCOMPARE(QStringList({e.hawb, r.number, e.hdest, e.depa, e.htpcs, e.hextra, e.gross, e.pqty}).join('|'), taken);
        QCOMPARE(r.shown, shown);
        QCOMPARE(r.refusal, refusal);
        QCOMPARE(r.stops, stops);
        QCOMPARE(r.prefix, QString("KVR-"));
        QCOMPARE(e.comName, QString("ORIENT FREIGHT"));
    }

    void nextPieceByTheFullKey()
    {
        TestInstallation inst;
        const house::HouseKey key{"KVR-100", "HKG", "Admin", "ORIENT FREIGHT"};
        QCOMPARE(house::NextHousePiece(*MainConnection, key), 1);

        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 9, false, "2026-12-01T10:00:00");
        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 27, false, "2026-12-02T10:00:00");
        // Another user, forwarder or destination of the same house number, a reprint
        // row, and an older row: none of them moves this counter.
        row(inst, "KVR-100", "HKG", "Clerk", "ORIENT FREIGHT", 80, false, "2026-12-03T10:00:00");
        row(inst, "KVR-100", "HKG", "Admin", "BLUE SKY LOGISTICS", 81, false, "2026-12-03T10:00:00");
        row(inst, "KVR-100", "SIN", "Admin", "ORIENT FREIGHT", 82, false, "2026-12-03T10:00:00");
        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 83, true, "2026-12-03T10:00:00");
        QCOMPARE(house::NextHousePiece(*MainConnection, key), 27);
        // The database compares the key without regard to case.
        QCOMPARE(house::NextHousePiece(*MainConnection, {"kvr-100", "hkg", "Admin", "orient freight"}), 27);
        // Blanks around the staff name count.
        QCOMPARE(house::NextHousePiece(*MainConnection, {"KVR-100", "HKG", "Admin ", "ORIENT FREIGHT"}), 1);

        // A print that reserved lower pieces and committed later, or a run in doubt
        // written at a start, is the newest row: the highest piece still counts.
        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 40, false, "2026-12-04T10:00:00");
        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 5, false, "2026-12-04T10:00:00");
        QCOMPARE(house::NextHousePiece(*MainConnection, key), 40);
        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 31, false, "2026-12-05T10:00:00");
        QCOMPARE(house::NextHousePiece(*MainConnection, key), 40);

        // A counter reset (the row of no labels its dialog writes) sets the counter,
        // lower too; what is printed after it counts on from there, in any order.
        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 7, false, "2026-12-06T10:00:00", 0);
        QCOMPARE(house::NextHousePiece(*MainConnection, key), 7);
        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 12, false, "2026-12-06T10:01:00");
        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 9, false, "2026-12-06T10:01:00");
        QCOMPARE(house::NextHousePiece(*MainConnection, key), 12);
        // Another house's reset, a reprint of no labels: this counter stays.
        row(inst, "KVR-100", "SIN", "Admin", "ORIENT FREIGHT", 2, false, "2026-12-07T10:00:00", 0);
        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 2, true, "2026-12-07T10:00:00", 0);
        QCOMPARE(house::NextHousePiece(*MainConnection, key), 12);
        row(inst, "KVR-100", "HKG", "Admin", "ORIENT FREIGHT", 50, false, "2026-12-08T10:00:00", 0);
        QCOMPARE(house::NextHousePiece(*MainConnection, key), 50);
    }

    // However long the history and however often the house was printed, its next
    // piece is two seeks in the indexes of its key: no table row is read.
    void nextPieceReadsTheKeysIndexes()
    {
        TestInstallation inst;
        inst.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                  "INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, SN) "
                  "SELECT ' ', CASE WHEN i % 3 = 0 THEN 'KVR-100' ELSE 'KVR-' || i END, 'HKG', 'Admin', "
                  "'ORIENT FREIGHT', i + 1, 0, CASE WHEN i = 1500 THEN 0 ELSE 1 END FROM n");
        const house::HouseKey key{"KVR-100", "HKG", "Admin", "ORIENT FREIGHT"};
        const QueryPlans plans(*MainConnection, {"PRINTREC"});
        QCOMPARE(house::NextHousePiece(*MainConnection, key), 3001);
        QCOMPARE(plans.scans(), QStringList());
        const QString plan = plans.plans().join('\n');
        QVERIFY2(plan.contains("COVERING INDEX PRINTREC_housepieces"), qPrintable(plan));
        QVERIFY2(plan.contains("COVERING INDEX PRINTREC_houseresets"), qPrintable(plan));
        QVERIFY2(plans.busiest().second < 100, qPrintable(plans.busiest().first + " " + QString::number(plans.busiest().second)));
    }

    void nextPieceNeverBelowOne_data()
    {
        QTest::addColumn<QVariant>("pqty");
        QTest::newRow("zero, as the small house labels write") << QVariant(0);
        QTest::newRow("negative") << QVariant(-4);
        QTest::newRow("empty") << QVariant();
    }
    void nextPieceNeverBelowOne()
    {
        QFETCH(QVariant, pqty);
        TestInstallation inst;
        row(inst, "KVR-7", "LAX", "Admin", "ORIENT FREIGHT", pqty, false, "2026-12-01T10:00:00");
        QCOMPARE(house::NextHousePiece(*MainConnection, {"KVR-7", "LAX", "Admin", "ORIENT FREIGHT"}), 1);
    }

    void houseCheck_data()
    {
        QTest::addColumn<QString>("hawb");
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("com");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blank hawb") << "   " << "HKG" << "" << "THE HAWB SHOULD NOT BE BLANK !" << "Txthawbno2";
        QTest::newRow("blank dest") << "KVR-1" << " " << "" << "THE HOUSE DESTINATION SHOULD NOT BE BLANK !" << "txtHdest";
        QTest::newRow("unknown dest") << "KVR-1" << "XXX" << "" << "The destinaton XXX is not existing in DATABASE !" << "txtHdest";
        QTest::newRow("unknown forwarder") << "KVR-1" << "hkg" << " ABC "
                                           << "The company name: ABC is not existing in DATABASE !" << "txtCom_name";
        QTest::newRow("two letters are not looked up") << "KVR-1" << "HKG" << "AB" << "" << "";
        QTest::newRow("known forwarder") << "KVR-1" << "HKG" << "orient freight" << "" << "";
    }
    void houseCheck()
    {
        QFETCH(QString, hawb);
        QFETCH(QString, dest);
        QFETCH(QString, com);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestInstallation inst;
        HouseEntry e;
        e.hawb = hawb;
        e.hdest = dest;
        e.comName = com;
        const auto p = house::CheckHouse(e);
        QCOMPARE(p.has_value(), !message.isEmpty());
        if (p) {
            QCOMPARE(p->message, message);
            QCOMPARE(p->focus, focus);
        }
    }

    void commandCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("focus");
        QTest::newRow("brace in the forwarder") << "com" << "ORIENT {FREIGHT" << "txtCom_name";
        QTest::newRow("bar in the hawb") << "hawb" << "KVR-1|2" << "Txthawbno2";
        QTest::newRow("line break in the departure") << "depa" << "HK\nG" << "txtDepa";
        QTest::newRow("closing brace in the gross weight") << "gross" << "12}" << "txtGross";
    }
    void commandCharactersAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, focus);
        HouseEntry e;
        e.comName = "ORIENT FREIGHT";
        e.hawb = "KVR-1";
        e.depa = "HKG";
        e.gross = "12";
        if (field == "com") e.comName = value;
        if (field == "hawb") e.hawb = value;
        if (field == "depa") e.depa = value;
        if (field == "gross") e.gross = value;
        const auto p = house::CheckCommandCharacters(e);
        QVERIFY(p.has_value());
        QCOMPARE(p->focus, focus);
        QVERIFY(p->message.contains("{ | }"));
        e = HouseEntry{};
        e.comName = "Orient @HAWBNO";  // a placeholder name is only text
        QVERIFY(!house::CheckCommandCharacters(e));
    }

    void keyRules_data()
    {
        QTest::addColumn<bool>("gross");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("digit") << false << "" << "5" << true;
        QTest::newRow("no leading zero") << false << "" << "0" << false;
        QTest::newRow("no leading zero after blanks") << false << "  " << "0" << false;
        QTest::newRow("zero after a digit") << false << "1" << "0" << true;
        QTest::newRow("letter") << false << "1" << "a" << false;
        QTest::newRow("backspace") << false << "" << "\b" << true;
        QTest::newRow("tab") << false << "" << "\t" << true;
        QTest::newRow("gross tab") << true << "0" << "\t" << true;
        QTest::newRow("gross 0 then 5") << true << "0" << "5" << false;
        QTest::newRow("gross 0 then .") << true << "0" << "." << true;
        QTest::newRow("gross . then 5") << true << "." << "5" << false;
        QTest::newRow("gross slash") << true << "" << "/" << false;
        QTest::newRow("gross 0. then 5") << true << "0." << "5" << true;
        QTest::newRow("gross first zero") << true << "" << "0" << true;
    }
    void keyRules()
    {
        QFETCH(bool, gross);
        QFETCH(QString, current);
        QFETCH(QString, key);
        QFETCH(bool, accepted);
        const QChar c = key.at(0);
        QCOMPARE(gross ? house::GrossKeyAccepted(current, c) : house::NumberKeyAccepted(current, c), accepted);
    }

    void grossWeightOnLeaving_data()
    {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("blank") << "  " << true;
        QTest::newRow("0.5") << "0.5" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("0.") << "0." << false;
        QTest::newRow(".") << "." << false;
        QTest::newRow("a word from a sheet") << "heavy" << false;
    }
    void grossWeightOnLeaving()
    {
        QFETCH(QString, gross);
        QFETCH(bool, accepted);
        const auto p = house::CheckGrossWeight(gross);
        QCOMPARE(!p.has_value(), accepted);
        if (p) QCOMPARE(p->message, "The Gross Weight " + gross + " should not be less than 1");
    }

    void sheetNumbers_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("box");
        QTest::newRow("12") << "12" << "12";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("7 pcs") << "7 pcs" << "7";
        QTest::newRow("-3") << "-3" << "0";
        QTest::newRow("blanks inside") << " 1 2\t" << "12";
        QTest::newRow("decimal") << "2.5" << "2.5";
        QTest::newRow("second point stops") << "1.2.3" << "1.2";
    }
    void sheetNumbers()
    {
        QFETCH(QString, cell);
        QFETCH(QString, box);
        QCOMPARE(house::SheetNumber(cell), box);
    }

    void totals()
    {
        HouseEntry e;
        e.htpcs = "8";
        e.hextra = "5";
        e.printTotal = true;
        QCOMPARE(e.labelTotal(), 13);
        QCOMPARE(e.totalText(), QString("13"));
        QCOMPARE(e.printedTotal(), 13);
        e.hextraShown = false;
        QCOMPARE(e.labelTotal(), 8);
        QCOMPARE(e.houseSum(), 13);
        QCOMPARE(e.totalText(), QString("8"));
        QCOMPARE(e.printedTotal(), 8);
        QCOMPARE(e.screenExtra(), 0);
        e.printTotal = false;
        QCOMPARE(e.printedTotal(), 0);
        QCOMPARE(house::HawbNumberMaxLength("KVR-"), 11);
        QCOMPARE(house::HawbNumberMaxLength("ABCDEFG"), 8);
    }
};

QTEST_GUILESS_MAIN(tst_houseentry)
#include "tst_houseentry.moc"
