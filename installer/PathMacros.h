#pragma once
// Folder macros of the setup list ("$(AppPath)" and its kin) and the path-text
// helpers the installer shares. Positions are 1-based, as the setup list counts.
// The setup list writes its folders with "\"; once a path's macro is resolved (or
// it is anchored under the destination folder) its "\" become "/".
#include <QString>
#include <array>
#include <cstdint>

namespace instavo {

// A file version laid out as a version resource's fixed block: thirteen 32-bit
// words; the file version is word 2 (major high, minor low) and word 3 (third high,
// fourth low). Major 32767 means no version is known.
struct FixedFileVersion {
    std::array<std::uint32_t, 13> words{};
    int major() const { return std::int16_t(words[2] >> 16); }
    int minor() const { return std::int16_t(words[2] & 0xFFFF); }
    int third() const { return std::int16_t(words[3] >> 16); }
    int fourth() const { return std::int16_t(words[3] & 0xFFFF); }
    void set(int major, int minor, int third, int fourth);
};

void EnsureSlash(QString& path);
void RemoveTrailingSlash(QString& path);
QString ResolveFolderMacro(const QString& text, bool anchor, bool* windowsFolderFlag = nullptr);
QString ExpandMacrosInText(const QString& text);
int FindOutsideQuotes(int start, const QString& text, const QString& sought);
void SplitPath(const QString& path, QString* folder, QString* name);
void ParseVersionText(const QString& text, FixedFileVersion& version);
QString QuotePath(const QString& text, bool forced, bool trimFirst);
QString UnquotePath(const QString& text);
bool PathLengthOk(const QString& path);
void QuotesToApostrophes(QString& text);

QString GetWindowsFolder();
QString GetSystemFolder();
QString GetFontsFolder();
QString GetCurrentVersionKey();
QString GetShellFoldersKey();
QString GetCommonFilesFolder();
QString GetProgramsFolder();
QString GetDaoFolder();
QString GetProgramFilesFolder();

// Path utilities: the full path of an existing file, a name's extension (after the
// last dot of its last part), the name part of a path, a text cut at its first NUL.
QString GetLongPath(const QString& path);
QString GetFileExtension(const QString& path);
QString GetFileNamePart(const QString& path);
QString CutAtNul(const QString& text);

// The text between double quotes when it holds a blank or a comma, else unchanged.
QString QuoteIfNeeded(const QString& text);

}  // namespace instavo
