// The sheet run of the master-only window: each row of "masteronly" is put into the
// fields as typed and printed; the second row of one waybill continues its pieces;
// a row whose waybill is not eleven digits with their check digit stops the run
// before it, with the rows before it printed and recorded.
#include "MasterFixture.h"
#include "XlsFixture.h"

#include <QTemporaryDir>
#include <QtTest>

class TestMasterImport : public QObject {
    Q_OBJECT
private slots:
    void sheetRunWithABadRow()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("masters.xls");
        const QList<QVariantList> rows{
            {"MAWB#", "FORWARDERS_NAME", "DESTINATION", "TOTAL_PCS1", "TOTAL_PCS2", "PrintTOTAL_PCS", "PRINT_QTY"},
            {qint64(16012345675), "ORIENT FREIGHT", "hkg", 20, 0, 1, 4},
            {"16012345675", "", "HKG", "20", QVariant(), QVariant(), "3 pcs"},
            {"16012345670", "ORIENT FREIGHT", "HKG", 20, 0, 1, 2},
            {"61812345670", "ORIENT FREIGHT", "SIN", 20, 0, 1, 2},
        };
        QString error;
        QVERIFY2(xlsfixture::write(book, {xlsfixture::Sheet("masteronly", rows)}, &error), qPrintable(error));

        MasterFixture f;
        f.road.setTec("Temp.tmp");
        f.open("frmMaster");
        SheetImportActive = true;
        f.prompt.expect("Invalid MAWB# 16012345670");
        f.w->ImportMasterSheet(book);
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('\n')));
        QCOMPARE(f.prompt.shown().size(), 1);
        QCOMPARE(f.road.notices.size(), 2);
        QCOMPARE(f.history("MTPCS", "16012345675").toInt(), 7);
        QCOMPARE(f.history("SN", "16012345675").toInt(), 7);
        QCOMPARE(f.road.installation.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 1);
        QCOMPARE(f.c("txtDEST")->text(), "HKG");
        // The last label printed is the second row's: pieces 5 to 7.
        const QByteArray bytes = f.road.spool();
        TEC_VERIFY_STREAM(bytes);
        const tec::Label& l = tec::parse(bytes).labels[0];
        QCOMPARE(l.quantity, 3);
        QCOMPARE(l.field(tec::Field::Barcode, 1)->value(1), "1601234567500005");
    }
};

QTEST_MAIN(TestMasterImport)
#include "tst_import.moc"
