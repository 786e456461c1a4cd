#pragma once
// Any master-with-house window of the printer-language road opened by name, for the
// tests that check one behaviour over a table of these windows; the program holds
// every window's library and registers them all at once, with a sixth window made of
// a design row alone.
#include "MasterHouse165Fixture.h"
#include "SixthWindow.h"

#include <QWidget>

void register_labels_frmFull();
void register_labels_frmFull165();
void register_labels_frmTlFull();
void register_labels_frmFull43();

inline void registerMasterHouseWindows()
{
    register_labels_frmFull();
    register_labels_frmFull165();
    register_labels_frmTlFull();
    register_labels_frmFull43();
    register_frmFullSixth();
}

struct LanguageWindowFixture : MasterHouse165Fixture<QWidget> {
    explicit LanguageWindowFixture(const QString& name) : MasterHouse165Fixture(name, registerMasterHouseWindows) {}

    // The shared job; on the 4"x3" window with the house total printed too.
    void fillJob(const QString& hawb = "A1", const QString& qty = "5")
    {
        MasterHouse165Fixture::fillJob(hawb, qty);
        if (windowName == "frmFull43") check("chkHTOTALP")->setChecked(true);
    }
};
