/*
 * Turns numbered keys of the setup list into records. Each reader fetches one value, takes it
 * apart from left to right with a 1-based position that the field helpers advance, and treats an
 * empty value as "no such entry". A malformed file or remote line ends the installation through
 * invalidLine, whereas a malformed protocol entry only makes its reader return false. The protocol
 * list and its count are shared globals, refilled together.
 */
#include "SetupList.h"

#include "FolderServices.h"
#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"
#include "platform/ini/IniFile.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace instavo {

QList<ProtocolEntry> ProtocolList;
int ProtocolCount = 0;
QList<RegistrationEntry> RegistrationList;

namespace {

// An invalid line says where it stands and ends the installation.
[[noreturn]] void invalidLine(const QString& section, const QString& value)
{
    // The throw after EndInstall keeps this function from ever returning, so the readers need no
    // code of their own after a bad field.
    ShowAndLogMessage(basInstavo.SetupListPath + LF + LF + LoadUiText(427) + LF + LF + LoadUiText(426) + section
                          + LF + value,
                      MB_OK | MB_ICONHAND, basInstavo.SetupCaption, LogAsError);
    EndInstall(EndFailure);
    throw InstallEnded{EndFailure};
}

bool startsWithMacro(const QString& field, const char* macro)
{
    return field.startsWith(QLatin1String(macro), Qt::CaseInsensitive);
}

// The field from `from` (1-based) up to the next comma outside quotes; false when
// there is none. `from` moves past that comma.
bool nextField(const QString& line, int& from, QString* field)
{
    // With `from` 5 and the comma at 8, the field is characters 5 to 7 and `from` becomes 9.
    // Quotes around a field are kept, unlike in TakeListField.
    const int comma = FindOutsideQuotes(from, line, ",");
    if (comma < 1) return false;
    *field = line.mid(from - 1, comma - from);
    from = comma + 1;
    return true;
}

}  // namespace

QString ReadSetupListValue(const QString& path, const QString& section, const QString& key)
{
    return ini::GetPrivateProfileValue(section, key, QString(), 255, path).value;
}

// Takes one field, quoted or plain, and leaves `position` (1-based) on the comma behind it, or one
// past the end of the line. The caller steps over the comma itself. An empty field counts as
// failed, so callers with optional fields must look for the bare comma first.
QString TakeListField(const QString& line, int& position, bool& failed)
{
    const int len = int(line.size());
    while (position <= len && line[position - 1] == ' ') ++position;
    QString field;
    failed = false;
    if (position <= len && line[position - 1] == '"') {
        // `position` is 1-based, so as a 0-based index it already means the character after the
        // opening quote. For "a,b",x from position 1, `close` is 5, the field is a,b and
        // `position` ends at 6, on the comma. Only blanks may stand between the closing quote and
        // that comma.
        const int close = int(line.indexOf('"', position)) + 1;
        if (close == 0) {
            failed = true;
            return QString();
        }
        field = line.mid(position, close - position - 1);
        position = close + 1;
        while (position <= len && line[position - 1] == ' ') ++position;
        if (position <= len && line[position - 1] != ',') {
            failed = true;
            return QString();
        }
    } else {
        const int comma = int(line.indexOf(',', position - 1)) + 1;
        const int end = comma > 0 ? comma : len + 1;
        field = line.mid(position - 1, end - position);
        position = end;
    }
    field = field.trimmed();
    if (field.isEmpty()) {
        failed = true;
        return QString();
    }
    return field;
}

