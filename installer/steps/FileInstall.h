#pragma once
// Installing the files of one section of the setup list, line by line: each file is
// taken out of the cabinet set into this run's temporary folder, the file already
// at its destination is replaced only when the new one is newer (the user is asked
// when it is older), shared files are counted, fonts made known, registry scripts
// merged, files to register collected, and every installed file is one action of
// the install-action log. Also the small path helpers other steps use.
#include "SetupList.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace instavo {

struct CopyChoicesRecord {
    bool CopyErrorIgnoreAsked = false;  // text 446 has been asked once
    bool OverwriteOlderFiles = false;   // "No to All" was chosen
    int SourceDriveKind = 0;            // 0: not determined yet
};

// The installation's file state; all of it only grows during a run.
extern std::int32_t BytesCopied;
extern CopyChoicesRecord CopyChoices;

// What the copy dialog shows: the file being installed and the progress. The dialog
// installs a view that repaints it at once; tests read the status.
struct CopyDialogStatus {
    QString lblDestFile;
    float fraction = 0;
    int figure = -1;  // the per-cent figure shown; -1 before the first update
};
extern CopyDialogStatus copyStatus;
using CopyStatusView = std::function<void(const CopyDialogStatus&)>;
CopyStatusView setCopyStatusView(CopyStatusView view);
// The figure of a fraction: rounded, and a copy under way never shows 0 or 100.
int ProgressFigure(float fraction, bool exactEnds);
void UpdateProgressBar(float fraction, bool exactEnds);

void InstallFileSection(const QString& section);
void AskAboutCopyError(QString& message, const QString& destFolder, const QString& destName,
                       CopyChoicesRecord& choices, int& state);
bool WaitForSourceFile(const QString& path);
void AddSharedReference(const QString& path, bool isShared, bool isSystemFile, bool existed);
void IncrementSharedDllCount(const QString& path, bool existed);
void PromptForSourceDisk(int disk, const QString& name);
bool SourceFileMissing(const QString& folder, const QString& name, int disk);
void RegisterFont(const QString& fontPath);

// Gives a file the date the setup list names for it (access and write times).
bool StampFileDate(const QString& path, double date);

}  // namespace instavo
