#pragma once
// The start of a printing process that a test runs beside itself, as another
// workstation: the program folder and the main database it is given, every
// message box written to the standard error (answered OK) for the test to read,
// and the staff member Admin at work.
#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QString>
#include <cstdio>

inline void StartPrintingProcess(const char* folder, const char* database, const char* key)
{
    ui::setProgramFolder(QString::fromLocal8Bit(folder));
    ui::setPrompter([](const ui::Box& box) {
        std::fprintf(stderr, "message: %s\n", qPrintable(box.text));
        return ui::Answer::Ok;
    });
    MainConnection = db::Connection::open(QString::fromLocal8Bit(database), key);
    CurrentStaffName = QStringLiteral("Admin");
}
