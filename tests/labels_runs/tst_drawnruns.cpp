// Every window of the drawn road through its runs: print, reprint and batch row,
// wherever the window has them, on a private cupsd with a queue for each size tag.
#include "CatcherQueues.h"
#include "CupsDaemon.h"
#include "PieceLimit.h"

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
