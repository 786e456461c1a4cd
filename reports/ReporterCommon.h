#pragma once
// What the reporter's window and the work below it share: the reporter's caption
// on its questions and notices, the hourglass while a piece of work runs, and the
// small in-memory lists of text its drop-downs show.
#include "ClientRecordset.h"
#include "platform/ui/Ui.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <initializer_list>
#include <utility>

namespace reports {

inline const QString ReporterCaption = QStringLiteral("Reporter");
// A criteria row's list entry that stands for "not given".
inline const QString NotGiven = QStringLiteral("-");

// A Yes/No question and an OK notice, both captioned "Reporter".
ui::Answer AskReporter(const QString& text);
void InformReporter(const QString& text);
QString ErrorText(const std::exception& e);

// The hourglass while one of these lives.
class WaitPointer {
public:
    WaitPointer();
    ~WaitPointer();
    // Gives the pointer back early (before a message is shown).
    void release();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
private:
    bool held = true;
};

// An in-memory list of text fields, opened empty.
RecordsetPtr TextList(std::initializer_list<std::pair<const char*, int>> fields);
// Appends one row of texts, field by field.
void AddTextRow(const RecordsetPtr& rs, const QStringList& values);

}  // namespace reports
