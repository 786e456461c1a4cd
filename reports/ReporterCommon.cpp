/*
 * Small helpers that keep the reporter's message boxes, wait cursor and text lists uniform.
 */
#include "ReporterCommon.h"

#include <QApplication>

namespace reports {

ui::Answer AskReporter(const QString& text)
{
    return ui::MsgBox(text, ui::Buttons::YesNo, ui::Icon::Question, ReporterCaption);
}

void InformReporter(const QString& text) { ui::MsgBox(text, ui::Buttons::Ok, ui::Icon::Information, ReporterCaption); }

QString ErrorText(const std::exception& e) { return QString::fromStdString(e.what()); }

WaitPointer::WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitPointer::~WaitPointer() { release(); }

void WaitPointer::release()
{
    // Qt stacks override cursors, so one restore must match one set. The flag lets the destructor
    // run after an early release without popping a cursor that belongs to other code.
    if (held) QApplication::restoreOverrideCursor();
    held = false;
}

RecordsetPtr TextList(std::initializer_list<std::pair<const char*, int>> fields)
{
    auto rs = std::make_shared<ClientRecordset>();
    for (const auto& [name, size] : fields) rs->appendField(QString::fromLatin1(name), adType::VarWChar, size);
    rs->open();
    return rs;
}

void AddTextRow(const RecordsetPtr& rs, const QStringList& values)
{
    rs->addNew();
    // Values go in by position, so they must follow the field order given to TextList.
    for (int i = 0; i < values.size(); ++i) rs->setValue(i, values[i]);
}

}  // namespace reports
