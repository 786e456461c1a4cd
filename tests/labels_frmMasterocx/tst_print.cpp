// frmMasterocx as a user drives it, through a private cupsd: each label one PDF job
// on the queue whose name carries "4x5", its barcode and words where the label puts
// them, the waybill's master-only row and report row, the next start piece after two
// prints, and a waybill printed so far only with a house. A reprint of a range and a
// reprint dialog that is not confirmed are checked with frmFullocx
// (labels_driverwindows).
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "DriverMasterFixture.h"
#include "JobCatcher.h"
#include "PdfProbe.h"
#include "labels/common/drawn/LabelFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTest>

namespace {
// The height of a word's box per point of its size in the face the labels draw in.
double boxPerPoint(int weight)
{
    QFont f(drawn::DrawnFace(drawn::LabelFontName));
    f.setPixelSize(1000);
    f.setWeight(QFont::Weight(weight));
    const QFontMetricsF m(f);
    return (m.ascent() + m.descent()) / 1000.0 * 25.4 / 72.0;
}
}  // namespace

class tst_print : public QObject, DrawingQueues {
    Q_OBJECT

private slots:
    void initTestCase() { startDrawingQueues(); }

    // Three labels: three one-page jobs whose barcodes carry the waybill, "0" and each
    // piece, with the words at their places; the master-only row and the report row.
    void newPrintDrawsOneJobPerLabel()
    {
        DriverMasterFixture f;
        f.setSwitch("frmMaster", "chkTitlep", true);
        QVERIFY(f.open());
        QCOMPARE(f.w->windowTitle(), QString("Print Master with Database"));
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
        f.typeMawb("160", "1234567", "5");
        QCOMPARE(f.box("txtAWBNO")->text(), QString("16012345675"));
        QCOMPARE(f.box("txtCheckdigit")->text(), QString("5"));
        QCOMPARE(f.box("txtTitle")->text(), QString("CATHAY PACIFIC"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        f.entry("HKG", "12", "3");
        const qsizetype before = catcher.jobs().size();
        f.print();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('\n')));

        const QList<QByteArray> jobs = catcher.jobsSince(before, 3);
        QCOMPARE(jobs.size(), 3);
        QCOMPARE(office.jobs().size(), 0);
        const double k700 = boxPerPoint(700), k900 = boxPerPoint(900);
        for (int i = 0; i < 3; ++i) {
            const QString piece = QString("000%1").arg(i + 1);
            const auto pages = pdfprobe::pages(jobs[i]);
            QCOMPARE(pages.size(), 1);
            QVERIFY(qAbs(pages[0].mm.width() - 101.6) < 0.05 && qAbs(pages[0].mm.height() - 127.0) < 0.05);
            QCOMPARE(pdfprobe::barcodes(jobs[i]), QStringList{"160123456750" + piece});
            struct Expected { QString word; double x, y, size, k; };
            const QList<Expected> expected = {
                {"CATHAY", 6, 14, 23, k900},  // 14 characters: the 11-15 band
                {"160", 31.74, 46.63, 10, k700},
                {piece, -1, 46.63, 10, k700},
                {"AIR", 7.05, 51.18, 10, k700},
                {"1234", -1, 54.71, 18, k700},
                {"DESTINATION", 5.29, 63.17, 9, k700},
                {"TOTAL", 60.49, 63.17, 9, k700},
                {"HKG", 17.63, 65.99, 20, k700},
                {"12", 60.49, 65.99, 18, k700},
            };
            for (const Expected& e : expected) {
                // The word on its own line (the waybill's groups stand in two lines).
                const pdfprobe::Word* w = nullptr;
                for (const pdfprobe::Word& c : pages[0].words)
                    if (c.text == e.word && (!w || qAbs(c.mm.top() - e.y) < qAbs(w->mm.top() - e.y))) w = &c;
                QVERIFY2(w, qPrintable(e.word));
                if (e.x >= 0) QVERIFY2(qAbs(w->mm.left() - e.x) < 0.3, qPrintable(e.word + QString(" x %1").arg(w->mm.left())));
                QVERIFY2(qAbs(w->mm.top() - e.y) < 0.3, qPrintable(e.word + QString(" y %1").arg(w->mm.top())));
                QVERIFY2(qAbs(w->mm.height() - e.size * e.k) < 0.3, qPrintable(e.word + QString(" h %1").arg(w->mm.height())));
            }
        }
        QCOMPARE(f.master("MTPCS").toInt(), 3);
        QCOMPARE(f.master("SN").toInt(), 3);
        QCOMPARE(f.master("Label").toInt(), 15);
        QCOMPARE(f.master("PRINTONLY_QTY").toInt(), 3);
        QCOMPARE(f.master("MDEST").toString(), QString("HKG"));
        QCOMPARE(f.master("USER").toString(), QString("Admin"));
        QCOMPARE(f.master("SCRMTPCS").toInt(), 12);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 1);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTRECBAK").toInt(), 0);
        QCOMPARE(f.report("SN").toInt(), 3);
        QCOMPARE(f.report("SCRMTPCS").toInt(), 0);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("4"));
        QCOMPARE(f.focused(), QString("txtAWBNO1"));
    }

    // The second print of the waybill starts after the first; without the title
    // switch two blanks stand in the title's place.
    void secondPrintContinuesThePieces()
    {
        DriverMasterFixture f;
        QVERIFY(f.open());
        f.typeMawb("160", "1234567", "5");
        f.entry("HKG", "20", "3");
        qsizetype before = catcher.jobs().size();
        f.print();
        QCOMPARE(catcher.jobsSince(before, 3).size(), 3);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("4"));

        f.box("txtPQty")->setText("2");
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        before = catcher.jobs().size();
        f.print();
        QVERIFY(f.prompt.done());
        const QList<QByteArray> jobs = catcher.jobsSince(before, 2);
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(pdfprobe::barcodes(jobs[0]), QStringList{"1601234567500004"});
        QCOMPARE(pdfprobe::barcodes(jobs[1]), QStringList{"1601234567500005"});
        QVERIFY(!pdfprobe::pages(jobs[0])[0].find("CATHAY"));
        QCOMPARE(f.master("MTPCS").toInt(), 5);
        QCOMPARE(f.master("SN").toInt(), 5);
        QCOMPARE(f.master("Label").toInt(), 25);
        QCOMPARE(f.master("PRINTONLY_QTY").toInt(), 5);
        QCOMPARE(f.master("P_DATE").toString().left(10), QString("2026-03-02"));
        QCOMPARE(f.report("SN").toInt(), 5);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
    }

    // A waybill printed so far only with a house: the start follows the highest piece
    // of the whole waybill, and the print gets a master-only row of its own.
    void houseOnlyWaybillGetsAMasterRow()
    {
        DriverMasterFixture f;
        f.inst.exec("INSERT INTO PRINTREC (MAWB, HAWB, MTPCS, SN, Label) VALUES ('16012345675', 'H1', 10, 10, 50)");
        f.inst.exec("INSERT INTO PRINTRECBAK (MAWB, HAWB, MTPCS, SN, Label) VALUES ('16012345675', 'H1', 10, 10, 50)");
        QVERIFY(f.open());
        f.prompt.expect("This M.A.W.B# has been printed in Master with House!");
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        f.typeMawb("160", "1234567", "5");
        QVERIFY(f.prompt.done());
        QCOMPARE(f.box("txtStartFrom")->text(), QString("11"));
        f.entry("HKG", "20", "2");
        f.prompt.expect("This 16012345675 has been printed!!", ui::Answer::Yes);
        const qsizetype before = catcher.jobs().size();
        f.print();
        const QList<QByteArray> jobs = catcher.jobsSince(before, 2);
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(pdfprobe::barcodes(jobs[0]), QStringList{"1601234567500011"});
        QCOMPARE(f.master("MTPCS").toInt(), 12);
        QCOMPARE(f.master("SN").toInt(), 2);
        QCOMPARE(f.inst.scalar("SELECT MTPCS FROM PRINTREC WHERE HAWB = 'H1'").toInt(), 10);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTREC").toInt(), 2);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("13"));
    }

};

QTEST_MAIN(tst_print)
#include "tst_print.moc"
