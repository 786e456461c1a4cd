/*
 * Copies house data between a window's boxes and plain entry values, and holds the small
 * behaviours that house windows share. Reading fills an entry from the boxes; a sheet row goes the
 * other way, limited to the boxes its flags name. Focus and mouse events are reduced to a few
 * outcomes, so the window itself decides what follows a leave. Layout switches and print results
 * are applied to the controls here too.
 */
#include "HouseBoxes.h"

#include "core/Activity.h"
#include "core/OutputRoad.h"
#include "core/Public.h"
#include "core/ReprintCaller.h"
#include "labels/common/window/LabelWindow.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace entry {

using labelwindow::readBox;
using labelwindow::readShown;
using labelwindow::readTicked;
using labelwindow::showBox;
using labelwindow::showTicked;

void ChainTabOrder(const QList<QWidget*>& order)
{
    // Starting at 1 pairs each box with the one before it, so a list of none or one sets nothing.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void MakeStatusLine(QLabel* status)
{
    status->setEnabled(false);
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
}

void AttachUpperCaseCode(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& t) {
        // Setting the text fires this handler again, but then the text already equals its upper
        // case, so it stops after one extra pass: "jfk" becomes "JFK", and the second pass only
        // places the caret.
        const QString up = t.toUpper();
        if (up != t) box->setText(up);
        box->setCursorPosition(int(box->text().size()));
    });
}

void ApplyHouseSwitches(const QList<PrintSwitch>& switches, const HouseSwitchBoxes& b,
                        const std::function<void(const PrintSwitch&)>& own)
{
    const auto is = [](const PrintSwitch& sw, const char* control) {
        return sw.controlName.compare(QLatin1String(control), Qt::CaseInsensitive) == 0;
    };
    for (const PrintSwitch& sw : switches) {
        if (is(sw, "TXTHEXTRA")) {
            b.Txthextra->setVisible(sw.on);
            b.plus->setVisible(sw.on);
            if (!sw.on) b.chkHTOTALP->move(labelwindow::px(b.printLeftOff), b.chkHTOTALP->y());
        } else if (is(sw, "CHKHTOTALP")) {
            // An off switch never hides the total here; without totalShownWhenOff it leaves the
            // caption and box as they were.
            if (sw.on || b.totalShownWhenOff) {
                if (b.totalCaption) b.totalCaption->setVisible(true);
                b.txtHtpcs->setVisible(true);
            }
            b.Txthextra->setVisible(sw.on);
            b.plus->setVisible(sw.on);
        } else if (own) {
            own(sw);
        }
    }
}

void ShowHouseResult(const labels::PrintResult& result, QWidget* window)
{
    for (const labels::Problem& p : result.problems) {
        if (!p.message.isEmpty()) ui::MsgBox(p.message, ui::Buttons::Ok, p.icon, p.title);
        // A problem without a message can still move the focus, and one without a box name leaves
        // it alone. With several problems, the last one whose box is found decides where the focus
        // ends.
        if (p.focus.isEmpty()) continue;
        if (QWidget* box = reprint::CallerControl(window, p.focus)) box->setFocus(Qt::OtherFocusReason);
    }
    if (result.notice) ShowFrmMsgbox(*result.notice);
}

house::HouseEntry HouseBoxes::read() const
{
    house::HouseEntry e;
    readBox(txtCom_name, e.comName);
    readBox(Txthawbno, e.hawb);
    readBox(txtHdest, e.hdest);
    readBox(txtDepa, e.depa);
    readBox(txtHtpcs, e.htpcs);
    readBox(Txthextra, e.hextra);
    readShown(Txthextra, window, e.hextraShown);
    readTicked(chkHTOTALP, e.printTotal);
    readBox(txtGross, e.gross);
    // isHidden is true only for a box hidden explicitly, so the weight still counts when the box
    // is merely not on screen because its window isn't.
    e.grossShown = txtGross && (!grossWhileShown || !txtGross->isHidden());
    if (LblGrossKg) e.grossUnit = LblGrossKg->text();
    readBox(txtStartFrom, e.startFrom);
    readBox(txtPQty, e.pqty);
    return e;
}

void HouseBoxes::show(const house::SheetRowTaken& r) const
{
    const house::HouseEntry& e = r.entry;
    if (r.shown & house::ComBox) showBox(txtCom_name, e.comName);
    if (r.shown & house::PrefixBox) showBox(Txthawbno1, r.prefix);
    if (r.shown & house::HawbBox) showBox(Txthawbno, e.hawb);
    if (r.shown & house::NumberBox) showBox(Txthawbno2, r.number);
    if (r.shown & house::CodeBoxes) {
        showBox(txtHdest, e.hdest);
        showBox(txtDepa, e.depa);
    }
    if (r.shown & house::PrintTotalBox) showTicked(chkHTOTALP, e.printTotal);
    if (r.shown & house::CountBoxes) {
        showBox(txtHtpcs, e.htpcs);
        showBox(Txthextra, e.hextra);
        showBox(txtPQty, e.pqty);
    }
    if (r.shown & house::GrossBox) showBox(txtGross, e.gross);
}

HouseBoxes::BoxEvent HouseBoxes::boxEvent(QLineEdit* box, const QEvent* event) const
{
    switch (event->type()) {
    case QEvent::FocusIn:
        SelectAllText(box);
        return BoxEvent::Done;
    case QEvent::MouseButtonRelease:
        if (box != Txthawbno2) MarkActivity();
        return BoxEvent::Done;
    case QEvent::FocusOut: {
        if (box == Txthawbno2) {
            // The join comes before the return, so a caller acting on HawbLeft already finds the
            // whole waybill in Txthawbno.
            Txthawbno->setText(house::WholeHawb(Txthawbno1->text(), Txthawbno2->text()));
            return BoxEvent::HawbLeft;
        }
        const auto reason = static_cast<const QFocusEvent*>(event)->reason();
        // Other reasons, such as a window change or a popup opening, count as LeftAside.
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                           reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
        return moved ? BoxEvent::LeftMovingOn : BoxEvent::LeftAside;
    }
    default:
        return BoxEvent::Other;
    }
}

void ShowPrintResult(const labels::PrintResult& r, labels::PrintRoutine routine, QWidget* window)
{
    labelwindow::ShowJobResult(r, labels::RoutineProfile(routine), window);
}

}  // namespace entry
