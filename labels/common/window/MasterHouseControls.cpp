/*
 * Fills the control pointers of a master-with-house window and carries values between those
 * controls and a masterhouse::Entry, so that checks and printing work on a copy. makeControls has
 * to run first, because it sets the pointers and the window that the other methods use. readEntry
 * and showEntry are two directions of one mapping, so a text or tick added to one belongs in the
 * other too. applySwitches works on ticks, visibility and positions, not on the entry's texts.
 */
#include "MasterHouseControls.h"

#include "core/Activity.h"
#include "core/Globals.h"
#include "core/Public.h"
#include "core/Values.h"
#include "labels/common/window/WaybillChecks.h"
#include "labels/common/families/MasterHouseFamily.h"
#include "labels/common/window/LabelWindow.h"
#include "labels/common/window/MasterEntry.h"
#include "labels/common/window/MasterHouseRules.h"
#include "labels/common/window/ReprintFacts.h"
#include "labels/common/window/TwipsTable.h"
#include "core/FormEntry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace entry {

void MasterHouseControls::makeControls(QWidget* window, const layouttable::Layout& layout)
{
    this->window = window;
    const labelwindow::BuiltLayout b = labelwindow::BuildLayout(window, layout);
    // W is deduced from the member, so a control is asked for as the class its member declares.
    // Just the name is written by hand, and it has to be the one the layout table gives.
    auto set = [&b]<class W>(W*& member, const char* name) { member = b.get<W>(name); };
    set(Frame1, "Frame1");
    set(Frame2, "Frame2");
    set(Frame3, "Frame3");
    set(LblTotalPCS, "LblTotalPCS");
    set(LblTotalPCSAdd, "LblTotalPCSAdd");
    set(LblHtpcs, "LblHtpcs");
    set(LblHtpcsAdd, "LblHtpcsAdd");
    set(LblGross, "LblGross");
    set(LblGrossKg, "LblGrossKg");
    set(txtTitle, "txtTitle");
    set(chkTitlep, "chkTitlep");
    set(txtAWBNO1, "txtAWBNO1");
    set(txtAWBNO2, "txtAWBNO2");
    set(txtAWBNO4, "txtAWBNO4");
    set(txtAWBNO3, "txtAWBNO3");
    set(txtCheckdigit, "txtCheckdigit");
    set(txtAWBNO, "txtAWBNO");
    set(txtDEST, "txtDEST");
    set(txtTotalPCS, "txtTotalPCS");
    set(txtExtra, "txtExtra");
    set(chkTotalP, "chkTotalP");
    set(txtCom_name, "txtCom_name");
    set(cmdSelect, "cmdSelect");
    set(chkCrossWeight, "chkCrossWeight");
    set(Txthawbno1, "Txthawbno1");
    set(Txthawbno2, "Txthawbno2");
    set(Txthawbno, "Txthawbno");
    set(txtHdest, "txtHdest");
    set(txtHtpcs, "txtHtpcs");
    set(Txthextra, "Txthextra");
    set(chkHTOTALP, "chkHTOTALP");
    set(txtDepa, "txtDepa");
    set(txtGross, "txtGross");
    set(txtStartFrom, "txtStartFrom");
    set(txtPQty, "txtPQty");
    set(chkDbLink, "chkDbLink");
    set(cmdAdd, "cmdAdd");
    set(cmdCancel, "cmdCancel");
    set(cmdDelete, "cmdDelete");
    set(gridHAWB, "gridHAWB");
    set(CmdNewPrint, "CmdNewPrint");
    set(cmdPrintNew, "cmdPrintNew");
    set(OptPrint, "OptPrint");
    set(OptReprint, "OptReprint");
    set(cmdExit, "cmdExit");
    set(cmdPrint, "cmdPrint");
    set(cmdReprint, "cmdReprint");
}

