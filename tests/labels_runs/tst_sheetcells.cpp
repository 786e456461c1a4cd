// Sheet rows whose count or weight cell holds a date, a time, a TRUE/FALSE value
// or a formula, in every kind of sheet a printer-language window runs: each such
// row is refused with one message naming its row and column, nothing of it
// reaches the printer or the history, and the sound row after them prints its
// two labels.
#include "RunTable.h"
#include "SheetColumns.h"

#include <QDate>

namespace {

// What a numeric cell may wrongly hold, with the words its refusal gives.
struct Odd {
    QVariant cell;
    QString words;
};
const QList<Odd> Odds = {
    {QDate(2026, 12, 16), "a date (2026-12-16)"},
    {QVariantMap{{"time", "10:30"}}, "a time (10:30:00)"},
    {true, "a TRUE/FALSE value"},
    {QVariantMap{{"formula", "1+1"}}, "a formula"},
};

struct Layout {
    QString name;
    QVariantList header;
    QVariantList good;        // a sound row that prints two labels
    QStringList numbers;      // the columns read as numbers, in the order they are read
};

Layout masterLayout()
{
    return {"masteronly",
            sheetcolumns::MasterOnly,
            {"16012345675", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2},
            {"TOTAL_PCS1", "TOTAL_PCS2", "PRINT_QTY"}};
}

Layout masterHouseLayout()
{
    return {"masterhouse",
            sheetcolumns::MasterHouse,
            {"16012345686", "ORIENT FREIGHT", "HKG", 20, 0, 1, "KVR-300005", "HKG", 5, 0, 1, "FRA", "12.5", 2},
            {"TOTAL_PCS1", "TOTAL_PCS2", "HOUSE_TOTAL_PCS1", "HOUSE_TOTAL_PCS2", "GROSS_WEIGHT", "PRINT_QTY"}};
}

Layout houseLayout(bool gross)
{
    Layout l{"house45",
             sheetcolumns::House45,
             {"ORIENT FREIGHT", "KVR-300005", "HKG", 5, QVariant(), 1, "FRA", "8", 2},
             {"HOUSE_TOTAL_PCS1", "TOTAL_PCS2", "PRINT_QTY"}};
    if (gross) l.numbers.insert(2, "GROSS_WEIGHT");
    return l;
}

}  // namespace

class tst_sheetcells : public QObject {
    Q_OBJECT
private slots:
    void cellsThatAreNoNumber_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("history");  // PRINTREC afterwards
        QTest::newRow("frmMaster") << "frmMaster" << "-:2:2::0";
        QTest::newRow("frmFull") << "frmFull" << "KVR-300005:2:2::0";
        QTest::newRow("frmFull165") << "frmFull165" << "KVR-300005:2:2::0";
        QTest::newRow("frmHouse45") << "frmHouse45" << "KVR-300005:2:2:3:0";
        QTest::newRow("frmHouse43") << "frmHouse43" << "KVR-300005:2:2:0:0";
    }
    void cellsThatAreNoNumber()
    {
        QFETCH(QString, window);
        QFETCH(QString, history);
        runs::RunWindow f;
        const runs::Family* family = nullptr;
        if (const QString skip = runs::languageSheetRun(f, window, family); !skip.isEmpty()) QSKIP(qPrintable(skip));
        QVERIFY(family);
        const QString sample = family->sample;
        const Layout layout = sample == "house"         ? houseLayout(window == "frmHouse45")
                              : sample == "master-only" ? masterLayout()
                                                        : masterHouseLayout();
        // Each odd cell in each numeric column, a row of its own, then the sound row.
        QList<QVariantList> rows{layout.header};
        QStringList messages;
        for (const QString& column : layout.numbers)
            for (const Odd& odd : Odds) {
                QVariantList row = layout.good;
                row[layout.header.indexOf(column)] = odd.cell;
                rows << row;
                messages << QString("Row %1 of the sheet: the %2 cell holds %3, not a number. The row is not printed.")
                                .arg(rows.size())
                                .arg(column, odd.words);
            }
        rows << layout.good;
        runs::checkTwoLabelSheetRun(f, *family, {layout.name, rows}, messages, history);
    }
};

QTEST_MAIN(tst_sheetcells)
#include "tst_sheetcells.moc"
