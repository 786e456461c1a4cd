#include "Connections.h"

#include "KeyFile.h"
#include "platform/disk/Secrets.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/Ui.h"

QString KeyFilePath()
{
    const QString named = ini::readValue(ui::programFile(IniFileName), "CONFIG", "KEY_FILE").trimmed();
    return named.isEmpty() ? ui::programFile(keyfile::DefaultName) : named;
}

void ReopenWhereWritableAgain()
{
    // Where it cannot be opened again (a link put in the database's place, the key
    // unreadable meanwhile), the try goes on on the old connection, and its first
    // write says why in the words of that refusal.
    if (MainConnection && MainConnection->readOnlyButWritableNow()) {
        try {
            const secrets::Wiped key(keyfile::read(KeyFilePath()));
            MainConnection->reopen(key.get());
        } catch (const db::Error& e) {
            MainConnection->reopenRefused(e.description().trimmed());
        }
    }
    if (CompanyConnection && CompanyConnection->readOnlyButWritableNow()) {
        try {
            CompanyConnection->reopen();
        } catch (const db::Error&) {
        }
    }
}
