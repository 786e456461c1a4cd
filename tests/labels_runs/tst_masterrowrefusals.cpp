// A master-only sheet run started as the clerk starts it, in frmMaster and
// frmMaster165 opened from the main window: rows refused one after another by the
// print's own destination check give one box with the number of rows, and the good
// row after them reaches the serial printer and the history.
#include "RunTable.h"
#include "SheetColumns.h"
#include "labels/common/engine/SheetRefusals.h"

class tst_masterrowrefusals : public QObject {
    Q_OBJECT
private slots:
    void refusedRowsGiveOneBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("frmMaster") << "frmMaster";
        QTest::newRow("frmMaster165") << "frmMaster165";
    }
    void refusedRowsGiveOneBox()
    {
        QFETCH(QString, window);
        runs::RunWindow f;
        const runs::Family* family = nullptr;
        if (const QString skip = runs::languageSheetRun(f, window, family); !skip.isEmpty()) QSKIP(qPrintable(skip));
        QVERIFY(family);
        const auto row = [](const char* mawb, const char* dest, int qty) {
            return QVariantList{mawb, "ORIENT FREIGHT", dest, 20, 0, 1, qty};
        };
        const xlsfixture::Sheet sheet{
            "masteronly",
            {sheetcolumns::MasterOnly,
             row("61812345675", "ZZZ", 3),
             row("61812345675", "ZZZ", 4),
             row("61812345675", "ZZZ", 5),
             row("16012345675", "HKG", 2)}};
        runs::checkTwoLabelSheetRun(f, *family, sheet,
                                    QStringList{labels::RowsRefused("THE DESTINATION ZZZ IS NOT EXIST", 3)}, "-:2:2::0");
        if (QTest::currentTestFailed()) return;
        const tec::Stream s = tec::parse(f.printer.printed());
        QCOMPARE(s.labels.size(), 1);
        QCOMPARE(s.labels[0].quantity, 2);
        QCOMPARE(s.labels[0].field(tec::Field::Barcode, 1)->value(1), QString("1601234567500001"));
        QCOMPARE(f.installation.scalar("SELECT group_concat(MAWB, ' ') FROM PRINTREC").toString(), QString("16012345675"));
    }
};

QTEST_MAIN(tst_masterrowrefusals)
#include "tst_masterrowrefusals.moc"
