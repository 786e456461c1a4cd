// Every window of the printer-language road through its runs: print, reprint,
// sheet row and batch row, wherever the window has them, on a serial printer.
#include "RunTable.h"

using runs::addRun;

class tst_languageruns : public QObject {
    Q_OBJECT
private slots:
    void runs_data()
    {
        runs::addColumns();
        // The master's counter row: SN the labels printed (reprints included), MTPCS
        // the last piece; a reprint marks it Printed and moves no piece.
        for (const char* w : {"frmMaster", "frmMaster165"}) {
            addRun(w, "print", {1, 0, 1}, 3, "-:3:3::0");
            addRun(w, "reprint", {0, 0, 0}, 2, "-:5:3::1");
            addRun(w, "sheet row", {2, 0, 2}, 5, "-:3:3::0 -:2:2::0");
        }
        // A house of a master: its own labels in SN, the master's last piece in MTPCS.
        for (const char* w : {"frmFull", "frmTlFull", "frmFull165"}) {
            addRun(w, "print", {1, 1, 1}, 3, "KVR-A1:3:3::0");
            addRun(w, "reprint", {0, 0, 0}, 2, "KVR-A1:5:3::1");
            addRun(w, "sheet row", {2, 2, 2}, 6, "KVR-100001:2:2::0 KVR-100002:4:6::0");
        }
        addRun("frmFull43", "print", {0, 0, 0}, 3, "");  // keeps no print history
        addRun("frmFullGrid", "batch row", {2, 2, 2}, 3, "KVR-A1:2:2::0 KVR-B2:1:3::0");
        // The 4"x5" house numbers its pieces: PQTY the next one.
        addRun("frmHouse45", "print", {1, 1, 1}, 3, "KVR-A1:3:3:4:0");
        addRun("frmHouse45", "reprint", {1, 0, 1}, 2, "KVR-A1:3:3:4:0 KVR-A1:2:2:4:1");
        addRun("frmHouse45", "sheet row", {2, 2, 2}, 5, "KVR-200001:3:3:4:0 KVR-200002:2:2:3:0");
        addRun("frmHouse45Grid", "batch row", {2, 2, 2}, 3, "KVR-A1:2:2:3:0 KVR-B2:1:1:2:0");
        for (const char* w : {"frmHouse43", "frmHouse42", "frmHouse41"}) {
            addRun(w, "print", {1, 1, 1}, 3, "KVR-A1:3:3:0:0");
            addRun(w, "sheet row", {2, 2, 2}, 5, "KVR-200001:3:3:0:0 KVR-200002:2:2:0:0");
        }
        for (const char* w : {"frmHouse43Grid", "frmHouse42Grid", "frmHouse41Grid"})
            addRun(w, "batch row", {2, 2, 2}, 3, "KVR-A1:2:2:0:0 KVR-B2:1:1:0:0");
    }
    void runs() { runs::checkRun(); }
};

QTEST_MAIN(tst_languageruns)
#include "tst_languageruns.moc"
