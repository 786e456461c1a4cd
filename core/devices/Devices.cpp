/*
 * Picks the printer device for an output setting and holds what the devices share: the database
 * folders, a one-message notice and the closing sentence of a failure.
 */
#include "PrinterDevice.h"

#include "FileDevice.h"
#include "ParallelDevice.h"
#include "SerialDevice.h"

#include "core/Connections.h"

#include <QFileInfo>
#include <initializer_list>

namespace road {

const PrinterDevice& DeviceFor(const QString& output)
{
    // In order: the first device the setting names. A new device is one line here.
    for (const PrinterDevice* d : {&SerialDevice(), &FileDevice()})
        if (d->names(output)) return *d;
    // The parallel device accepts every setting, so it stays outside the loop as the last resort.
    return ParallelDevice();
}

QStringList DataFolders()
{
    QStringList folders;
    for (const db::ConnectionPtr& c : {MainConnection, CompanyConnection})
        if (c && !c->path().isEmpty()) {
            // Two databases in one folder give a single entry.
            const QString folder = QFileInfo(c->path()).absolutePath();
            if (!folders.contains(folder)) folders << folder;
        }
    return folders;
}

void Tell(labels::PrintTalk& talk, const QString& message, ui::Icon icon)
{
    talk.tell({labels::Problem{message, {}, {}, icon}});
}

QString FailureEnd(bool partSent)
{
    return partSent ? QStringLiteral("Nothing more of it is sent.")
                    : QStringLiteral("Nothing of it was sent, and nothing was recorded.");
}

}  // namespace road
