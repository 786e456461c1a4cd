#include "HouseBoxes.h"

#include "core/Activity.h"
#include "core/Public.h"
#include "labels/common/window/LabelWindow.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace entry {

namespace {

void readBox(const QLineEdit* box, QString& out)
{
    if (box) out = box->text();
}

void writeQuietly(QLineEdit* box, const QString& text)
{
    if (!box) return;
    const QSignalBlocker quiet(box);
    labelwindow::writeBox(box, text);
}

}  // namespace

house::HouseEntry HouseBoxes::read() const
{
    house::HouseEntry e;
    readBox(txtCom_name, e.comName);
    readBox(Txthawbno, e.hawb);
    readBox(txtHdest, e.hdest);
    readBox(txtDepa, e.depa);
    readBox(txtHtpcs, e.htpcs);
    readBox(Txthextra, e.hextra);
    if (Txthextra) e.hextraShown = Txthextra->isVisibleTo(window);
    if (chkHTOTALP) e.printTotal = chkHTOTALP->isChecked();
    readBox(txtGross, e.gross);
    e.grossShown = txtGross && (!grossWhileShown || !txtGross->isHidden());
    if (LblGrossKg) e.grossUnit = LblGrossKg->text();
    readBox(txtStartFrom, e.startFrom);
    readBox(txtPQty, e.pqty);
    return e;
}

void HouseBoxes::show(const house::SheetRowTaken& r) const
{
    const house::HouseEntry& e = r.entry;
    if (r.shown & house::ComBox) writeQuietly(txtCom_name, e.comName);
    if (r.shown & house::PrefixBox) writeQuietly(Txthawbno1, r.prefix);
    if (r.shown & house::HawbBox) writeQuietly(Txthawbno, e.hawb);
    if (r.shown & house::NumberBox) writeQuietly(Txthawbno2, r.number);
    if (r.shown & house::CodeBoxes) {
        writeQuietly(txtHdest, e.hdest);
        writeQuietly(txtDepa, e.depa);
    }
    if ((r.shown & house::PrintTotalBox) && chkHTOTALP) {
        const QSignalBlocker quiet(chkHTOTALP);
        chkHTOTALP->setChecked(e.printTotal);
    }
    if (r.shown & house::CountBoxes) {
        writeQuietly(txtHtpcs, e.htpcs);
        writeQuietly(Txthextra, e.hextra);
        writeQuietly(txtPQty, e.pqty);
    }
    if (r.shown & house::GrossBox) writeQuietly(txtGross, e.gross);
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
            Txthawbno->setText(house::WholeHawb(Txthawbno1->text(), Txthawbno2->text()));
            return BoxEvent::HawbLeft;
        }
        const auto reason = static_cast<const QFocusEvent*>(event)->reason();
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                           reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason;
        return moved ? BoxEvent::LeftMovingOn : BoxEvent::LeftAside;
    }
    default:
        return BoxEvent::Other;
    }
}

}  // namespace entry
