#pragma once
// The registry routines of the installer, over the registry of platform/registry.
// Every key the installer opens or creates is remembered with its full name, so
// that log entries can name it.
#include "platform/registry/Registry.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace instavo {

using registry::HKEY;

struct KeyNameEntry {
    HKEY KeyHandle = 0;
    QString KeyPath;
};
extern QList<KeyNameEntry> OpenKeyNames;

bool CreateRegistryKey(HKEY parent, const QString& keyPath, const QString& subkey, HKEY* newKey);
bool OpenRegistryKey(HKEY parent, const QString& keyPath, HKEY* key);
bool CloseRegistryKey(HKEY key);
bool DeleteRegistryKey(HKEY key, const QString& subkey);
long GetSubkeyName(HKEY key, int index, QString* name);
bool ReadRegistryText(HKEY key, const QString& valueName, QString* text);
bool ReadRegistryNumber(HKEY key, const QString& valueName, std::int32_t* number);
bool WriteRegistryText(HKEY key, const QString& valueName, const QString& text, bool log);
bool WriteRegistryNumber(HKEY key, const QString& valueName, std::int32_t number, bool log);
QString RegistryKeyName(HKEY key);
QString RootKeyName(HKEY key);
void RememberKeyName(HKEY key, const QString& fullName);
int FindRememberedKey(HKEY key);

}  // namespace instavo
