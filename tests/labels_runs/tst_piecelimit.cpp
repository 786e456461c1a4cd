// The last four-digit piece of a waybill in the printer-language windows that
// number the master's pieces, on a serial printer.
#include "PieceLimit.h"

class tst_piecelimit : public QObject {
    Q_OBJECT
private slots:
    void lastPiece_data()
    {
        piecelimit::addColumns();
        for (const char* w : {"frmMaster", "frmMaster165", "frmFull", "frmTlFull", "frmFull165", "frmFullGrid"}) piecelimit::addRows(w);
    }
    void lastPiece() { piecelimit::check(); }
};

QTEST_MAIN(tst_piecelimit)
#include "tst_piecelimit.moc"