// Rows act one after another, so a later row for the same control works on what the earlier one
// left. A row whose name fits no branch is passed over. The controls are used here without a null
// test, so the layout has to hold those its rows act on.
void MasterHouseControls::applySwitches(const QList<PrintSwitch>& rows, const LayoutSwitches& table)
{
    using HouseExtra = LayoutSwitches::HouseExtra;
    using CrossWeight = LayoutSwitches::CrossWeight;
    // Gives the left edge in pixels for a Print box that stands alone. AtExtraBox takes the extra
    // box's own x, which a hidden widget keeps; another value, such as the default 3240, is
    // converted from twips.
    const auto alone = [](int twips, const QWidget* extra) {
        return twips == LayoutSwitches::AtExtraBox ? extra->x() : labelwindow::px(twips);
    };
    for (const PrintSwitch& sw : rows) {
        const bool on = sw.on;
        auto is = [&](const char* n) { return sw.controlName.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        // A row named "TxtHextra" counts under AnyCase but not under ExactSpelling. Under NotRead
        // the flag stays false and, as no later branch knows the name, the row has no effect.
        const bool houseExtraRow = table.houseExtra == HouseExtra::ExactSpelling
                                       ? sw.controlName == QLatin1String("txthExtra")
                                       : table.houseExtra == HouseExtra::AnyCase && is("txthExtra");
        if (houseExtraRow) {
            Txthextra->setVisible(on);
            LblHtpcsAdd->setVisible(on);
        } else if (is("chkTitlep")) {
            chkTitlep->setChecked(on);
        } else if (is("chkTotalP")) {
            if (table.ticksTotals) chkTotalP->setChecked(on);
            ApplyPiecesSwitch(on, LblTotalPCS, txtTotalPCS, LblTotalPCSAdd, txtExtra, chkTotalP,
                              alone(table.totalAlone, txtExtra));
        } else if (is("chkHTOTALP")) {
            if (table.ticksTotals) chkHTOTALP->setChecked(on);
            ApplyPiecesSwitch(on, LblHtpcs, txtHtpcs, LblHtpcsAdd, Txthextra, chkHTOTALP,
                              alone(table.houseAlone, Txthextra));
        } else if (is("chkCrossWeight")) {
            if (table.crossWeight == CrossWeight::TicksAndShowsRow) chkCrossWeight->setChecked(on);
            // Works in one direction: an off row unticks the box, an on row leaves the tick as it
            // was. Off followed by on therefore ends unticked.
            if (table.crossWeight == CrossWeight::ClearedWhenOff && !on) chkCrossWeight->setChecked(false);
            if (table.crossWeight == CrossWeight::ShowsRow || table.crossWeight == CrossWeight::TicksAndShowsRow)
                for (QWidget* w : {static_cast<QWidget*>(txtGross), static_cast<QWidget*>(LblGross),
                                   static_cast<QWidget*>(LblGrossKg)})
                    w->setVisible(on);
        }
    }
}

// The template argument is written out so that the helper gets this object as its
// MasterHouseControls base. That base is protected, so the conversion compiles inside this member
// but not in unrelated code.
reprint::CallerFacts MasterHouseCaller::reprintFacts() const { return MasterReprintFacts<MasterHouseControls>(*this); }

void MasterHouseCaller::counterReset(qint32 next) { ShowCounterReset<MasterHouseControls>(*this, next); }

using labelwindow::readBox;
using labelwindow::readShown;
using labelwindow::readTicked;
using labelwindow::showBox;
using labelwindow::showTicked;

masterhouse::Entry MasterHouseControls::readEntry() const
{
    masterhouse::Entry e;
    readBox(txtAWBNO, e.mawb);
    readBox(txtTitle, e.title);
    readTicked(chkTitlep, e.titleOn);
    readBox(txtCom_name, e.comName);
    readBox(txtDEST, e.dest);
    readBox(txtTotalPCS, e.total);
    readBox(txtExtra, e.extra);
    readShown(txtExtra, window, e.extraShown);
    readTicked(chkTotalP, e.totalOn);
    readBox(txtStartFrom, e.startFrom);
    readBox(txtPQty, e.qty);
    readBox(Txthawbno, e.hawb);
    readBox(txtHdest, e.hdest);
    readBox(txtHtpcs, e.htpcs);
    readBox(Txthextra, e.hextra);
    readShown(Txthextra, window, e.hextraShown);
    readTicked(chkHTOTALP, e.htotalOn);
    readBox(txtDepa, e.depa);
    readBox(txtGross, e.gross);
    readShown(txtGross, window, e.grossShown);
    // The unit is the label's caption and not typed text; showEntry does not write it back.
    if (LblGrossKg) e.grossUnit = LblGrossKg->text();
    return e;
}

// The flags for shown boxes are read by readEntry but not applied here. With "ABC" in Txthawbno1,
// the house "ABC123" puts "123" into Txthawbno2, and "XYZ9" empties it. An empty prefix fits every
// house, so the whole number shows.
void MasterHouseControls::showEntry(const masterhouse::Entry& e)
{
    showBox(txtAWBNO, e.mawb);
    showBox(txtTitle, e.title);
    showTicked(chkTitlep, e.titleOn);
    showBox(txtCom_name, e.comName);
    showBox(txtDEST, e.dest);
    showBox(txtTotalPCS, e.total);
    showBox(txtExtra, e.extra);
    showTicked(chkTotalP, e.totalOn);
    showBox(txtStartFrom, e.startFrom);
    showBox(txtPQty, e.qty);
    showBox(Txthawbno, e.hawb);
    // Where the house is typed behind the installation's prefix, the typed part shows
    // the entry's house too: the two boxes read, and PRINT joins again, the house
    // the entry holds, never the one typed before. A house that lacks the prefix
    // cannot be shown behind it and leaves the typed part empty.
    if (Txthawbno1 && Txthawbno2)
        showBox(Txthawbno2, e.hawb.startsWith(Txthawbno1->text()) ? e.hawb.mid(Txthawbno1->text().size()) : QString());
    showBox(txtHdest, e.hdest);
    showBox(txtHtpcs, e.htpcs);
    showBox(Txthextra, e.hextra);
    showTicked(chkHTOTALP, e.htotalOn);
    showBox(txtDepa, e.depa);
    showBox(txtGross, e.gross);
}

// With a house total of 10, 4 printed labels give 6, 10 give 0 and 12 give 12. The empty text is
// kept apart from 0: it stands for a pair that never printed.
QString MasterHouseControls::reprintCount(const std::optional<qint64>& printed) const
{
    if (!printed) return QString();
    const qint64 house = masterhouse::HouseTotal(readEntry());
    return values::Str(house < *printed ? *printed : house - *printed);
}

bool MasterHouseControls::typedEntryPasses(masterhouse::Member member)
{
    if (DestinationMismatchCancelled(txtDEST->text(), txtHdest->text())) return false;
    MarkActivity();
    if (!PrePrintPasses(window, member, readEntry())) return false;
    if (!labelwindow::CheckMawbNumber(window, txtAWBNO->text())) {
        txtAWBNO1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    MarkActivity();
    // Comes after the last check, so a refusal leaves PRINT usable for another try. Nothing in
    // this class enables the button again; the caller has to do so when its run ends.
    CmdNewPrint->setEnabled(false);
    return true;
}

bool MasterHouseControls::leaveDest(const QString& windowName, bool* adding)
{
    const bool cancel = CheckCode(window, windowName, txtDEST, "DO YOU WANT TO ADD THIS DEST. ? ", adding);
    // Runs after the check and even when it cancels, so the house destination takes the text the
    // check leaves in the box, replacing one typed there earlier.
    txtHdest->setText(txtDEST->text());
    return cancel;
}

bool MasterHouseControls::leaveHdest(const QString& windowName)
{
    return CheckCode(window, windowName, txtHdest, "DO YOU WANT TO ADD THIS DEST. ? ");
}

bool MasterHouseControls::leaveDepa(const QString& windowName)
{
    return CheckCode(window, windowName, txtDepa, "DO YOU WANT TO ADD THIS DEPA. ? ");
}

}  // namespace entry
