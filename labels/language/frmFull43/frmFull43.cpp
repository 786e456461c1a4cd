#include "frmFull43.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHouseRecord.h"

#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "core/Activity.h"
#include "core/TwipsLayout.h"
#include "core/FormEntry.h"
#include "core/Globals.h"
#include "core/OutputRoad.h"
#include "core/Public.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "labels/common/families/Lookups.h"
#include "labels/common/families/MasterChecks.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using values::IsBlank;
using values::Val;

namespace {

constexpr const char* WindowName = "frmFull43";

using labelwindow::px;

}  // namespace

frmFull43::frmFull43(QWidget* parent)
    // Closing only brings the print menu back: the values are remembered after each run.
    : MasterHouseWindow({WindowName, "Print Master with House 4\" x 3\" Label", masterhouse::Member::Full43,
                         {false, false, true, false, {}, ui::Icon::None}, false},
                        parent)
{
    setEnterMovesOn(true);
    build();

    // Opening: centred across the screen at the designed width, then sized.
    SetTwipsGeometry(this, qMax(0, (ScreenWidthTwips() - designed().width) / 2), 0, designed().width, designed().height);
    InitalControlValues();
    frmMDImain::EnablePrintCommand(false);
}

frmFull43::~frmFull43() = default;

void frmFull43::build()
{
    for (QLineEdit* code : {txtDEST, txtHdest, txtDepa}) entry::AttachCodeRule(code);
    // The typed house number is upper-cased as it is typed.
    connect(Txthawbno2, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString up = t.toUpper();
        if (up == t) return;
        Txthawbno2->setText(up);
        Txthawbno2->setCursorPosition(int(up.size()));
    });

    connect(CmdNewPrint, &QPushButton::clicked, this, [this] { CmdNewPrint_Click(); });
    entry::AttachReturnButton(cmdExit, WindowName);
    entry::AttachForwarderSelect(cmdSelect, txtCom_name, Txthawbno2);

    attachRules();
}

void frmFull43::attachRules()
{
    using entry::FieldRules;
    using entry::KeyRule;

    {
        FieldRules r;  // a mouse button pressed stamps activity, not one released
        r.keys = KeyRule::Digits;
        r.stampMouse = false;
        r.onLeave = [this](bool&) { mawb->leavePrefix(); };
        entry::Attach(txtAWBNO1, r);
        txtAWBNO1->installEventFilter(this);
    }
    {
        FieldRules r;  // every key is accepted here
        r.onLostFocus = [this] { mawb->leaveSerial(); };
        entry::Attach(txtAWBNO2, r);
    }
    {
        FieldRules r;
        r.stampKeys = false;
        r.stampMouse = false;
        r.onLeave = [this](bool&) { mawb->leaveSerial(); };
        entry::Attach(txtAWBNO4, r);
    }
    const QList<std::pair<QLineEdit*, const char*>> codes{{txtDEST, "DO YOU WANT TO ADD THIS DEST. ? "},
                                                          {txtHdest, "DO YOU WANT TO ADD THIS DEST. ? "},
                                                          {txtDepa, "DO YOU WANT TO ADD THIS DEPA. ? "}};
    for (const auto& [box, question] : codes) {
        FieldRules r;
        r.onLeave = [this, box = box, question = question](bool& cancel) {
            cancel = entry::CheckCode(this, WindowName, box, question);
            // The house destination follows the master destination.
            if (box == txtDEST) txtHdest->setText(txtDEST->text());
        };
        entry::Attach(box, r);
    }
    {
        FieldRules r;  // the weight's key rule; no mouse stamp
        r.keys = KeyRule::Gross;
        r.stampMouse = false;
        entry::Attach(txtTotalPCS, r);
    }
    {
        FieldRules r;  // the weight's key rule; moving on leaves the print quantity alone
        r.keys = KeyRule::Gross;
        entry::Attach(txtHtpcs, r);
    }
    for (QLineEdit* digits : {txtExtra, txtPQty}) {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        entry::Attach(digits, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = true;
        r.onMoveOn = [this] {
            if (shown(Txthextra)) entry::PresetQuantity(txtPQty, txtHtpcs, Txthextra);
        };
        entry::Attach(Txthextra, r);
    }
    {
        FieldRules r;
        r.onEnter = [this] {
            entry::ForwarderEnter(txtCom_name, cmdSelect);
            return true;
        };
        entry::Attach(txtCom_name, r);
    }
    {
        FieldRules r;
        r.stampKeys = false;
        r.stampMouse = false;
        r.onLostFocus = [this] { Txthawbno->setText(Txthawbno1->text() + Txthawbno2->text()); };
        entry::Attach(Txthawbno2, r);
    }
    entry::Attach(chkTotalP, FieldRules{});
    {
        FieldRules r;
        r.stampMouse = false;
        entry::Attach(chkHTOTALP, r);
    }
}

bool frmFull43::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtAWBNO1 && e->type() == QEvent::MouseButtonPress) MarkActivity();
    return QWidget::eventFilter(o, e);
}

// ---- opening -----------------------------------------------------------------------

