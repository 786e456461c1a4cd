/*
 * Runs the window that prints one master waybill with one house waybill: settings handed to the
 * shared base window, plus its own restoring, saving and PRINT. PRINT composes the numbers, checks
 * the entry, sends it through masterhouse::Print43 and saves the boxes when the result carries a
 * notice. Restoring and saving share the list built by rememberedBoxes and the rows stored under
 * WindowName, so a box missing from that list is neither restored nor written back.
 */
#include "frmFull43.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHousePrint.h"

#include "labels/common/window/MasterHouseRules.h"
#include "core/Activity.h"
#include "core/FormEntry.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Also the key of the stored values, so a new name would no longer find the values remembered
// under this one.
constexpr const char* WindowName = "frmFull43";

}  // namespace

// Closing only brings the print menu back: the values are remembered after each
// run. The layout switches are the 4"x5" window's; this window only reads them.
frmFull43::frmFull43(QWidget* parent)
    : MasterHouseWindow({.name = WindowName,
                         .caption = "Print Master with House 4\" x 3\" Label",
                         .member = masterhouse::Member::Full43,
                         .closing = {.once = false, .saveRemembered = false},
                         .savesTitleSwitch = false,
                         .switches = {.crossWeight = entry::LayoutSwitches::CrossWeight::NotRead},
                         .rules = {.serialDigitsOnly = false,
                                   .prefixStampsPress = true,
                                   .totalTakesWeightKeys = true,
                                   .houseNumberStampsKeys = false,
                                   .upperHouse = entry::MasterHouseRules::UpperHouse::OnChange,
                                   .houseCounts = entry::MasterHouseRules::HouseCounts::ExtraOnly,
                                   .titleSwitchRules = false,
                                   .houseSwitchStampsMouse = false,
                                   .grossWeightRule = false,
                                   .stampsFrame = false},
                         .databaseLinking = false,
                         .enterMovesOn = true},
                        parent)
{
    // Called in this constructor because virtual calls made while the base is still being
    // constructed would not reach overrides such as restoreValues and nextStart.
    open();
}

frmFull43::~frmFull43() = default;

// ---- opening -----------------------------------------------------------------------

namespace {

// The remembered boxes of the window, by their stored control names.
QList<QLineEdit*> rememberedBoxes(QWidget* w)
{
    QList<QLineEdit*> out;
    // Each name must match a line edit's object name exactly, case included: findChild gives null
    // otherwise, and byName reads every entry up to its match.
    for (const char* n : {"txtAWBNO", "txtCheckdigit", "txtDEST", "txtExtra", "txtPQty", "txtTitle", "txtTotalPCS",
                          "txtCom_name", "txtDepa", "txtGross", "Txthawbno1", "Txthawbno2", "txtHdest", "Txthextra",
                          "txtHtpcs"})
        out << w->findChild<QLineEdit*>(n);
    return out;
}

// Ignores case and gives null when nothing matches, which lets restoreValues try the boxes, then
// the check boxes, and skip a row that fits neither.
template <typename T>
T* byName(const QList<T*>& list, const QString& name)
{
    for (T* c : list)
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

}  // namespace

void frmFull43::restoreValues()
{
    const QList<StoredValue> rows = ReadFormEntries(WindowName);
    // The house prefix is handled in a pass of its own because the rows may come in any order, and
    // the typed part's limit must be set before its text, which setText cuts to that limit.
    for (const StoredValue& r : rows)
        if (r.controlName.compare("Txthawbno1", Qt::CaseInsensitive) == 0) {
            Txthawbno1->setText(r.value);
            // A prefix of 4 characters leaves 11 for the typed part; one of 15 or more still
            // leaves 1.
            Txthawbno2->setMaxLength(qMax(1, 15 - int(r.value.size())));
            break;
        }
    const QList<QLineEdit*> boxes = rememberedBoxes(this);
    const QList<QCheckBox*> checks{chkTotalP, chkHTOTALP};
    for (const StoredValue& r : rows) {
        if (r.controlName.compare("txtAWBNO", Qt::CaseInsensitive) == 0) {
            // The stored whole waybill is split into its typed parts, whatever its length.
            txtAWBNO->setText(r.value);
            // The fourth box takes the middle digits and the third the last one: 12345678901
            // becomes 123, 4567, 890 and 1. A shorter value leaves the later parts empty.
            const QString v = r.value.trimmed();
            txtAWBNO1->setText(v.mid(0, 3));
            txtAWBNO2->setText(v.mid(3, 4));
            txtAWBNO4->setText(v.mid(7, 3));
            txtAWBNO3->setText(v.mid(10, 1));
            // Set again after the parts, so that the box ends on the stored text even if filling
            // them changed it.
            txtAWBNO->setText(r.value);
        } else if (QLineEdit* b = byName(boxes, r.controlName)) {
            b->setText(r.value);
        } else if (QCheckBox* c = byName(checks, r.controlName)) {
            // Only a value read as 1 ticks the box; any other clears it.
            c->setChecked(values::ValInt(r.value) == 1);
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
        // A failed save ends here with a message and 0, so the print that came before it still
        // finishes normally.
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
        // Turned off only once the check has passed, so the early return needs no undoing; the
        // normal end and the catch each turn it back on.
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
