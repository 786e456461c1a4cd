/*
 * Lays out a table of drives with the space required, free and still needed, and returns the
 * user's choice. Captions are set first, then columns are widened to fit their headings, rows are
 * made from hidden templates, and the drive column is fitted to its names. The frame, the buttons
 * and the window's height come after that, as they depend on the number of rows.
 * ShowDiskSpaceDialog clears basInstavo.DialogResult, shows the dialog and reads the answer that a
 * button left there.
 */
#include "frmDskSpace.h"

#include "Destination.h"
#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace instavo {

// Halves round up: 1536 bytes give 2 K and 512 give 1 K, but 500 give 0 K.
QString KilobytesText(double bytes) { return QString::number(std::llround(bytes / 1024.0)) + " K"; }

frmDskSpace::frmDskSpace() : InstallerDialog("frmDskSpace", 5355, 2550)
{
    lblNoSpace = placed<QLabel>(this, "lblNoSpace", 240, 180, 4875, 255);
    shpHeading = placed<QFrame>(this, "shpHeading", 240, 600, 4875, 300);
    shpHeading->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblDiskH = placed<QLabel>(this, "lblDiskH", 300, 645, 1035, 225);
    lblReqH = placed<QLabel>(this, "lblReqH", 1395, 645, 1215, 225);
    lblAvailH = placed<QLabel>(this, "lblAvailH", 2670, 645, 1215, 225);
    lblNeedH = placed<QLabel>(this, "lblNeedH", 3945, 645, 1110, 225);
    shpSpace = placed<QFrame>(this, "shpSpace", 240, 900, 4875, 300);
    shpSpace->setFrameStyle(QFrame::Box | QFrame::Plain);
    // These four labels are hidden below and give each row its column, size and alignment.
    lblDisk << placed<QLabel>(this, "lblDisk", 300, 960, 1035, 225);
    lblReq << placed<QLabel>(this, "lblReq", 1395, 960, 1215, 225);
    lblAvail << placed<QLabel>(this, "lblAvail", 2670, 960, 1215, 225);
    lblNeed << placed<QLabel>(this, "lblNeed", 3945, 960, 1110, 225);
    cmdChgDrv = placed<QPushButton>(this, "cmdChgDrv", 240, 1500, 1455, 375);
    cmdInstall = placed<QPushButton>(this, "cmdInstall", 1950, 1500, 1455, 375);
    cmdExit = placed<QPushButton>(this, "cmdExit", 3660, 1500, 1455, 375);
    cancelButton = cmdExit;

    ApplyDialogFont(this);
    setWindowTitle(basInstavo.SetupCaption);
    lblNoSpace->setText(LoadUiText(713));
    lblDiskH->setText(LoadUiText(709));
    lblReqH->setText(LoadUiText(712));
    lblAvailH->setText(LoadUiText(710));
    lblNeedH->setText(LoadUiText(711));
    cmdChgDrv->setText(LoadUiText(708));
    cmdChgDrv->setDefault(true);
    cmdInstall->setText(LoadUiText(707));
    cmdExit->setText(LoadUiText(703));

    // The band, the frame of the rows, the window and its buttons grow by w; the
    // buttons share the growth as three equal parts.
    auto widen = [this](int w) {
        // Whole-number division may leave a pixel or two over: with w = 10 each button gains 3,
        // the second moves by 3 and the third by 6, so the last one ends 9 further right.
        for (QFrame* f : {shpHeading, shpSpace}) f->resize(f->width() + w, f->height());
        setFixedWidth(width() + w);
        cmdChgDrv->resize(cmdChgDrv->width() + w / 3, cmdChgDrv->height());
        cmdInstall->setGeometry(cmdInstall->x() + w / 3, cmdInstall->y(), cmdInstall->width() + w / 3,
                                cmdInstall->height());
        cmdExit->setGeometry(cmdExit->x() + 2 * w / 3, cmdExit->y(), cmdExit->width() + w / 3, cmdExit->height());
    };
    // A heading wider than its column, in the font in use, widens its column; the
    // columns right of it move.
    {
        int shift = 0;
        const QList<QPair<QLabel*, QLabel*>> columns{{lblReqH, lblReq[0]}, {lblAvailH, lblAvail[0]}, {lblNeedH, lblNeed[0]}};
        for (const auto& [heading, column] : columns) {
            // shift holds what the columns to the left have gained; this column's own gain is
            // added only after it has moved.
            heading->move(heading->x() + shift, heading->y());
            column->move(column->x() + shift, column->y());
            // Measured after the font and the text are set; a heading that fits gives 0, so no
            // column shrinks.
            const int more = std::max(0, heading->sizeHint().width() - heading->width());
            heading->resize(heading->width() + more, heading->height());
            column->resize(column->width() + more, column->height());
            shift += more;
        }
        if (shift > 0) widen(shift);
    }

    // The rows: copies of the invisible templates, one row height apart.
    const int rowHeight = int(1.6 * lblDisk[0]->height());
    for (QList<QLabel*>* column : {&lblDisk, &lblReq, &lblAvail, &lblNeed}) {
        column->first()->hide();
        if (column != &lblDisk) column->first()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int i = 1; i <= int(spaceTallies.DriveSpaceTable.size()); ++i) {
        const DriveSpace& d = DriveSpaceAt(i);
        QString root = DriveRootAt(i);
        if (root != "/") RemoveTrailingSlash(root);  // the root of all stays "/"
        // Tested before subtracting, so ample space gives 0 and not a negative figure: 5000 K
        // required with 3000 K free needs 2000 K.
        const double needed = d.FreeBytes < d.RequiredBytes ? double(d.RequiredBytes) - double(d.FreeBytes) : 0.0;
        const QStringList texts{root, KilobytesText(d.RequiredBytes), KilobytesText(d.FreeBytes), KilobytesText(needed)};
        int c = 0;
        for (QList<QLabel*>* column : {&lblDisk, &lblReq, &lblAvail, &lblNeed}) {
            QLabel* t = column->first();
            auto* row = new QLabel(texts[c++], this);
            row->setObjectName(t->objectName() + QString::number(i));
            row->setAlignment(t->alignment());
            // Row 1 lies on the template itself; with templates 15 pixels high, each further row
            // is 24 lower.
            row->setGeometry(t->geometry().translated(0, (i - 1) * rowHeight));
            row->show();
            *column << row;
        }
    }
    // The drive column grows to its widest name; what lies right of it moves.
    int widest = lblDisk[0]->width();
    // Starts at 1 because the template carries no text.
    for (int i = 1; i < lblDisk.size(); ++i) widest = std::max(widest, lblDisk[i]->sizeHint().width());
    const int w = widest - lblDisk[0]->width();
    if (w > 0) {
        for (QLabel* l : lblDisk) l->resize(widest, l->height());
        for (QList<QLabel*>* column : {&lblReq, &lblAvail, &lblNeed})
            for (QLabel* l : *column) l->move(l->x() + w, l->y());
        for (QLabel* h : {lblReqH, lblAvailH, lblNeedH}) h->move(h->x() + w, h->y());
        widen(w);
    }
    const int rows = int(lblDisk.size()) - 1;
    // An empty table still gets a frame one row high.
    shpSpace->resize(shpSpace->width(), std::max(1, rows) * rowHeight);
    // QRect's bottom() is the last pixel row inside, hence the + 1: a frame at 60 and 24 high
    // gives 83, and buttons 25 high start at 109.
    const int buttonTop = shpSpace->geometry().bottom() + 1 + cmdInstall->height();
    for (QPushButton* b : {cmdChgDrv, cmdInstall, cmdExit}) b->move(b->x(), buttonTop);
    setFixedHeight(int(buttonTop + 2.5 * cmdInstall->height()));
    DrawEtchedLine(this, 100, twips(buttonTop - cmdInstall->height() / 2), twips(width()) - 200);
    CenterDialog(this);

    connect(cmdInstall, &QPushButton::clicked, this, [this] {
        // Both answers close the dialog by accept(), so they differ only in DialogResult.
        basInstavo.DialogResult = IDOK;
        accept();
    });
    connect(cmdChgDrv, &QPushButton::clicked, this, [this] {
        basInstavo.DialogResult = IDCANCEL;
        accept();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { end.run(this, [this] { EndInstall(EndUserQuit, this); }); });
}

int ShowDiskSpaceDialog()
{
    // Cleared so that a result left by an earlier dialog is not taken for an answer.
    basInstavo.DialogResult = 0;
    frmDskSpace dialog;
    dialog.showModal();
    return basInstavo.DialogResult;
}

}  // namespace instavo
