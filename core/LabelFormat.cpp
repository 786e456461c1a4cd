/*
 * Looks up the template text of a label kind and cuts it into single printer commands. A column
 * name is matched against a fixed list before it enters the statement, and the value comes from
 * one row read through RunLookups on MainConnection, which must be set by then. The cutting works
 * on the caller's own string, which gets shorter from the front with each command taken.
 */
#include "LabelFormat.h"

#include "Connections.h"
#include "Globals.h"
#include "RunLookups.h"

const QStringList& LabelFormatColumns()
{
    static const QStringList names = {
        QStringLiteral("master"),         QStringLiteral("master200"),
        QStringLiteral("master165"),      QStringLiteral("master165200"),
        QStringLiteral("masterhouse"),    QStringLiteral("masterhouse200"),
        QStringLiteral("MH165"),          QStringLiteral("TL_masterhouse200"),
        QStringLiteral("TL_MASTERHOUSE"), QStringLiteral("MH165200"),
        QStringLiteral("MH43"),           QStringLiteral("MH43200"),
        QStringLiteral("house41"),        QStringLiteral("house41200"),
        QStringLiteral("house42"),        QStringLiteral("house42200"),
        QStringLiteral("house43"),        QStringLiteral("house43200"),
        QStringLiteral("house45"),        QStringLiteral("house45200")};
    return names;
}

QString GetLabelFormat(const QString& column)
{
    // The statement is built from our own list only: the caller's text selects an
    // entry of it and is never joined in itself.
    const QStringList& names = LabelFormatColumns();
    // Case is ignored in the match, but the list's own spelling goes on into the statement:
    // "mh165" selects the column MH165.
    const auto it = std::find_if(names.begin(), names.end(), [&](const QString& n) {
        return n.compare(column, Qt::CaseInsensitive) == 0;
    });
    if (it == names.end()) throw db::Error(QStringLiteral("Unknown label template column: %1").arg(column));
    // The templates hold for a whole sheet run: read once a run.
    const std::optional<QVariantList> row = RunLookups::firstRow(
        *MainConnection, QStringLiteral("SELECT %1 AS LABELTYPE FROM TBLLBLFORMAT ORDER BY rowid LIMIT 1").arg(*it), {});
    if (!row) throw db::Error(QStringLiteral("No current record."));
    return db::text(row->value(0));
}

QString TakeNextCommand(QString& text, const QString& delimiter)
{
    if (delimiter.isEmpty()) return QString();
    const qsizetype at = text.indexOf(delimiter, 0, Qt::CaseSensitive);
    if (at < 0) return QString();
    // The delimiter stays on the command: "A|}B|}" with "|}" is found at 1, so three characters
    // are cut, "A|}", and "B|}" remains. A rest without a delimiter stays in `text` and gives "",
    // so a loop over the commands ends there.
    const QString command = text.left(at + delimiter.size());
    text.remove(0, at + delimiter.size());
    return command;
}
