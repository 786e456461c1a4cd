#pragma once
// The printer-driver label windows that share a behaviour, for the tests that check
// it over a table of them: the way from the main window's print menu to each, how
// its job of one waybill to HKG from piece 1 is typed, and which history row is its
// own. The program holds both windows' libraries and registers them at once.
#include "DriverFullFixture.h"
#include "DriverMasterFixture.h"

inline void registerDriverWindows()
{
    register_labels_frmFullocx();
    register_labels_frmMasterocx();
}

struct DriverWindow {
    const char* name;
    QList<DriverWindowFixture::Step> steps;
    // Types the window's job of `qty` labels of master 160-1234567-5.
    void (*fill)(DriverWindowFixture& f, const QString& qty);
    // The house of the window's history row; null for the master's own row.
    QVariant hawb;
};

// Row by row: frmFullocx, frmMasterocx.
inline const QList<DriverWindow>& driverWindows()
{
    static const QList<DriverWindow> windows{
        {"frmFullocx", {{"frmPrintmenu", "cmdMasterhouse"}},
         [](DriverWindowFixture& f, const QString& qty) { fillFullJob(f, "A1", qty); }, QString("A1")},
        {"frmMasterocx", {{"frmPrintmenu", "cmdMasteronly"}, {"frmSelMaster", "cmdMaster45"}},
         [](DriverWindowFixture& f, const QString& qty) {
             f.typeMawb("160", "1234567", "5");
             typeMasterEntry(f, "HKG", "20", qty);
         },
         QVariant()},
    };
    return windows;
}

// A column of the window's own row of the waybill in `table`.
inline QVariant recorded(const DriverWindowFixture& f, const DriverWindow& w, const QString& table, const QString& column)
{
    const QString select = "SELECT " + column + " FROM " + table + " WHERE MAWB = '16012345675' AND ";
    if (w.hawb.isNull()) return f.inst.scalar(select + "(HAWB IS NULL OR HAWB = '') ORDER BY rowid");
    return f.inst.scalar(select + "HAWB = ? ORDER BY rowid", {w.hawb});
}
