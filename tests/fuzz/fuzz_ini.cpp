// Fuzz target of the INI reader: the bytes as an INI file, read for a few names
// with and without a buffer limit, then written to and read again.
#include "platform/ini/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("fuzz.ini");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // Names taken from the input too, so odd sections and keys are tried.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size > 16 ? 16 : size));
    for (const QString& section : {QString("Setting"), QString("database"), text.left(6), QString()}) {
        for (const QString& key : {QString("Path"), QString("key"), text.mid(6), QString()}) {
            (void)ini::GetPrivateProfileString(section, key, "default", 1, path);
            (void)ini::GetPrivateProfileString(section, key, "default", 8, path);
            (void)ini::readValue(path, section, key);
        }
    }
    if (ini::WritePrivateProfileString("Setting", text.left(8), text.mid(8), path))
        (void)ini::readValue(path, "Setting", text.left(8));
    return 0;
}
