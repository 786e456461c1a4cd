#include "MasterHouseWindow.h"

#include "labels/common/families/Lookups.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/families/MasterHousePrint.h"
#include "labels/common/families/MasterHouseSheet.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseSheetView.h"
#include "labels/common/window/WaybillBoxes.h"
#include "core/FormEntry.h"
#include "core/TwipsLayout.h"
#include "core/frmMDImain.h"
#include "core/RunLookups.h"
#include "platform/sheet/Sheet.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

MasterHouseWindow::MasterHouseWindow(const Design& d, QWidget* parent)
    : LabelWindow(QString::fromLatin1(d.name), StampPress | StampMove | StampRelease | StampKeys, parent), design(d)
{
    setClosing(d.closing);
    setWindowTitle(QString::fromLatin1(d.caption));
    makeControls(this, designed());
    setFirstBox(txtAWBNO1);
    mawb = new entry::MawbBoxes(this, [this] { return firstActivation()->pending(); });
}

MasterHouseWindow::~MasterHouseWindow() = default;

const layouttable::Layout& MasterHouseWindow::designed() const { return masterhouse::LayoutOf(design.member); }

masterhouse::Entry MasterHouseWindow::labelEntry() const { return readEntry(); }

void MasterHouseWindow::composeNumbers()
{
    Txthawbno->setText(Txthawbno1->text() + Txthawbno2->text());
    mawb->join();
}

bool MasterHouseWindow::Ch_house() { return entry::ShowProblem(this, masterhouse::CheckHouse(labelEntry())); }

// ---- leave-field checks -----------------------------------------------------------

void MasterHouseWindow::validateAwbPrefix(bool&) { mawb->leavePrefix(); }

void MasterHouseWindow::validateAwbSerial2(bool&) { mawb->leaveSerial(); }

void MasterHouseWindow::validateDest(bool& cancel, bool* adding) { cancel = leaveDest(windowName(), adding); }

void MasterHouseWindow::validateHdest(bool& cancel) { cancel = leaveHdest(windowName()); }

void MasterHouseWindow::validateDepa(bool& cancel) { cancel = leaveDepa(windowName()); }

// ---- loading and closing ------------------------------------------------------------

void MasterHouseWindow::loadChoosingPrint(int leftTwips)
{
    SetTwipsGeometry(this, leftTwips, 0, designed().width, designed().height);
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    InitalControlValues();
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    frmMDImain::EnablePrintCommand(false);
}

void MasterHouseWindow::restoreRemembered()
{
    const QStringList set = remembered().restore();
    if (set.contains("txtAWBNO")) mawb->restoreWhole(txtAWBNO->text());
}

void MasterHouseWindow::applySettings(bool databaseLinking)
{
    if (const std::optional<labels::LabelSettings> st = labels::ReadLabelSettings()) {
        if (databaseLinking) chkDbLink->setChecked(st->databaseLinking);
        Txthawbno1->setText(st->hawbPrefix);
    }
    Txthawbno2->setMaxLength(qMax(1, 15 - int(Txthawbno1->text().size())));
}

void MasterHouseWindow::saveOnClose()
{
    if (design.savesTitleSwitch)
        SavePrintCheck(windowName(), "chkTitlep", chkTitlep->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- the sheet run ------------------------------------------------------------------

bool MasterHouseWindow::runSheet(const QString& fileName, const masterhouse::PrintRequest& asked, QWidget* quantityBox)
{
    masterhouse::PrintRequest request = asked;
    // Each row is made into the entry the boxes would hold, checked and printed
    // from it; the boxes show it as the run goes and when it ends.
    entry::MasterHouseSheetView view(*this, *mawb);
    try {
        const sheet::Table table = masterhouse::OpenSheet(fileName, request.member);
        RunLookups lookups;
        request.runPort = runPort();
        masterhouse::SheetRows rows(table, {shown(txtExtra), shown(Txthextra), txtGross->isEnabled()}, view.waybill,
                                    request, view.hooks(this, windowName(), quantityBox));
        view.run(rows, request, this, talk());
        return rows.endedOnStructure();
    } catch (const sheet::Error& ex) {
        ui::MsgBox(ex.description());
    } catch (const std::exception& ex) {
        ui::MsgBox(QString::fromUtf8(ex.what()));
    }
    return true;
}
