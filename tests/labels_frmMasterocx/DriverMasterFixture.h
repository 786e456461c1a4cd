#pragma once
// frmMasterocx opened as the program opens it: the main window, its print menu's
// "Print Master Only", the size picker's 4"x5" button on the printer-driver road.
#include "DriverWindowFixture.h"

void register_labels_frmMasterocx();

struct DriverMasterFixture : DriverWindowFixture {
    DriverMasterFixture()
        : DriverWindowFixture("frmMasterocx", {{"frmPrintmenu", "cmdMasteronly"}, {"frmSelMaster", "cmdMaster45"}},
                              register_labels_frmMasterocx)
    {
    }

    // Destination, total, quantity; the total's Print box as asked.
    void entry(const QString& dest, const QString& total, const QString& qty, bool printTotal = true)
    {
        type("txtDEST", dest);
        key("txtDEST", Qt::Key_Tab);
        box("txtTotalPCS")->setText(total);
        box("txtPQty")->setText(qty);
        check("chkTotalP")->setChecked(printTotal);
    }

    QVariant master(const QString& column, const QString& mawb = "16012345675") const
    {
        return inst.scalar("SELECT " + column + " FROM PRINTREC WHERE MAWB = ? AND (HAWB IS NULL OR HAWB = '') "
                           "ORDER BY rowid", {mawb});
    }
};
