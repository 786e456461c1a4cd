#pragma once
// Taking files out of the cabinet set, and the private folder they are taken into.
#include <QString>
#include <memory>

namespace instavo {

// Makes this run's own temporary folder below the system's temporary folder, named
// after "TmpDir" of section Bootstrap with a random ending, readable by its owner
// only, and sets InstallTempFolder to it (ending with "/"). A name holding a folder
// separator or ".." is an invalid setup list: the installation ends. Returns false
// when the folder cannot be made.
bool MakeInstallTempFolder(const QString& tmpDir);

// Creates InstallTempFolder again (owner only) when it has gone; errors are ignored.
void EnsureInstallTempFolder();

namespace toolkit {

// One installation pass over the cabinet set: while it lives, every
// ExtractFileFromCab opens each cabinet once and keeps it open, so that a whole
// section's members come out of one walk of each cabinet. Passes nest; the
// innermost serves.
class CabinetPass {
public:
    CabinetPass();
    ~CabinetPass();
    CabinetPass(const CabinetPass&) = delete;
    CabinetPass& operator=(const CabinetPass&) = delete;
    struct Cabinets;

private:
    friend long ExtractFileFromCab(const QString&, const QString&, const QString&, int, const QString&);
    std::unique_ptr<Cabinets> cabinets;
    CabinetPass* outer;
};

// Extracts `member` out of the cabinet set to `destination`: cabinet 1 is
// `cabinetPath`, cabinet n carries the same name with n in place of its last digit
// and is looked for beside the first, then in `sourceFolder`. The member's name is
// matched without regard to case; one beginning with "@" is looked for as given,
// then without the "@". The file is left at `destination` only when it came out
// whole, and a file already there is replaced only by a whole member; a program or
// script gets its execute bits, which a cabinet does not keep.
// 0 on success.
long ExtractFileFromCab(const QString& cabinetPath, const QString& member, const QString& destination,
                        int cabinetCount, const QString& sourceFolder);

// The path of cabinet `n` of the set whose first cabinet is `cabinetPath`; empty
// when n is above 1 and the name holds no digit.
QString CabinetName(const QString& cabinetPath, int n);

}  // namespace toolkit
}  // namespace instavo
