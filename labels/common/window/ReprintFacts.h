#pragma once
// What a label window tells the reprint dialogs of its boxes and how it shows a
// counter reset, for the master windows' and the 4"x5" house windows' controls
// alike (they hold the boxes under the same names).
#include "core/ReprintCaller.h"
#include "core/Values.h"

#include <QCheckBox>
#include <QLineEdit>

namespace entry {

namespace detail {
inline QString textOf(const QLineEdit* box) { return box ? box->text() : QString(); }
inline bool ticked(const QCheckBox* box) { return box && box->isChecked(); }
}  // namespace detail

template <class Controls>
reprint::CallerFacts MasterReprintFacts(const Controls& c)
{
    reprint::CallerFacts f;
    f.startFrom = detail::textOf(c.txtStartFrom);
    f.waybill = detail::textOf(c.txtAWBNO);
    f.totalPieces = detail::textOf(c.txtTotalPCS);
    f.extraPieces = detail::textOf(c.txtExtra);
    f.totalTicked = detail::ticked(c.chkTotalP);
    return f;
}

// `window` is the window the boxes stand in.
template <class Controls>
reprint::CallerFacts HouseReprintFacts(const Controls& c, const QWidget* window)
{
    reprint::CallerFacts f;
    f.startFrom = detail::textOf(c.txtStartFrom);
    f.housePieces = detail::textOf(c.txtHtpcs);
    f.houseExtra = detail::textOf(c.Txthextra);
    f.houseExtraShown = c.Txthextra && c.Txthextra->isVisibleTo(window);
    f.houseTotalTicked = detail::ticked(c.chkHTOTALP);
    f.comName = detail::textOf(c.txtCom_name);
    f.hawb = detail::textOf(c.Txthawbno);
    f.hdest = detail::textOf(c.txtHdest);
    return f;
}

// A counter reset: the next piece number shows `next`.
template <class Controls>
void ShowCounterReset(Controls& c, qint32 next)
{
    if (c.txtStartFrom) c.txtStartFrom->setText(values::Str(qint64(next)));
}

// A house counter reset: the next piece number shows `next`, the quantity 1.
template <class Controls>
void ShowHouseCounterReset(Controls& c, qint32 next)
{
    ShowCounterReset(c, next);
    if (c.txtPQty) c.txtPQty->setText(QStringLiteral("1"));
}

}  // namespace entry
