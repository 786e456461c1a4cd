#pragma once
// A master-only window opened by name on a throw-away installation set up for
// printer-language jobs (TEC row writing the spool file), with a scripted
// prompter; the window is unloaded before the databases go. The reprint dialog is
// answered through `reprint`, which gets the dialog while it is shown.
#include "MasterDialogs.h"
#include "ScriptedPrompter.h"
#include "TecStream.h"
#include "core/FrmMsgbox.h"
#include "core/FrmReprint.h"
#include "core/Frmsel_for.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmSelLpt.h"
#include "labels/common/window/MasterOnlyWindow.h"
#include "labels/common/engine/PrintJob.h"
#include "SignedIn.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

void register_labels_frmMaster();
void register_labels_frmMaster165();

struct MasterFixture : RoadHolder, MasterDialogs {
    ScriptedPrompter prompt;
    MasterOnlyWindow* w = nullptr;
    QString name;

    MasterFixture()
    {
        static bool registered = false;
        if (!registered) {
            register_labels_frmMaster();
            register_labels_frmMaster165();
        }
        registered = true;
        signIn();
        road.setTec("temp.tmp");
    }
    ~MasterFixture()
    {
        if (!name.isEmpty()) windows::unload(name);
        windows::unload("FrmReprint");
    }

    MasterOnlyWindow* open(const QString& windowName = "frmMaster")
    {
        name = windowName;
        w = static_cast<MasterOnlyWindow*>(windows::show(windowName));
        return w;
    }
    template <typename T = QLineEdit>
    T* c(const char* objectName) const { return w->findChild<T*>(objectName); }

    // Types a waybill into its parts as the user would, leaving each part.
    void typeMawb(const QString& prefix, const QString& serial)
    {
        c("txtAWBNO1")->setText(prefix);
        bool cancel = false;
        w->validateAwbPrefix(cancel);
        c("txtAWBNO2")->setText(serial.left(4));
        c("txtAWBNO4")->setText(serial.mid(4));
    }
    void entry(const QString& dest, const QString& total, const QString& qty, bool printTotal = true)
    {
        c("txtDEST")->setText(dest);
        c("txtTotalPCS")->setText(total);
        c("txtPQty")->setText(qty);
        c<QCheckBox>("chkTotalP")->setChecked(printTotal);
    }
    void print() { c<QPushButton>("cmdPrint")->click(); }
    // PRINT with Reprint chosen, "has been printed!!" answered Yes and the reprint
    // dialog acted on by `dialog` while it is shown.
    void reprintThrough(std::function<void(FrmReprint*)> dialog)
    {
        reprint = std::move(dialog);
        c<QRadioButton>("OptReprint")->click();
        prompt.expect("has been printed!!", ui::Answer::Yes);
        print();
    }
    // The spool file's label, checked by the printer stand-in.
    tec::Stream stream() const { return tec::parse(road.spool()); }
    QVariant history(const QString& column, const QString& mawb) const
    {
        return road.installation.scalar(
            "SELECT " + column + " FROM PRINTREC WHERE MAWB = ? AND (HAWB IS NULL OR HAWB = '') ORDER BY rowid",
            {mawb});
    }
    // A printed waybill: 160 1234 5675, HKG, total 20, `qty` labels.
    void printedOnce(const QString& qty)
    {
        typeMawb("160", "1234567");
        entry("HKG", "20", qty);
        print();
    }
};
