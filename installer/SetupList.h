#pragma once
// The setup list SETUP.LST: its readers for single keys, file lines, remote lines
// and the protocol list, and the one write-back, a program group's new name.
#include "PathMacros.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace instavo {

// One file line of section "Instavo Files".
struct FileLineRecord {
    std::int16_t DiskNumber = 0;      // left to the file installation
    bool WindowsFolderTarget = false; // the destination's macro is a Windows or system folder
    QString SourceName;
    QString DestName;
    QString DestFolder;               // resolved and validated, ending with "/"; or "?"
    QString RegisterWith;
    bool IsShared = false;
    bool IsSystemFile = false;
    double FileDate = 0;              // days since 30 December 1899
    std::int32_t FileSize = 0;
    FixedFileVersion FileVersion;
};

// An installed file that needs registering; the last four fields are those a
// remote line gives.
struct RegistrationEntry {
    QString FilePath;
    QString RegisterWith;
    QString NetworkAddress;
    QString NetworkProtocol;
    std::int16_t AuthLevel = 0;
    bool UseDcom = false;
};

struct ProtocolEntry {
    QString ProtocolSequence;
    QString FriendlyName;
};
extern QList<ProtocolEntry> ProtocolList;  // ProtocolList[0] is entry 1
extern int ProtocolCount;

// Raised when a text is not a date (the type-mismatch error).
struct TypeMismatch : std::runtime_error {
    TypeMismatch() : std::runtime_error("Type mismatch") {}
};

QString ReadSetupListValue(const QString& path, const QString& section, const QString& key);
bool ReadFileLine(const QString& section, int n, FileLineRecord& record);
bool ReadRemoteLine(const QString& section, int n, RegistrationEntry& entry);
bool ReadProtocolList(const QString& path, const QString& section);
QString TakeListField(const QString& line, int& position, bool& failed);
double ParseListDate(const QString& text);

// Reads the application's title from section Setup into SetupTitle and SetupCaption;
// a missing list or one without a title ends the installation with text 506.
void ReadSetupTitle();

// Copies the shortcuts of group `n`'s section `oldName` to a section `newName` and
// names the group so in section IconGroups; the old section stays.
void WriteBackGroupRename(int n, const QString& oldName, const QString& newName);

}  // namespace instavo
