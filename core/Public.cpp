#include "Public.h"

#include "Connections.h"
#include "Globals.h"
#include "RunLookups.h"
#include "Values.h"
#include "core/history/HistoryLookups.h"
#include "platform/spool/Spool.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>
#include <cmath>

MawbProblem MawbNumberProblem(const QString& mawb)
{
    const QString n = mawb.trimmed();
    if (n.size() != 11) return MawbProblem::NotAWaybill;
    // Only the ASCII digits: a serial must read as the number it shows.
    for (const QChar c : n)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return MawbProblem::NotAWaybill;
    const int serial = n.mid(3, 7).toInt();
    return n.at(10).digitValue() == serial % 7 ? MawbProblem::None : MawbProblem::CheckDigit;
}


QString MawbCheckDigitMessage(const QString& mawb)
{
    return "The check digit of MAWB " + mawb.trimmed() + " is not correct ! Please Re-entry !";
}

bool MawbNumberAccepted(const QString& mawb, const QString& notAWaybillMessage)
{
    switch (MawbNumberProblem(mawb)) {
    case MawbProblem::NotAWaybill:
        ui::MsgBox(notAWaybillMessage);
        return false;
    case MawbProblem::CheckDigit:
        ui::MsgBox(MawbCheckDigitMessage(mawb));
        return false;
    case MawbProblem::None:
        break;
    }
    return true;
}

MawbChecked CheckMawbNumber(const QString& mawb, bool duringSheetRun)
{
    const QString n = mawb.trimmed();
    if (!MawbNumberAccepted(n, "MAWB " + n + " is not correct !")) return {};
    // Pieces another workstation has reserved count as printed: the start shown
    // stays past them, so the next PRINT after a moved start prints from there.
    if (!history::WaybillPrinted(*MainConnection, n) && !history::ReservedPieces(*MainConnection, n).any)
        return {true, 1};
    if (duringSheetRun) return {true, std::nullopt};
    return {ui::MsgBox("This " + n + " has been printed!!", ui::Buttons::YesNo, ui::Icon::Question,
                       "System Question!") == ui::Answer::Yes,
            std::nullopt};
}

QString AirlineTitleOf(const QString& code)
{
    const std::optional<QVariantList> row =
        RunLookups::firstRow(*MainConnection, "SELECT AIRLINE FROM AIRLINE WHERE CODE = ? ORDER BY rowid", {code});
    if (!row) {
        ui::MsgBox("THE AIRLINE CODE " + code + " IS NO EXISTING IN DATABASE !");
        return QString();
    }
    return values::FieldText(row->value(0));
}

qint64 NextStartFrom(const QString& mawb, const QString& hawb)
{
    // The next run continues after the highest piece printed for the waybill, not
    // after whichever history row happens to come first.
    return history::NextStartPiece(*MainConnection, mawb, hawb);
}

bool DestinationMismatchCancelled(const QString& masterDest, const QString& houseDest)
{
    if (masterDest == houseDest) return false;
    return ui::MsgBox("Master's Destination and House's Destination are different,continue?",
                      ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::No;
}

void SelectAllText(QLineEdit* box)
{
    if (!box || box->text().isEmpty()) return;
    if (!box->isVisible() || !box->isEnabled()) return;
    box->setFocus();
    box->selectAll();
}

void Delay(int& seconds)
{
    if (seconds >= 30) seconds = 29;
    if (seconds <= 0) return;
    ui::waiting();
    auto wholeSecond = [] {
        QDateTime t = ui::now();
        return t.addMSecs(-t.time().msec());
    };
    const QDateTime start = wholeSecond();
    while (start.secsTo(wholeSecond()) < seconds) ui::clock().pause(20);
}

bool HasCommandCharacters(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c == '{' || c == '|' || c == '}' || u < 0x20 || (u >= 0x7f && u <= 0x9f)) return true;
        // A character the printer's single-byte code page lacks would go out as
        // some other byte: refused like a control character.
        if (u >= 0x100 && spool::AnsiBytes(QString(c)) == "?") return true;
    }
    return false;
}
