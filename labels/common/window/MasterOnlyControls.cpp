#include "MasterOnlyControls.h"

#include "core/Values.h"
#include "labels/common/window/MasterEntry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

namespace entry {

namespace {

void readBox(const QLineEdit* box, QString& out)
{
    if (box) out = box->text();
}

void readTicked(const QAbstractButton* box, bool& out)
{
    if (box) out = box->isChecked();
}

}  // namespace

master::Entry MasterOnlyControls::readEntry(const QWidget* window) const
{
    master::Entry e;
    readBox(txtAWBNO, e.mawb);
    readBox(txtTitle, e.title);
    readTicked(chkTitlep, e.titleOn);
    readBox(txtCom_name, e.comName);
    readBox(txtDEST, e.dest);
    readBox(txtTotalPCS, e.total);
    readBox(txtExtra, e.extra);
    if (txtExtra) e.extraShown = txtExtra->isVisibleTo(window);
    readTicked(chkTotalP, e.totalOn);
    readBox(txtStartFrom, e.startFrom);
    readBox(txtPQty, e.qty);
    return e;
}

void MasterOnlyControls::attachCounts(const QWidget* window, bool tabToo) const
{
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = tabToo;
        r.arrowsMove = true;
        r.onMoveOn = [total = txtTotalPCS, qty = txtPQty] { qty->setText(total->text()); };
        Attach(txtTotalPCS, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        r.tabRunsMoveOn = tabToo;
        r.onMoveOn = [window, total = txtTotalPCS, extra = txtExtra, qty = txtPQty] {
            if (extra->isVisibleTo(window))
                qty->setText(values::Str(qint64(values::ValInt("0" + total->text())) +
                                         values::ValInt("0" + extra->text())));
        };
        Attach(txtExtra, r);
    }
    {
        FieldRules r;
        r.keys = KeyRule::DigitBox;
        Attach(txtPQty, r);
    }
}

}  // namespace entry
