#pragma once
// Small label windows that serve the reprint dialogs in tests, with the controls
// and members a real label window offers them, and a modal runner that acts on
// the dialog as a user would.
#include "core/ReprintCaller.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QWidget>
#include <functional>

// A window with the named boxes; every box is a QLineEdit, every check box a QCheckBox.
class BoxWindow : public QWidget {
public:
    BoxWindow(const QString& name, const QStringList& boxes, const QStringList& checks = {})
    {
        setObjectName(name);
        for (const QString& b : boxes) (new QLineEdit(this))->setObjectName(b);
        for (const QString& c : checks) (new QCheckBox(this))->setObjectName(c);
    }
    QLineEdit* box(const QString& name) const { return findChild<QLineEdit*>(name); }
    QCheckBox* check(const QString& name) const { return findChild<QCheckBox*>(name); }
    void set(const QString& name, const QString& text) { box(name)->setText(text); }
    QString text(const QString& name) const { return box(name)->text(); }
};

// frmMaster, frmFull, ...: the counter boxes of a master window; the printer-driver
// ones also take an accepted range.
class MasterCaller : public BoxWindow, public MasterReprintReceiver, public ReprintCallerWindow {
public:
    explicit MasterCaller(const QString& name)
        : BoxWindow(name, {"txtTotalPCS", "txtExtra", "txtAWBNO", "txtStartFrom"}, {"chkTotalP"}) {}
    void TakeReprintRange(qint32 f, qint32 q) override { ranges << qMakePair(f, q); }
    reprint::CallerFacts reprintFacts() const override
    {
        reprint::CallerFacts f;
        f.startFrom = text("txtStartFrom");
        f.waybill = text("txtAWBNO");
        f.totalPieces = text("txtTotalPCS");
        f.extraPieces = text("txtExtra");
        f.totalTicked = check("chkTotalP")->isChecked();
        return f;
    }
    void counterReset(qint32 next) override { set("txtStartFrom", QString::number(next)); }
    QList<QPair<qint32, qint32>> ranges;
};

inline const QStringList HouseBoxes = {"txtStartFrom", "txtPQty", "txtHtpcs", "Txthextra",
                                       "txtCom_name", "Txthawbno", "txtHdest", "txtDepa"};

// The boxes of a 4"x5" house window as it tells them to the reprint dialogs.
class HouseCaller : public BoxWindow {
public:
    HouseCaller(const QString& name) : BoxWindow(name, HouseBoxes, {"chkHTOTALP"}) {}
    reprint::CallerFacts houseFacts() const
    {
        reprint::CallerFacts f;
        f.startFrom = text("txtStartFrom");
        f.housePieces = text("txtHtpcs");
        f.houseExtra = text("Txthextra");
        f.houseExtraShown = box("Txthextra")->isVisibleTo(this);
        f.houseTotalTicked = check("chkHTOTALP")->isChecked();
        f.comName = text("txtCom_name");
        f.hawb = text("Txthawbno");
        f.hdest = text("txtHdest");
        return f;
    }
    void showReset(qint32 next)
    {
        set("txtStartFrom", QString::number(next));
        set("txtPQty", "1");
    }
};

// frmHouse45, frmHouse45Grid: print through RePrint (recorded here; one call may
// be made to fail).
class HousePrinterCaller : public HouseCaller, public HouseReprintPrinter {
public:
    explicit HousePrinterCaller(const QString& name) : HouseCaller(name) {}
    reprint::CallerFacts reprintFacts() const override { return houseFacts(); }
    void counterReset(qint32 next) override { showReset(next); }
    bool RePrint(qint32 f, qint32 q) override
    {
        calls << qMakePair(f, q);
        return calls.size() != failAtCall;
    }
    QList<QPair<qint32, qint32>> calls;
    int failAtCall = 0;  // the call (from 1) that sends nothing
};

// frmHouse45ocx, frmHouse45ocxGrid: take the range in their members.
class HouseDrawerCaller : public HouseCaller, public HouseReprintDrawer {
public:
    explicit HouseDrawerCaller(const QString& name) : HouseCaller(name) {}
    reprint::CallerFacts reprintFacts() const override { return houseFacts(); }
    void counterReset(qint32 next) override { showReset(next); }
};

// Replaces the modal show: shows the dialog, runs `act` on it (the user's part),
// and returns. `shows` counts the modal shows.
class ModalScript {
public:
    ModalScript()
    {
        previous = ui::setModalRunner([this](QDialog* d) {
            ++shows;
            d->show();
            if (act) act(d);
            return d->result();
        });
    }
    ~ModalScript() { ui::setModalRunner(previous); }
    std::function<void(QDialog*)> act;
    int shows = 0;

private:
    ui::ModalRunner previous;
};
