#pragma once
// The house windows of the printer-driver road opened as the program opens them:
// the main window, its print menu's "Print House Only", the house size picker's
// button of the size; `reprint` acts on the reprint dialog while it is shown.
#include "DriverWindowBase.h"
#include "core/frmReprint45ocx.h"

void register_labels_frmHouse45ocx();
void register_labels_frmHouseSmallocx();

struct DriverHouseFixture : DriverWindowBase<frmReprint45ocx> {
    static void registerHouses()
    {
        register_labels_frmHouse45ocx();
        register_labels_frmHouseSmallocx();
    }
    explicit DriverHouseFixture(const QString& staff = "Admin")
        : DriverWindowBase("frmHouse45ocx", {}, registerHouses, staff)
    {
    }

    // Main window, print menu, "Print House Only", the size's button ("cmdHouse45").
    QWidget* open(const QString& window = "frmHouse45ocx", const char* sizeButton = "cmdHouse45")
    {
        windowName = window;
        path = {{"frmPrintmenu", "cmdHouseonly"}, {"frmSelhouse", sizeButton}};
        return DriverWindowBase::open();
    }

    // A house as a user enters it; the forwarder goes in as the picker would put it.
    void house(const QString& com, const QString& hawb, const QString& total, const QString& hdest,
               const QString& depa, const QString& qty, bool printTotal = true)
    {
        box("txtCom_name")->setText(com);
        type("Txthawbno", hawb);
        key("Txthawbno", Qt::Key_Tab);
        box("txtHtpcs")->setText(total);
        check("chkHTOTALP")->setChecked(printTotal);
        type("Txthdest", hdest);
        key("Txthdest", Qt::Key_Tab);
        type("txtDepa", depa);
        key("txtDepa", Qt::Key_Tab);
        box("txtPQty")->setText(qty);
    }
    int rows(const QString& table) const { return inst.scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // A column of the newest row of a history table.
    QVariant newest(const QString& table, const QString& column) const
    {
        return inst.scalar("SELECT " + column + " FROM " + table + " ORDER BY rowid DESC LIMIT 1");
    }
};
