#pragma once
// The modal dialogs of a master-only window's fixture on the printer-language
// road: the sent notice and the port picker go on to the road fixture's runner
// (OtherDialogs); the reprint dialog is counted and acted on by `reprint` while it
// is shown, the forwarder picker by `picker` (absent: the test fails), and any
// other dialog fails the test. A fixture lists this after the base that holds its
// road (RoadHolder), as OtherDialogs asks.
#include "OtherDialogs.h"
#include "RoadFixture.h"
#include "core/FrmReprint.h"
#include "core/Frmsel_for.h"

#include <QTest>
#include <functional>

// The road of a fixture as a base, so that the dialogs after it wrap its runner.
struct RoadHolder {
    RoadFixture road;
};

struct MasterDialogs : OtherDialogs {
    std::function<void(FrmReprint*)> reprint;
    std::function<void(Frmsel_for*)> picker;  // acts on the forwarder picker while it is shown
    int reprintShown = 0;

    MasterDialogs()
    {
        dialog = [this](QDialog* d) {
            if (auto* r = qobject_cast<FrmReprint*>(d)) {
                ++reprintShown;
                if (reprint) reprint(r);
            } else if (auto* names = qobject_cast<Frmsel_for*>(d)) {
                if (picker) picker(names);
                else QTest::qFail("unexpected forwarder picker", __FILE__, __LINE__);
            } else {
                QTest::qFail("unexpected dialog", __FILE__, __LINE__);
            }
        };
    }
};
