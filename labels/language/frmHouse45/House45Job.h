#pragma once
// What the house window takes from the shared services: the printer settings row,
// the stored templates, the output road of one job, the sent notice, the history
// writers, the remembered values, the forwarder picker, the file chooser and the
// sheet reader. Kept in one place so the window's procedures read as the job they
// are.
#include "labels/common/House45Label.h"

#include <QString>
#include <QStringList>
#include <optional>

class frmHouse45;
class QWidget;

namespace house45job {

// The printer settings row TEC.
struct TecRow {
    QString printer;
    QString output;
    QString baud;
    bool checkCom = false;
    house45::IssueSettings issue;
};
std::optional<TecRow> ReadTec();

// The stored template of a column of TBLLBLFORMAT.
QString LabelTemplate(const QString& column);

// Sends the finished commands of one job on the output that TEC names: opens it
// (asking a serial printer until it answers or the user declines), sends, closes,
// and hands the spool file on. `sent` is false when nothing reached the output;
// `cancelled` when the parallel port choice was cancelled. Shows its own messages.
struct SendResult {
    bool sent = false;
    bool cancelled = false;
};
SendResult SendJob(const QStringList& commands, const TecRow& tec);

// The self-closing "DATA SEND TO " notice.
void ShowSentNotice(const QString& text);

// The history rows of a house print, of a counter reset and of a reprint; each
// call writes its rows in one transaction and throws when it rolled back.
struct HouseHistory {
    double labelLength = 5.0;
    QString comName, hawb, hdest, depa;  // trimmed
    qint32 mtpcs = 0;
    qint32 screenTotal = 0, screenExtra = 0, screenQty = 0;
    qint32 printedTotal = 0;
    qint32 nextPiece = 1;
};
void WriteHousePrint(const HouseHistory& h);
void WriteHouseReprint(const HouseHistory& h, qint32 reprintQty);

// Remembered values of the window's fields, then the print menu.
void SaveHouseEntry(frmHouse45& w);
// The reprint and reset-counter dialog for the house in the window; `maxNum` is
// the house's first piece not yet printed.
void ShowReprintDialog(frmHouse45& w, int maxNum);
// The forwarder picker; "" after Cancel.
QString PickForwarder(QWidget* parent);
// The spreadsheet file chooser; "" after Cancel.
QString ChooseWorkbook();

// One sheet of a workbook as a table: column names of its first row and its rows.
struct Sheet {
    QStringList columns;
    QList<QStringList> rows;
    int column(const QString& name) const;  // -1 when absent, case ignored
};
// Throws std::exception with a description when the workbook or sheet cannot be read.
Sheet ReadSheet(const QString& path, const QString& sheetName);

}  // namespace house45job