// Gives days since 30 December 1899, with the time as a fraction of a day: 1/1/1900 6:00 PM is
// 2.75. Throws TypeMismatch for text of another shape and for impossible dates or times.
double ParseListDate(const QString& text)
{
    // US English: month/day/year, then an optional time with an optional AM or PM.
    static const QRegularExpression re(
        R"(^\s*(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)");
    const auto m = re.match(text);
    if (!m.hasMatch()) throw TypeMismatch();
    int year = m.captured(3).toInt();
    // Two-digit years fall between 1930 and 2029: 29 is 2029, 30 is 1930.
    if (m.captured(3).size() == 2) year += year < 30 ? 2000 : 1900;
    const QDate date(year, m.captured(1).toInt(), m.captured(2).toInt());
    if (!date.isValid()) throw TypeMismatch();
    // Absent time parts are captured as empty text, which converts to 0, so a date alone means
    // midnight.
    int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt(), second = m.captured(6).toInt();
    const QString half = m.captured(7).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12) throw TypeMismatch();
        // On the 12-hour clock 12 stands for 0: 12 AM gives hour 0, 12 PM gives 12 and 1 PM gives
        // 13.
        hour = hour % 12 + (half == "PM" ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) throw TypeMismatch();
    return double(QDate(1899, 12, 30).daysTo(date)) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// Fields in order: source name, destination, registration, shared mark, date, size, version. False
// means the key is absent or empty, and by then the three flags are already reset.
bool ReadFileLine(const QString& section, int n, FileLineRecord& r)
{
    r.WindowsFolderTarget = r.IsShared = r.IsSystemFile = false;
    const QString line = ReadSetupListValue(basInstavo.SetupListPath, section, "File" + QString::number(n));
    if (line.isEmpty()) return false;

    int pos = 1;
    bool failed = false;
    r.SourceName = TakeListField(line, pos, failed);
    if (failed) invalidLine(section, line);
    r.DestName = r.SourceName.startsWith('@') ? r.SourceName.mid(1) : r.SourceName;
    // The name is joined to folders of its own: one that climbs out of them or
    // names a folder is no file name.
    if (r.DestName.contains('/') || r.DestName.contains('\\') || r.DestName == "." || r.DestName == "..")
        invalidLine(section, line);
    // `pos` stands on the comma after the source name; the next field begins behind it.
    int from = pos + 1;

    QString dest, field;
    if (!nextField(line, from, &dest)) invalidLine(section, line);
    // Must be known before the shared field is read, as a system file marked shared is rejected
    // there.
    if (startsWithMacro(dest, "$(WinSysPathSysFile)")) r.IsSystemFile = true;
    if (startsWithMacro(dest, "$(MSDAOPath)")) basInstavo.DaoFilesListed = true;
    r.DestFolder = ResolveFolderMacro(dest, true, &r.WindowsFolderTarget);
    // "?" is passed on to the caller without validation; other folders must pass it.
    if (r.DestFolder != "?") {
        r.DestFolder = ValidateFolderPath(r.DestFolder, false);
        if (r.DestFolder.isEmpty()) invalidLine(section, line);
    }

    if (!nextField(line, from, &r.RegisterWith)) invalidLine(section, line);

    if (!nextField(line, from, &field)) invalidLine(section, line);
    if (field.isEmpty()) r.IsShared = false;
    else if (field.compare("$(Shared)", Qt::CaseInsensitive) == 0 && !r.IsSystemFile) r.IsShared = true;
    else invalidLine(section, line);

    if (!nextField(line, from, &field)) invalidLine(section, line);
    try {
        r.FileDate = ParseListDate(field);
    } catch (const TypeMismatch&) {
        invalidLine(section, line);
    }

    if (!nextField(line, from, &field)) invalidLine(section, line);
    // Takes the number at the start of the field and ignores what follows; a field without one
    // gives size 0.
    static const QRegularExpression number(R"(^\s*([+-]?\d+(?:\.\d*)?))");
    const auto m = number.match(field);
    const double size = m.hasMatch() ? std::nearbyint(m.captured(1).toDouble()) : 0.0;
    // Checked before the cast, because converting an out-of-range double to an integer is
    // undefined.
    if (size < std::numeric_limits<std::int32_t>::min() || size > std::numeric_limits<std::int32_t>::max())
        invalidLine(section, line);
    r.FileSize = std::int32_t(size);

    // The version is the rest of the line, so the comma after the size is required even when no
    // version follows.
    const QString version = line.mid(from - 1).trimmed();
    // Without a version only the major part is set; the other three keep what the record held.
    if (version.isEmpty()) r.FileVersion.set(32767, r.FileVersion.minor(), r.FileVersion.third(), r.FileVersion.fourth());
    else ParseVersionText(version, r.FileVersion);
    return true;
}

