// Sheet rows whose counts are twenty digits long or below zero, in every window
// with a sheet run on the printer-language road: each such row is refused with a
// message of its own, nothing of it reaches the printer or the history, and the
// sound row after them prints its two labels.
#include "RunTable.h"
#include "SheetColumns.h"

namespace {

const QString Huge = "12345678901234567890";

// A master-with-house row of waybill 16012345686: master total 20, house total 5.
QVariantList masterHouseRow(const QString& hawb, QVariant masterTotal, QVariant houseTotal, QVariant qty)
{
    return {"16012345686", "ORIENT FREIGHT", "HKG", masterTotal, 0, 1, hawb, "HKG", houseTotal, 0, 1, "FRA", "12.5", qty};
}

QVariantList houseRow(const QString& hawb, QVariant houseTotal, QVariant qty)
{
    return {"ORIENT FREIGHT", hawb, "HKG", houseTotal, QVariant(), 1, "FRA", "8", qty};
}

QVariantList masterRow(QVariant total, QVariant qty) { return {"16012345675", "ORIENT FREIGHT", "HKG", total, 0, 1, qty}; }

xlsfixture::Sheet masterSheet()
{
    return {"masteronly",
            {sheetcolumns::MasterOnly,
             masterRow(20, Huge),
             masterRow(Huge, 2),
             masterRow(20, -3),
             masterRow(20, 2)}};
}

xlsfixture::Sheet masterHouseSheet()
{
    return {"masterhouse",
            {sheetcolumns::MasterHouse,
             masterHouseRow("KVR-300001", 20, 5, Huge),
             masterHouseRow("KVR-300002", 20, Huge, 2),
             masterHouseRow("KVR-300003", Huge, 5, 2),
             masterHouseRow("KVR-300004", 20, 5, -3),
             masterHouseRow("KVR-300005", 20, 5, 2)}};
}

xlsfixture::Sheet houseSheet()
{
    return {"house45",
            {sheetcolumns::House45,
             houseRow("KVR-300001", 5, Huge),
             houseRow("KVR-300002", Huge, 2),
             houseRow("KVR-300004", 5, -3),
             houseRow("KVR-300005", 5, 2)}};
}

}  // namespace

class tst_sheetcounts : public QObject {
    Q_OBJECT
private slots:
    void outOfRangeCounts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("messages");  // in row order
        QTest::addColumn<QString>("history");       // PRINTREC afterwards
        // Each window's own refusal of the quantity and of a quantity below one;
        // a total of twenty digits, the master's or the house's, is refused alike.
        const QString total = "Total pcs must not more than <9999>";
        // The master's and the house's total refused in two rows one after another: one message.
        const QString twoTotals = total + "\r\n\r\n2 rows of the sheet, one after another, were refused for this.";
        const QString belowOne = "PRINTING QTY SHOULD NOT LESS THAN < 1 >";
        const QString houseBelowOne = "The print Qty 0 should not be less than < 1 > ! ";
        for (const char* w : {"frmMaster", "frmMaster165"})
            QTest::newRow(w) << QString(w) << QStringList{"THE QTY OF PRINTING IS OVER THE TOTAL PCS", total, belowOne}
                             << QString("-:2:2::0");
        QTest::newRow("frmFull") << QString("frmFull")
                                 << QStringList{"THE NUMBER OF THE STARTFORM SHOULD BE LESS THAN TOTAL PCS OF MASTER",
                                                twoTotals, belowOne}
                                 << QString("KVR-300005:2:2::0");
        for (const char* w : {"frmTlFull", "frmFull165"})
            QTest::newRow(w) << QString(w) << QStringList{"CAN'T OVER 9999", twoTotals, belowOne}
                             << QString("KVR-300005:2:2::0");
        QTest::newRow("frmHouse45") << QString("frmHouse45")
                                    << QStringList{"Print pcs must not more than TOTAL PCS", total, houseBelowOne}
                                    << QString("KVR-300005:2:2:3:0");
        for (const char* w : {"frmHouse43", "frmHouse42", "frmHouse41"})
            QTest::newRow(w) << QString(w)
                             << QStringList{"The print Qty " + Huge + " must not be more than 9999 !", total, houseBelowOne}
                             << QString("KVR-300005:2:2:0:0");
    }
    void outOfRangeCounts()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, messages);
        QFETCH(QString, history);
        runs::RunWindow f;
        const runs::Family* family = nullptr;
        if (const QString skip = runs::languageSheetRun(f, window, family); !skip.isEmpty()) QSKIP(qPrintable(skip));
        QVERIFY(family);
        const QString sample = family->sample;
        const xlsfixture::Sheet sheet =
            sample == "house" ? houseSheet() : sample == "master-only" ? masterSheet() : masterHouseSheet();
        runs::checkTwoLabelSheetRun(f, *family, sheet, messages, history);
    }
};

QTEST_MAIN(tst_sheetcounts)
#include "tst_sheetcounts.moc"
