#pragma once
// The values one print, reprint or counter reset leaves in the print history
// (PRINTREC: the piece counters; PRINTRECBAK: a back-up row per print;
// PRINTRECRPT: the rows the reports sum up), and what a run of writers hands back.
#include <QDateTime>
#include <QString>

// The values of one master, master-with-house or house-reprint print, filled by
// the calling window; each member feeds the column of its name.
struct PrintRecord {
    QString MAWB;
    QString MDEST;
    qint32 MTPCS = 0;
    QString COM_NAME;
    QString HAWB;
    QString HDEST;
    qint32 HTPCS = 0;
    qint32 PQTY = 0;
    QString USER;
    QDate P_DATE;           // not read: the writers stamp the date themselves
    qint32 Label = 0;
    qint32 SN = 0;
    bool Printed = false;   // true for a reprint
    QDateTime printdate;    // not read: the writers stamp the moment themselves
    qint32 reprint_qty = 0;
    qint32 SCRMTPCS = 0;
    qint32 SCRMEXTRA = 0;
    qint32 SCRHTPCS = 0;
    qint32 SCRHEXTRA = 0;
};

namespace history {

// The label families whose windows keep a print history.
enum class Family {
    MasterOnly,   // frmMaster, frmMaster165
    MasterHouse,  // frmFull and the other master-with-house windows
    MasterHouse165,  // frmFull165, frmTlFull: 2 per label in a print's back-up row,
                     // no report row for a reprint
    House,        // frmHouse45 and the other house windows
};

// What a window records: a print from its boxes, a print of one sheet row, a
// reprint of a printed range, the master-only windows' older print (the day's
// labels on the waybill's row), and a piece counter reset.
enum class Run { Print, SheetRow, Reprint, OlderPrint, Reset };

// The road a run's labels took: printer-language commands, or drawn on an
// installed printer (whose windows keep rows of their own for some runs).
enum class Road { Language, Drawn };

// A record with what some rows need beyond it. SN is the labels of this print;
// MTPCS the piece figure of house rows.
struct HistoryValues : PrintRecord {
    HistoryValues() = default;
    explicit HistoryValues(const PrintRecord& r) : PrintRecord(r) {}

    // House rows: the label length in inches (Label = labels times it).
    double labelLength = 5.0;
    // Master-with-house print: the first piece; below 1 the run continues after
    // the highest piece printed for the waybill.
    qint32 startFrom = 0;
    // Master-only print: the last piece of this run.
    qint32 lastPiece = 0;
    // Counter reset: the next piece to print.
    qint32 resetTo = 0;
    // Master-with-house rows keep HTPCS and SCRHEXTRA only while the house total
    // is printed, and SCRMEXTRA only while the master total is printed.
    bool houseTotalPrinted = true;
    bool masterTotalPrinted = true;
    // Master-only: the forwarder box as typed, which a waybill's existing counter
    // row takes over unchanged.
    QString typedComName;
    // Master-with-house drawn print: the extra pieces as typed (0 while their box is
    // hidden), which the pair's row keeps whether the totals print or not.
    qint32 typedMextra = 0;
    qint32 typedHextra = 0;
};

// A reprint, or a print of labels printed before: its labels take no new pieces.
inline bool isReprint(const HistoryValues& v) { return v.Printed || v.reprint_qty > 0; }

// What the writers of one run hand back.
struct Outcome {
    qint64 lastPiece = 0;  // the counter row's MTPCS once written
    bool added = false;    // the counter row was added by this run
    int changed = 0;       // rows a reset rewrote
};

}  // namespace history