// Reads address, protocol, authentication level and an optional DCOM mark, as in srv,tcp,2,DCOM.
// Address and protocol may be empty. FilePath and RegisterWith of `e` are left alone, and UseDcom
// changes only when a comma follows the level.
bool ReadRemoteLine(const QString& section, int n, RegistrationEntry& e)
{
    const QString line = ReadSetupListValue(basInstavo.SetupListPath, section, "Remote" + QString::number(n));
    if (line.isEmpty()) return false;
    int pos = 1;
    bool failed = false;
    if (line.startsWith(',')) {
        e.NetworkAddress.clear();
    } else {
        e.NetworkAddress = TakeListField(line, pos, failed);
        if (failed || pos > line.size()) invalidLine(section, line);
    }
    // `pos` stands on the first comma.
    if (line.mid(pos, 1) == ",") {
        // A 1-based position used as a 0-based index means the next character, so this case is two
        // commas in a row. For ,,3 `pos` goes from 1 to 2, and line[2] is the level 3.
        e.NetworkProtocol.clear();
        pos += 1;
    } else {
        pos += 1;
        e.NetworkProtocol = TakeListField(line, pos, failed);
        if (failed || pos > line.size()) invalidLine(section, line);
    }
    // `pos` stands on the second comma; the level digit follows it at once.
    const QChar digit = line.mid(pos, 1).isEmpty() ? QChar() : line[pos];
    // Levels run from 0 to 6; a line ending at the second comma yields a null character and fails
    // here too.
    if (!(digit >= '0' && digit <= '9') || digit > '6') invalidLine(section, line);
    e.AuthLevel = std::int16_t(digit.unicode() - '0');
    const int comma = int(line.indexOf(',', pos + 1));
    if (comma >= 0) e.UseDcom = line.mid(comma + 1).trimmed().toUpper() == "DCOM";
    return true;
}

// Numbering must run from 1 without gaps, as the first absent key ends the list. An empty list is
// still a success. After false, the entries read so far stay in the globals, including one with an
// empty half.
bool ReadProtocolList(const QString& path, const QString& section)
{
    ProtocolList.clear();
    ProtocolCount = 0;
    for (int i = 1;; ++i) {
        const QString value = ReadSetupListValue(path, section, "Protocol" + QString::number(i));
        if (value.isEmpty()) return true;
        const int comma = value.indexOf(',');
        if (comma < 0) return false;
        ProtocolList << ProtocolEntry{value.left(comma), value.mid(comma + 1)};
        ProtocolCount = i;
        if (ProtocolList.last().ProtocolSequence.isEmpty() || ProtocolList.last().FriendlyName.isEmpty())
            return false;
    }
}

void ReadSetupTitle()
{
    basInstavo.SetupTitle = ReadSetupListValue(basInstavo.SetupListPath, "Setup", "Title");
    // A missing list and a missing title both read as empty text.
    if (basInstavo.SetupTitle.isEmpty()) {
        ShowAndLogMessage(LoadUiText(506), MB_OK | MB_ICONHAND, basInstavo.MessageTitle, LogAsError);
        basInstavo.SetupCaption = LoadUiText(505, {"|1", QString()});
        EndInstall(EndFailure);
    }
    basInstavo.SetupCaption = LoadUiText(505, {"|1", basInstavo.SetupTitle});
}

// The copy comes first and the group's key last, so the group is not pointed at the new section
// before its shortcuts are there.
void WriteBackGroupRename(int n, const QString& oldName, const QString& newName)
{
    const QString& list = basInstavo.SetupListPath;
    for (const QString& entry : ini::GetPrivateProfileSection(oldName, 2048, list).entries) {
        // Split at the first "=", so a value may contain further ones: Icon1=a=b gives Icon1 and
        // a=b.
        const int eq = entry.indexOf('=');
        ini::WritePrivateProfileString(newName, entry.left(eq), entry.mid(eq + 1), list);
    }
    ini::WritePrivateProfileString("IconGroups", "Group" + QString::number(n), newName, list);
}

}  // namespace instavo
