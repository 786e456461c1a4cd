// Every window of the drawn road through its runs: print, reprint and batch row,
// wherever the window has them, on a private cupsd with a queue for each size tag.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "PieceLimit.h"
#include "core/frmMDImain.h"

#include <QStatusBar>

using runs::addRun;

class tst_drawnruns : public QObject {
    Q_OBJECT
    CupsDaemon cups;
    JobCatcher catcher;

private slots:
    void initTestCase()
    {
        startCatcherQueues(cups, {&catcher},
                           {{"Label_4x5", &catcher}, {"Label_4X3", &catcher}, {"Label_4x2", &catcher},
                            {"Label_4x1.65", &catcher}},
                           {}, false);
    }

    void runs_data()
    {
        runs::addColumns();
        addRun("frmMasterocx", "print", {1, 0, 1}, 3, "-:3:3::0");
        addRun("frmMasterocx", "reprint", {0, 0, 0}, 2, "-:5:3::1");
        addRun("frmFullocx", "print", {1, 1, 1}, 3, "A1:3:3::0");
        addRun("frmFullocx", "reprint", {0, 0, 0}, 2, "A1:5:3::1");
        addRun("frmFullocxGrid", "batch row", {2, 2, 2}, 3, "A1:2:2::0 B2:1:3::0");
        addRun("frmHouse45ocx", "print", {1, 1, 1}, 3, "A1:3:3:4:0");
        addRun("frmHouse45ocx", "reprint", {1, 0, 1}, 2, "A1:3:3:4:0 A1:2:7:4:0");
        addRun("frmHouse45ocxGrid", "batch row", {2, 2, 2}, 3, "A1:2:2:3:0 B2:1:1:2:0");
        for (const char* w : {"frmHouse43ocx", "frmHouse42ocx", "frmHouse41ocx"})
            addRun(w, "print", {1, 1, 1}, 3, "A1:3:3:0:0");
        for (const char* w : {"frmHouse43ocxgrid", "frmHouse42ocxGrid", "FrmHouse41ocxGrid"})
            addRun(w, "batch row", {2, 2, 2}, 3, "A1:2:2:0:0 B2:1:1:0:0");
    }
    void runs() { runs::checkRun(&catcher); }

    // On the drawn road too the status line says what the last print did: the
    // labels the print system took, and nothing once the queue refused the next
    // print; the same print, taken again, says so again.
    void statusLineAfterARefusedPrint()
    {
        bool language = true;
        const runs::Family* family = runs::familyOf("frmMasterocx", &language);
        QVERIFY(family && !language);
        runs::RunWindow f;
        QVERIFY(f.open(*family, false));
        f.type(family->entry);
        f.prompt.setLenient(true);  // whether to go on with a waybill printed before: Yes
        const auto print = [&](int labels) {
            f.prompt.clear();
            return runs::labelsOut(f, &catcher, labels, [&] { f.click(family->printButton); });
        };
        const auto statusLine = [] { return frmMDImain::instance()->statusBar()->currentMessage(); };
        QCOMPARE(print(3), 3);
        QCOMPARE(statusLine(), QString("Printed: 3 labels to Label_4x5"));
        QString error;
        QVERIFY2(cups.rejectJobs("Label_4x5", &error), qPrintable(error));
        const int refused = print(0);
        QVERIFY2(cups.addRawQueue("Label_4x5", catcher.port(), &error), qPrintable(error));  // accepting again
        QCOMPARE(refused, 0);
        QVERIFY2(f.prompt.texts().join("|").contains("Label 1 of 3 was not printed"), qPrintable(f.prompt.texts().join("|")));
        QCOMPARE(statusLine(), QString());
        QCOMPARE(print(3), 3);
        QCOMPARE(statusLine(), QString("Printed: 3 labels to Label_4x5"));
    }

    void lastPiece_data()
    {
        piecelimit::addColumns();
        // Without the total's checks a master-only run ends at piece 9998 here.
        piecelimit::addRows("frmMasterocx", 9998);
        piecelimit::addRows("frmFullocx");
        piecelimit::addRows("frmFullocxGrid");
    }
    void lastPiece() { piecelimit::check(&catcher); }
};

QTEST_MAIN(tst_drawnruns)
#include "tst_drawnruns.moc"
