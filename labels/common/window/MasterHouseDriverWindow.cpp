#include "MasterHouseDriverWindow.h"

#include "core/TwipsLayout.h"
#include "core/frmMDImain.h"
#include "labels/common/window/MasterEntry.h"
#include "platform/ui/Ui.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QRadioButton>

MasterHouseDriverWindow::MasterHouseDriverWindow(const QString& windowName, bool waitForRun, QWidget* parent)
    : LabelWindow(windowName, StampPress | StampMove | StampRelease | StampKeys, parent)
{
    // The remembered values are saved by saveOnClose, which reports its own failure,
    // so the print menu and "Print Label" come back whatever happens to them.
    setClosing({true, false, true, waitForRun, " Save Control'Values is failse ", ui::Icon::None});
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void MasterHouseDriverWindow::load(int widthTwips, int heightTwips, const entry::PrintBoxPlaces& places)
{
    SetTwipsGeometry(this, 0, 0, widthTwips, heightTwips);
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    InitalControlValues();
    OptPrint->setChecked(true);
    txtStartFrom->setEnabled(false);
    // The switches the Screen Select page keeps for the master-with-house family.
    entry::ApplyMasterHouseFamilySwitches(this, places);
    frmMDImain::EnablePrintCommand(false);
}

masterhouse::Entry MasterHouseDriverWindow::entryNow() const { return readEntry(); }

bool MasterHouseDriverWindow::Ch_house()
{
    return entry::ShowProblem(this, masterhouse::CheckHouse(entryNow(), QStringLiteral("Txthawbno")));
}

void MasterHouseDriverWindow::TakeReprintRange(qint32 from, qint32 qty)
{
    intFrom = from;
    intPQty = qty;
}

void MasterHouseDriverWindow::closeEvent(QCloseEvent* e)
{
    // The window closes without the check of the box it leaves (a run in progress
    // keeps it open, and its checks with it).
    if (!running()) closing = true;
    LabelWindow::closeEvent(e);
}

void MasterHouseDriverWindow::showEvent(QShowEvent* e)
{
    closing = false;
    LabelWindow::showEvent(e);
}

void MasterHouseDriverWindow::saveOnClose()
{
    try {
        remembered().save();
    } catch (const std::exception& ex) {
        // The print menu and "Print Label" still come back: the user would otherwise
        // be left with no way to print.
        ui::MsgBox(QString::fromUtf8(ex.what()), ui::Buttons::Ok, ui::Icon::None, " Save Control'Values is failse ");
    }
}
