#pragma once
// One job of the house window on the printer-language output road, and the
// history rows it leaves: a print (the counting PRINTREC row, its back-up and its
// report row) or a reprint (a PRINTREC row marked printed and a report row).
#include "core/OutputRoad.h"

#include <QString>
#include <QStringList>

namespace house45job {

// Sends the finished commands of one job on the output the TEC row names: opens
// it (asking a serial printer until it answers or the user declines), sends, asks
// the serial printer once more, closes and hands the spool file on, then shows the
// sent notice. True only when every command went out and the hand-off was neither
// cancelled nor failed; every other end has shown its message and left nothing open.
bool SendJob(const QStringList& commands, const TecRow& tec);

// The values the history rows of a house job carry.
struct HouseHistory {
    double labelLength = 5.0;
    QString comName, hawb, hdest, depa;  // trimmed
    qint32 mtpcs = 0;
    qint32 screenTotal = 0, screenExtra = 0, screenQty = 0;
    qint32 printedTotal = 0;
    qint32 nextPiece = 1;
};
// Each writes its rows in one transaction; false after the message that nothing
// was recorded.
bool WriteHousePrint(const HouseHistory& h);
bool WriteHouseReprint(const HouseHistory& h);

}  // namespace house45job
