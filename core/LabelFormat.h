#pragma once
// The label templates: one text column of the single TBLLBLFORMAT row per label
// kind and resolution, read as a run of printer commands each ending with "|}".
#include <QString>
#include <QStringList>

// The twenty template columns, the only names that ever reach the statement.
const QStringList& LabelFormatColumns();

// The text of the template column `column` of the first TBLLBLFORMAT row, "" when
// it is null. Throws db::Error for a name outside LabelFormatColumns() and for a
// table without a row; the calling job reports it.
QString GetLabelFormat(const QString& column);

// Cuts the next command off the front of `text`: everything up to and including the
// first `delimiter` (case-sensitive). "" and `text` unchanged when there is none.
QString TakeNextCommand(QString& text, const QString& delimiter);