namespace {

// The remembered boxes of the window, by their stored control names.
QList<QLineEdit*> rememberedBoxes(QWidget* w)
{
    QList<QLineEdit*> out;
    for (const char* n : {"txtAWBNO", "txtCheckdigit", "txtDEST", "txtExtra", "txtPQty", "txtTitle", "txtTotalPCS",
                          "txtCom_name", "txtDepa", "txtGross", "Txthawbno1", "Txthawbno2", "txtHdest", "Txthextra",
                          "txtHtpcs"})
        out << w->findChild<QLineEdit*>(n);
    return out;
}

template <typename T>
T* byName(const QList<T*>& list, const QString& name)
{
    for (T* c : list)
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

}  // namespace

void frmFull43::InitalControlValues()
{
    const QList<StoredValue> rows = ReadFormEntries(WindowName);
    for (const StoredValue& r : rows)
        if (r.controlName.compare("Txthawbno1", Qt::CaseInsensitive) == 0) {
            Txthawbno1->setText(r.value);
            Txthawbno2->setMaxLength(qMax(1, 15 - int(r.value.size())));
            break;
        }
    const QList<QLineEdit*> boxes = rememberedBoxes(this);
    const QList<QCheckBox*> checks{chkTotalP, chkHTOTALP};
    for (const StoredValue& r : rows) {
        if (r.controlName.compare("txtAWBNO", Qt::CaseInsensitive) == 0) {
            // The stored whole waybill is split into its typed parts, whatever its length.
            txtAWBNO->setText(r.value);
            const QString v = r.value.trimmed();
            txtAWBNO1->setText(v.mid(0, 3));
            txtAWBNO2->setText(v.mid(3, 4));
            txtAWBNO4->setText(v.mid(7, 3));
            txtAWBNO3->setText(v.mid(10, 1));
            txtAWBNO->setText(r.value);
        } else if (QLineEdit* b = byName(boxes, r.controlName)) {
            b->setText(r.value);
        } else if (QCheckBox* c = byName(checks, r.controlName)) {
            c->setChecked(values::ValInt(r.value) == 1);
        }
    }

    applySwitches();

    if (const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings()) Txthawbno1->setText(st->hawbPrefix);
    Txthawbno2->setMaxLength(qMax(1, 15 - int(Txthawbno1->text().size())));
}

void frmFull43::applySwitches()
{
    // The switches of the 4"x5" window; this window only reads them.
    for (const PrintSwitch& sw : ReadPrintChecks(PrintCheckFamily(WindowName))) {
        const QString& name = sw.controlName;
        const bool yes = sw.on;
        auto is = [&](const char* n) { return name.compare(n, Qt::CaseInsensitive) == 0; };
        if (is("chkTitlep")) {
            chkTitlep->setChecked(yes);
        } else if (is("chkTotalP")) {
            entry::ApplyPiecesSwitch(yes, LblTotalPCS, txtTotalPCS, LblTotalPCSAdd, txtExtra, chkTotalP, px(3240));
        } else if (is("chkHTOTALP")) {
            entry::ApplyPiecesSwitch(yes, LblHtpcs, txtHtpcs, LblHtpcsAdd, Txthextra, chkHTOTALP, px(3240));
        } else if (is("txthExtra")) {
            Txthextra->setVisible(yes);
            LblHtpcsAdd->setVisible(yes);
        }
    }
}

// ---- remembering and closing -----------------------------------------------------

int frmFull43::SaveControlValues()
{
    try {
        // Only the rows that exist are updated: the window never adds one.
        QList<QWidget*> controls;
        for (QLineEdit* b : rememberedBoxes(this)) controls << b;
        controls << chkTotalP << chkHTOTALP;
        UpdateStoredFormEntries(WindowName, controls);
        return 1;
    } catch (const std::exception&) {
        ui::MsgBox("Haven`t keep the printed record ! ", ui::Buttons::Ok, ui::Icon::Information, "PRINT 4'X3'LABEL");
        return 0;
    }
}

// ---- checks --------------------------------------------------------------------------

bool frmFull43::CheckPrintInput() { return entry::PrePrintPasses(this, masterhouse::Member::Full43, labelEntry()); }

// ---- PRINT ------------------------------------------------------------------------------

void frmFull43::CmdNewPrint_Click()
{
    try {
        composeNumbers();
        if (!CheckPrintInput()) return;
        MarkActivity();
        CmdNewPrint->setEnabled(false);
        // The idle time-out waits until the job's messages have been read.
        RunGuard run;
        const labels::PrintResult r = masterhouse::Print43(labelEntry(), talk());
        entry::ShowPrintResult(this, r);
        // The values are remembered only after a run that showed the sent notice.
        if (r.notice) SaveControlValues();
        CmdNewPrint->setEnabled(true);
    } catch (const std::exception& ex) {
        ui::MsgBox("Print failed : " + QString::fromUtf8(ex.what()), ui::Buttons::Ok, ui::Icon::Critical,
                   "Print Label Error");
        CmdNewPrint->setEnabled(true);
    }
}

// ---- registration ---------------------------------------------------------------------

void register_labels_frmFull43()
{
    windows::registerWindow(WindowName, [] { return new frmFull43; });
    windows::markChild(WindowName);
}
