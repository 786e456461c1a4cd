#include "Public.h"

#include "Globals.h"
#include "Values.h"
#include "platform/spool/Spool.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>
#include <cmath>
#include <QWidget>

namespace {

void setBox(QWidget* window, const char* name, const QString& text)
{
    if (!window) return;
    if (auto* box = window->findChild<QLineEdit*>(name)) box->setText(text);
}

}  // namespace

bool MawbCheckDigitValid(const QString& mawb)
{
    const QString n = mawb.trimmed();
    if (n.size() < 11) return false;
    const qint64 serial = values::RoundHalfEven(std::trunc(values::Val(n.mid(3, 7))));
    return n.mid(10, 1) == QString::number(serial % 7);
}

bool CheckMawbNumber(QWidget* window, const QString& mawb)
{
    const QString n = mawb.trimmed();
    if (n.isEmpty() || n.size() < 11) {
        ui::MsgBox("MAWB " + n + " is not correct !");
        return false;
    }
    if (!MawbCheckDigitValid(n)) {
        ui::MsgBox("The check digit of MAWB " + n + " is not correct ! Please Re-entry !");
        return false;
    }
    db::Recordset rs = MainConnection->query("SELECT MAWB FROM PRINTREC WHERE MAWB = ?", {n});
    if (rs.eof()) {
        setBox(window, "txtStartFrom", "1");
        return true;
    }
    if (SheetImportActive) return true;
    return ui::MsgBox("This " + n + " has been printed!!", ui::Buttons::YesNo, ui::Icon::Question,
                      "System Question!") == ui::Answer::Yes;
}

void ShowAirlineName(QWidget* window, const QString& code)
{
    db::Recordset rs = MainConnection->query("SELECT AIRLINE FROM AIRLINE WHERE CODE = ? ORDER BY rowid", {code});
    if (rs.eof()) {
        ui::MsgBox("THE AIRLINE CODE " + code + " IS NO EXISTING IN DATABASE !");
        setBox(window, "txtTitle", QString());
        return;
    }
    setBox(window, "txtTitle", values::FieldText(rs.value("AIRLINE")));
}

void SetNextStartPiece(QWidget* window, const QString& mawb, const QString& hawb)
{
    // The next run continues after the highest piece printed for the waybill, not
    // after whichever history row happens to come first.
    QString sql = "SELECT MAX(COALESCE(MTPCS, 0)) AS MTPCS, COUNT(*) AS N FROM PRINTREC WHERE MAWB = ?";
    QVariantList params{mawb.trimmed()};
    if (!hawb.trimmed().isEmpty()) {
        sql += " AND HAWB = ?";
        params << hawb.trimmed();
    }
    db::Recordset rs = MainConnection->query(sql, params);
    if (values::FieldInt(rs.value("N")) == 0) {
        setBox(window, "txtStartFrom", "1");
        return;
    }
    setBox(window, "txtStartFrom", values::Str(values::FieldInt(rs.value("MTPCS")) + 1));
}

bool DestinationMismatchCancelled(const QString& masterDest, const QString& houseDest)
{
    if (masterDest == houseDest) return false;
    return ui::MsgBox("Master's Destination and House's Destination are different,continue?",
                      ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::No;
}

QString SqlText(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return QString();
    QString t = values::FieldText(value);
    return t.replace('\'', "''");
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
