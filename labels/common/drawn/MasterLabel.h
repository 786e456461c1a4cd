#pragma once
// The 4"x5" master label of the printer-driver road: the airline title fitted to its
// length (or two blanks in its place), the master barcode of the piece with its
// readable line, the waybill, destination and total pieces, and four bars.
#include "LabelLayout.h"

#include <QList>
#include <QString>

namespace drawn {

// A piece number as the label writes it: four digits with leading zeros.
QString PieceText(qint64 piece);

// The title's size and top by its length: up to 10 characters 35 pt at 7 mm, up to
// 15 23 pt at 14, up to 20 16 pt at 16, up to 25 14 pt at 17, longer 10 pt at 18.
const QList<FitBand>& MasterTitleBands();

LabelLayout MasterLabel45();

// What one run of master labels prints, as the window held it when the run began.
struct MasterLabelEntry {
    QString mawb;           // the 11-digit waybill
    QString title;          // the airline name, untrimmed (its length fits the title)
    bool titleOn = false;   // the airline-title switch of the master family
    QString dest;           // untrimmed, as typed
    QString total;          // total pieces, untrimmed
    QString extra;          // extra pieces, untrimmed
    bool extraShown = true;
    bool totalOn = false;   // the "Print" box beside the total
};

// Pieces as a label prints them, from the texts of a total box and its extra box:
// with the extra box shown, total "+" extra when both hold text, else whichever
// does, else "0"; with it hidden the total, else "0".
QString PiecesText(const QString& total, const QString& extra, bool extraShown);
QString MasterTotalText(const MasterLabelEntry& entry);

// The values of `count` labels numbered from `first`.
QList<LabelValues> MasterLabelRun(const MasterLabelEntry& entry, qint64 first, qint64 count);

}  // namespace drawn
