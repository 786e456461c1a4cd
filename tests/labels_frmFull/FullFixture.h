#pragma once
// The 4"x5" master-with-house window on the shared window fixture; the other modal
// dialogs it opens are answered through `dialog`.
#include "MasterHouseWindowFixture.h"
#include "labels/language/frmFull/frmFull.h"

#include <QDialog>
#include <QRadioButton>
#include <functional>

void register_labels_frmFull();

struct FullFixture : MasterHouseWindowFixture<frmFull> {
    // Acts on the other modal dialogs the window opens (reprint, file chooser);
    // the sent notice and the port picker go to the road fixture.
    std::function<void(QDialog*)> dialog;
    QStringList dialogs;

    explicit FullFixture(bool emptySettings = false) : MasterHouseWindowFixture("frmFull", register_labels_frmFull)
    {
        if (emptySettings) inst.exec("DELETE FROM tbl_Setting");
        auto roads = std::make_shared<ui::ModalRunner>();
        *roads = ui::setModalRunner([this, roads](QDialog* d) {
            const QString name = d->metaObject()->className();
            if (name == "FrmMsgbox" || name == "frmSelLpt") return (*roads)(d);
            dialogs << name;
            if (!dialog) {
                QTest::qFail(qPrintable("unexpected dialog " + name), __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            dialog(d);
            return d->result();
        });
        runnerBack = [roads] { ui::setModalRunner(*roads); };
    }
    ~FullFixture()
    {
        windows::unload(windowName);
        windows::unload("FrmReprint");
        runnerBack();
    }
    std::function<void()> runnerBack;
};
