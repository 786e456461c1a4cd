/*
 * Sends a house job's finished commands to the printer and writes the history of a print or a
 * reprint. SendJob records nothing itself, so its result and the history calls have to be tied
 * together by the caller. Both history functions read the same HouseHistory and write their two
 * rows inside one WritePrintHistory call.
 */
#include "House45Job.h"

#include "core/Globals.h"
#include "core/PrintHistory.h"
#include "platform/ui/Ui.h"

namespace house45job {

bool SendJob(const QStringList& commands, const TecRow& tec)
{
    // The port choice belongs to this job only.
    LptSelectCancelled = false;
    SelectedLptPort.clear();
    if (!OpenPrinterOutput(tec)) return false;
    for (QString text : commands) {
        if (!SendPrinterData(OutputKind, text)) {
            // The first command that fails ends the job: the port is closed here, and the hand-off
            // and the sent notice are skipped.
            ClosePrinterPort();
            return false;
        }
    }
    if (OutputKind.toUpper() == QLatin1String("COM") && tec.checkCom) ComPrinterResponds();
    ClosePrinterPort();
    const HandOffResult handed = FlushTempFileToPrinter(tec);
    if (handed == HandOffResult::Cancelled || handed == HandOffResult::Failed) return false;
    ShowSentNotice(NoticeForm::A, tec);
    return true;
}

bool WriteHousePrint(const HouseHistory& h)
{
    const HouseScreenValues screen{h.screenTotal, h.screenExtra, h.screenQty};
    return WritePrintHistory([&] {
        AddHousePrintRecord(h.labelLength, h.comName, h.hawb, h.hdest, h.depa, h.mtpcs, screen, h.printedTotal,
                            h.nextPiece);
        AddHousePrintReport(h.labelLength, h.comName, h.hawb, h.hdest, h.depa, h.mtpcs, screen, h.printedTotal,
                            h.nextPiece);
    });
}

bool WriteHouseReprint(const HouseHistory& h)
{
    const qint32 qty = h.screenQty;
    // Length times copies, with any fraction cut off: 5.0 and 3 copies give 15.
    const qint32 label = qint32(h.labelLength * qty);
    return WritePrintHistory([&] {
        // The quantity goes in twice, as SN and as reprint_qty, and a printed total of 0 is stored
        // as NULL.
        MainConnection->execute(
            QStringLiteral("INSERT INTO PRINTREC (MAWB, HAWB, P_DATE, printdate, Printed, Label, USER, MDEST, HDEST, "
                           "COM_NAME, PQTY, HTPCS, MTPCS, SN, SCRHTPCS, SCRHEXTRA, reprint_qty) "
                           "VALUES (' ', ?, ?, ?, 1, ?, ?, ' ', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {h.hawb, ui::today(), ui::now(), label, CurrentStaffName, h.hdest, h.comName, h.nextPiece,
             h.printedTotal != 0 ? QVariant(h.printedTotal) : QVariant(), h.mtpcs, qty, h.screenTotal, h.screenExtra,
             qty});
        PrintRecord r;
        r.MAWB = QStringLiteral(" ");
        r.MDEST = QStringLiteral(" ");
        r.COM_NAME = h.comName;
        r.HAWB = h.hawb;
        r.HDEST = h.hdest;
        r.PQTY = h.nextPiece;
        r.USER = CurrentStaffName;
        r.Label = label;
        r.SN = qty;
        r.Printed = true;
        r.reprint_qty = qty;
        r.SCRHTPCS = h.screenTotal;
        r.SCRHEXTRA = h.screenExtra;
        AddReprintReport(r);
    });
}

}  // namespace house45job
