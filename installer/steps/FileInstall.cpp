/*
 * Installs the files of a setup-list section line by line: each is extracted to the temp folder,
 * weighed against the file at its destination, copied by version, dated and, if it names a
 * registration, put on RegistrationList. RegisterComponents walks and empties that list, so the
 * sections must be installed before it is called. A line's logged action hangs on one shared flag
 * that begin, commit and abort keep in step. The user's answers about errors and older files, and
 * the byte count behind the progress bar, carry over from section to section until
 * ResetFileInstallation clears them.
 */
#include "FileInstall.h"

#include "TestSeams.h"
#include "CabinetExtract.h"
#include "Destination.h"
#include "EndInstall.h"
#include "FileVersion.h"
#include "Messages.h"
#include "PathMacros.h"
#include "RegistryRoutines.h"
#include "RegistryScript.h"
#include "UiText.h"
#include "VersionCopy.h"
#include "basInstavo.h"
#include "basLogging.h"
#include "Screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>

namespace instavo {

// The sum of rounded file sizes. Lines that were kept or skipped count too, so the bar moves on
// for them as well.
std::int32_t BytesCopied = 0;
CopyChoicesRecord CopyChoices;
// Holds the last file name and progress together, since they change at different moments and the
// view is handed both each time.
CopyDialogStatus copyStatus;

namespace {

// A static inside the function exists from its first use, whatever the order in which globals are
// set up.
CopyStatusView& statusView()
{
    static CopyStatusView v;
    return v;
}

FontRegistrar& fontRegistrar()
{
    static FontRegistrar r;
    return r;
}

// The action of the line being installed. Every line that begins one ends it
// exactly once, and a line that began none (fonts, registry scripts) ends none.
bool lineActionOpen = false;

void beginLineAction(const QString& key, const QString& path)
{
    BeginLoggedAction(key, quoted(path));
    lineActionOpen = true;
}

void commitLineAction(int note)
{
    if (!lineActionOpen) return;
    AddLoggedActionNote(LoadUiText(note));
    // The note is added while the action is still open. The flag drops before the commit, so that
    // an exception there cannot make a later abort end the action a second time.
    lineActionOpen = false;
    CommitLoggedAction();
}

// Does nothing when no action is open, so it may be called on any path, even after a commit.
void abortLineAction()
{
    if (!lineActionOpen) return;
    lineActionOpen = false;
    AbortLoggedAction();
}

// Expects the extension in capitals and without its dot, as the callers prepare it.
bool isFont(const QString& ext) { return ext == "TTF" || ext == "FON"; }

// Makes an existing file writable by its owner again, as a file with normal
// attributes is; a missing file does not matter.
void setNormalAttributes(const QString& path)
{
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    // Only the owner's write bit is added and the other permissions stay: 0444 becomes 0644 and
    // 0555 becomes 0755. The mask 07777 takes the file type out of the mode.
    if (::stat(p.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(p.constData(), (st.st_mode & 07777) | S_IWUSR);
}

void defaultFontRegistrar(const QString& fontPath)
{
    // The cache of the font's own folder, by fontconfig's program at its fixed place.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/fc-cache"), {QFileInfo(fontPath).absolutePath()});
    // Waits at most two minutes. The outcome is not looked at, so a missing or failing fc-cache
    // does not stop the installation.
    p.waitForFinished(120000);
}

// Outcomes of CopyFileByVersion's loop.
enum CopyState { GoOn = 0, Copied = 1, GivenUp = 2, AlreadyNewer = 3 };

// Copies one file by its version. It answers with its outcome rather than copied or
// not: the file loop records a version only for a file it copied, and goes on with
// a newer file already there as with a copied one.
int CopyFileByVersion(const QString& sourceFolder, QString destFolder, const QString& sourceName,
                      const QString& destName, bool isShared, bool isSystemFile)
{
    // The checks before the copy each close the line's action before giving up, so the file loop
    // never meets an open one.
    if (!WaitForSourceFile(sourceFolder + sourceName)) {
        abortLineAction();
        return GivenUp;
    }
    if (!PathLengthOk(destFolder + destName)) {
        abortLineAction();
        ShowAndLogMessage(LoadUiText(473) + LF + LF + LoadUiText(460) + LF + LF + destFolder + destName, MB_OK,
                          basInstavo.MessageTitle, LogAsError);
        EndInstall(EndFailure);
    }
    if (!CreateFolderWithRetry(destFolder, true)) {
        abortLineAction();
        return GivenUp;
    }
    destFolder = GetLongPath(destFolder);
    EnsureSlash(destFolder);
    // Must be read before the copy, after which the file is there in any case. It decides the
    // starting value of a new shared count.
    const bool existed = FileIsPresent(destFolder + destName);
    int state = GoOn;
    long r = 0;
    // Each turn is one attempt. A retryable error asks the user, and as long as the state stays
    // GoOn the same file is tried again.
    while (state == GoOn) {
        r = InstallFileByVersion(sourceFolder, sourceName, destFolder, destName, &basInstavo.VersionCopyTempFile);
        QString message;
        // The result may carry several bits, and the first one tested wins. VIF_SRCOLD comes
        // before the errors, so an older source counts as already newer and asks nothing.
        if (r == 0) state = Copied;
        else if (r & VIF_SRCOLD) state = AlreadyNewer;
        else if (r & VIF_WRITEPROT) message = LoadUiText(432);
        else if (r & VIF_FILEINUSE) message = LoadUiText(433);
        else if (r & VIF_OUTOFSPACE) {
            QString root;
            // Without a drive root the folder itself is named in the message.
            if (!GetDriveRoot(destFolder, &root)) root = destFolder;
            message = LoadUiText(434, {"|1", root});
        } else if (r & VIF_ACCESSVIOLATION) message = LoadUiText(435);
        else if (r & VIF_SHARINGVIOLATION) message = LoadUiText(436);
        else if (r & VIF_OUTOFMEMORY) message = LoadUiText(437);
        else {
            // A language, code-page or type conflict cannot be forced any further
            // (the copy is forced from the start), so it gives up like the rest.
            static const struct { long bit; int text; } reasons[] = {
                {VIF_CANNOTCREATE, 438}, {VIF_CANNOTDELETE, 439}, {VIF_CANNOTRENAME, 440},
                {VIF_CANNOTREADSRC, 441}, {VIF_CANNOTREADDST, 442}, {VIF_BUFFTOOSMALL, 443}};
            QString reason;
            for (const auto& rs : reasons)
                if (r & rs.bit) {
                    reason = LoadUiText(rs.text);
                    break;
                }
            ShowAndLogMessage(reason + LoadUiText(444), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption,
                              LogAsError);
            state = GivenUp;
        }
        // Only the retryable errors have set a message; success, a newer file and the final
        // reasons have already settled the state.
        if (!message.isEmpty()) AskAboutCopyError(message, destFolder, destName, CopyChoices, state);
    }
    basInstavo.VersionCopyTempFile.clear();
    // A newer file already there is referenced and committed like a copied one, with note 2000 in
    // place of 2001. Fonts have no action to commit.
    if (state == Copied || state == AlreadyNewer) {
        AddSharedReference(destFolder + destName, isShared, isSystemFile, existed);
        if (!isFont(GetFileExtension(destName).toUpper())) commitLineAction(state == Copied ? 2001 : 2000);
        return state;
    }
    abortLineAction();
    return GivenUp;
}

enum Decision { Keep, Copy, CopyAndStopAsking };

// Settles what happens to the file already there. A newer file to install is copied without a
// question. While CopyChoices.OverwriteOlderFiles is off, an equal file stays, and an older one
// stays if its target is in use in the Windows folder; otherwise the user is asked. Once it is on,
// an older file replaces the present one unless that is in use there.
Decision replaceDecision(const FileLineRecord& line, const QString& folder, const QString& name)
{
    QString version;
    const int result =
        CompareWithExistingFile(line, basInstavo.InstallTempFolder + name, folder, name, &version);
    bool inUseInSystemFolder = false;
    // The file is probed for use only when an older file is to be installed or asking has stopped,
    // and only for a target in the Windows folder.
    if (CopyChoices.OverwriteOlderFiles || result == FileIsOlder)
        inUseInSystemFolder = line.WindowsFolderTarget && FileIsInUse(folder + name);
    if (result == FileIsNewer) return Copy;
    if (!CopyChoices.OverwriteOlderFiles) {
        if (result == FileIsSame || inUseInSystemFolder) return Keep;
    } else {
        if (result == FileIsOlder) return inUseInSystemFolder ? Keep : Copy;
        return inUseInSystemFolder ? Copy : Keep;
    }
    // An older file, and the user has not said "No to All": ask. A silent
    // installation has no one to ask and keeps what the computer has.
    if (basInstavo.SilentInstall) return Keep;
    // The numbers are those the overwrite dialog returns. Anything but 1 and 2 keeps the file,
    // which is the choice that loses nothing.
    switch (screen().overwrite(folder + name, version, GetFileDescription(folder + name))) {
    case 1: return Copy;
    case 2: return CopyAndStopAsking;
    default: return Keep;
    }
}

// Step of the registration list: the entry of one installed or kept line, and the
// merge of a registry script it names.
void addRegistrationEntry(const QString& section, int n, const FileLineRecord& line, const QString& folder,
                          const QString& sourceFolder)
{
    // Appended before it is filled, so entries keep the order of the file lines, which
    // RegisterComponents follows.
    RegistrationList.append(RegistrationEntry{});
    RegistrationEntry& entry = RegistrationList.last();
    entry.FilePath = folder + line.DestName;
    QString r = line.RegisterWith;
    const QString mark = r.toUpper();
    if (mark == "$(DLLSELFREGISTER)" || mark == "$(EXESELFREGISTER)" || mark == "$(TLBREGISTER)") {
        // stays as written
    } else if (mark == "$(REMOTE)") {
        if (!ReadRemoteLine(section, n, entry)) {
            ShowAndLogMessage(LoadUiText(470, {"|1", line.DestName, "|2", "Remote" + QString::number(n)}),
                              MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
            EndInstall(EndFailure);
        }
    } else {
        r = ExpandMacrosInText(r);
        // A bare name is looked for beside the extracted files: app.reg becomes the source folder
        // followed by app.reg. A value with a separator is taken as a path of its own.
        if (!r.contains('\\') && !r.contains('/')) r = sourceFolder + r;
    }
    // Merged now because the script may be this line's own extracted file, which is deleted at the
    // end of the line. RegisterComponents later recognises the .reg ending and does not merge it
    // again. A failed merge leaves a note and the entry stays.
    if (GetFileExtension(r).toUpper() == "REG") {
        const QString script = UnquotePath(r);
        QString error;
        if (!MergeRegistryFile(script, &error)) LogActionNote(LoadUiText(2214, {"|1", script, "|2", error}));
    }
    RegistrationList.last().RegisterWith = r;
}

}  // namespace

// Called before a new installation in the same process; otherwise old entries, answers and byte
// counts would carry into it.
void ResetFileInstallation()
{
    RegistrationList.clear();
    BytesCopied = 0;
    CopyChoices = CopyChoicesRecord{};
    copyStatus = CopyDialogStatus{};
    lineActionOpen = false;
}

// Hands back the former view so that the caller can restore it.
CopyStatusView setCopyStatusView(CopyStatusView view)
{
    CopyStatusView old = statusView();
    statusView() = std::move(view);
    return old;
}

// Rounds to a whole percentage: 0.256 gives 26. Without exact ends the figure stays within 1 to
// 99, so 0.004 gives 1 and 0.996 gives 99, and the bar looks neither untouched nor finished during
// the copy.
int ProgressFigure(float fraction, bool exactEnds)
{
    int p = int(fraction * 100 + 0.5);
    if (!exactEnds) {
        if (p <= 0) p = 1;
        if (p >= 100) p = 99;
    }
    return p;
}

void UpdateProgressBar(float fraction, bool exactEnds)
{
    copyStatus.fraction = fraction;
    copyStatus.figure = ProgressFigure(fraction, exactEnds);
    if (statusView()) statusView()(copyStatus);
}

FontRegistrar setFontRegistrar(FontRegistrar registrar)
{
    FontRegistrar old = fontRegistrar();
    fontRegistrar() = std::move(registrar);
    return old;
}

void RegisterFont(const QString& fontPath)
{
    if (fontRegistrar()) fontRegistrar()(fontPath);
    else defaultFontRegistrar(fontPath);
}

bool StampFileDate(const QString& path, double date)
{
    const qint64 ms = DateToFileTime(date).toMSecsSinceEpoch();
    struct timespec times[2];
    // Rounds down for times before 1970 too, since tv_nsec must not be negative: -1 ms gives
    // second -1 and 999000000 ns, while 1500 ms gives second 1 and 500000000 ns.
    times[0].tv_sec = times[1].tv_sec = time_t(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    times[0].tv_nsec = times[1].tv_nsec = long((ms - qint64(times[0].tv_sec) * 1000) * 1000000);
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

void InstallFileSection(const QString& section)
{
    const QString stem = LoadUiText(2210);
    EnsureInstallTempFolder();
    // The section's files come out of cabinets opened once for the whole section.
    const toolkit::CabinetPass cabinets;
    FileLineRecord line;
    // Lines are numbered from 1, and the first number that ReadFileLine cannot supply ends the
    // section.
    for (int n = 1; ReadFileLine(section, n, line); ++n) {
        // skip holds back the copy and kept marks a line whose present file stays. A kept line is
        // still registered, a skipped one is not, and only a copied one gets its version recorded
        // and its date set.
        bool skip = false, kept = false, copied = false;
        std::int32_t size = 0;
        lineActionOpen = false;
        // Extracted under the destination name, which is why the copy below uses that name for its
        // source as well.
        const QString extracted = basInstavo.InstallTempFolder + line.DestName;
        // This one is neither extracted nor copied here; only its size counts towards the
        // progress.
        if (line.SourceName.compare("@mdac_typ.exe", Qt::CaseInsensitive) == 0) {
            try {
                size = RoundToAllocationUnit(line.FileSize, line.DestFolder);
            } catch (const std::exception&) {
            }
        } else {
            toolkit::ExtractFileFromCab(basInstavo.CabinetPath, line.SourceName, extracted, basInstavo.CabinetCount,
                                        basInstavo.SourcePath);
            if (FileIsPresent(extracted)) {
                // From here the source name is a full path in the temp folder, and the current
                // disk number keeps the prompt below from asking for a disk whose file is already
                // out.
                line.SourceName = extracted;
                line.DiskNumber = std::int16_t(basInstavo.CurrentDiskNumber);
            }
            if (!(basInstavo.SilentInstall
                  || (FolderIsPresent(basInstavo.SourcePath) && line.DiskNumber == basInstavo.CurrentDiskNumber)))
                PromptForSourceDisk(line.DiskNumber, line.SourceName);
            QString sourceFolder;
            // Holds after a successful extraction, because the name was replaced above. Otherwise
            // the message names the disk's folder, or the source folder when there is none.
            if (FileIsPresent(line.SourceName)) {
                sourceFolder = basInstavo.InstallTempFolder;
            } else {
                QString f = basInstavo.SourcePath + stem + QString::number(line.DiskNumber);
                if (!FolderIsPresent(f)) f = basInstavo.SourcePath;
                EnsureSlash(f);
                ShowAndLogMessage(LoadUiText(2211, {"|1", f + line.SourceName}), MB_OK | MB_ICONEXCLAMATION,
                                  basInstavo.SetupCaption, LogAsError);
                EndInstall(EndFailure);
            }

            QString folder = line.DestFolder;
            const QString& name = line.DestName;
            if (!CreateFolderWithRetry(folder, true)) skip = true;
            const QString ext = GetFileExtension(name).toUpper();
            const bool script = GetFileExtension(line.RegisterWith).toUpper() == "REG";
            if (!skip) {
                folder = GetLongPath(folder);
                EnsureSlash(folder);
                copyStatus.lblDestFile = folder + name;
                if (statusView()) statusView()(copyStatus);
                // The order decides the kind: a file both shared and system is logged as
                // SharedFile. Fonts, and .reg files that are merged, begin no action.
                if (name.compare("mdac_typ.exe", Qt::CaseInsensitive) == 0) beginLineAction("TempFile", folder + name);
                else if (isFont(ext)) {
                } else if (line.IsShared) beginLineAction("SharedFile", folder + name);
                else if (line.IsSystemFile) beginLineAction("SystemFile", folder + name);
                else if (ext == "REG" && script) {
                } else beginLineAction("PrivateFile", folder + name);
            }
            if (name.compare(basInstavo.AppExeName, Qt::CaseInsensitive) == 0) basInstavo.AppExeFolder = folder;
            // A file for one old family of the other system only; this desktop never needs it.
            if (name.compare("RICHED32.DLL", Qt::CaseInsensitive) == 0) {
                skip = true;
                LogActionNote(LoadUiText(2213, {"|1", name}));
                abortLineAction();
            }
            try {
                // Worked out before the decision, so that a kept file also moves the bar. If it
                // throws, the size stays 0.
                size = RoundToAllocationUnit(line.FileSize, line.DestFolder);
            } catch (const std::exception&) {
            }
            if (!skip) {
                switch (replaceDecision(line, folder, name)) {
                case Keep:
                    skip = kept = true;
                    if (!isFont(ext)) {
                        // The kept file is there already, hence true: a file without a count so
                        // far starts from one existing user.
                        AddSharedReference(folder + name, line.IsShared, line.IsSystemFile, true);
                        commitLineAction(2000);
                    }
                    break;
                case CopyAndStopAsking: CopyChoices.OverwriteOlderFiles = true; break;
                case Copy: break;
                }
            }
            if (!skip) {
                // A read-only file at the destination would otherwise stand in the way of its
                // replacement.
                setNormalAttributes(folder + name);
                if (script) {
                    // A registry script is merged below, not copied; the action a file
                    // of another kind began for it has nothing to undo.
                    abortLineAction();
                } else {
                    const int state = CopyFileByVersion(sourceFolder, folder, name, name, line.IsShared, line.IsSystemFile);
                    // AlreadyNewer is not a skip: the line is still registered, but the file keeps
                    // its own date and no version is recorded.
                    if (state == GivenUp) skip = true;
                    copied = state == Copied;
                    if (copied) RecordFileVersion(folder + name, line.FileVersion);
                }
            }
            // Runs for a font whether it was copied or kept, as neither choice changes that its
            // folder's cache must know it.
            if (isFont(ext)) RegisterFont(folder + name);
            if (!skip || kept) {
                if (name.compare("AUTMGR32.EXE", Qt::CaseInsensitive) == 0)
                    basInstavo.AutomationManagerPath = folder + "AUTMGR32.EXE";
                if (name.compare("RACMGR32.EXE", Qt::CaseInsensitive) == 0)
                    basInstavo.ConnectionManagerPath = folder + "RACMGR32.EXE";
                if (!line.RegisterWith.isEmpty()) addRegistrationEntry(section, n, line, folder, sourceFolder);
            }
            // A file this run copied carries the list's date, whatever minute the copy ended in.
            if (copied) StampFileDate(folder + name, line.FileDate);
        }

        abortLineAction();  // none is left open, whatever way the line went
        BytesCopied += size;
        // The test keeps an empty total from being divided by. With 512 of 2048 bytes the fraction
        // is 0.25 and the figure 25; the full 100 is left to the end of the copy.
        if (spaceTallies.TotalBytesToCopy != 0)
            UpdateProgressBar(float(BytesCopied) / float(spaceTallies.TotalBytesToCopy), false);
        LetEventsRun();
        setNormalAttributes(extracted);
        QFile::remove(extracted);
    }
}

// Puts the file's path before the message and changes state only to give up, so after Retry the
// caller's loop copies again. The first Ignore must be confirmed with text 446, and No there means
// another try; later ones give up at once. A silent run takes Abort.
void AskAboutCopyError(QString& message, const QString& destFolder, const QString& destName,
                       CopyChoicesRecord& choices, int& state)
{
    message = destFolder + destName + LF + LF + message;
    int a = ShowAndLogMessage(message, MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION | MB_DEFBUTTON2,
                              basInstavo.SetupCaption, LogAsError);
    if (basInstavo.SilentInstall) a = IDABORT;
    if (a == IDABORT) {
        EndInstall(EndQuitAfterError);
    } else if (a == IDIGNORE) {
        if (!choices.CopyErrorIgnoreAsked) {
            choices.CopyErrorIgnoreAsked = true;
            if (ShowAndLogMessage(message + LF + LF + LoadUiText(446), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                                  basInstavo.SetupCaption, LogAsError)
                == IDYES)
                state = GivenUp;
        } else {
            state = GivenUp;
        }
    }
}

// Retry looks for the file again, and Ignore returns false so that the caller drops the file. A
// silent run takes Abort, having no one to ask.
bool WaitForSourceFile(const QString& path)
{
    while (!FileIsPresent(path)) {
        int a = ShowAndLogMessage(LoadUiText(403) + LF + LF + path,
                                  MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION | MB_DEFBUTTON2, basInstavo.MessageTitle,
                                  LogAsError);
        if (basInstavo.SilentInstall) a = IDABORT;
        if (a == IDABORT) EndInstall(EndQuitAfterError);
        else if (a == IDIGNORE) return false;
    }
    return true;
}

void AddSharedReference(const QString& path, bool isShared, bool isSystemFile, bool existed)
{
    if (isShared || isSystemFile) IncrementSharedDllCount(path, existed);
}

void IncrementSharedDllCount(const QString& path, bool existed)
{
    const QString name = GetLongPath(path);
    HKEY key = 0;
    if (!CreateRegistryKey(registry::HKEY_LOCAL_MACHINE, GetCurrentVersionKey() + "\\SharedDLLs", QString(), &key))
        return;
    std::int32_t count = 0;
    // A file that was there without a count is taken to have one user: it gets 2, so removing this
    // program does not bring it to zero. A new file gets 1, and a count of 3 becomes 4.
    if (!ReadRegistryNumber(key, name, &count)) count = existed ? 1 : 0;
    if (WriteRegistryNumber(key, name, count + 1, false)) CloseRegistryKey(key);
}

// Looks in the folder itself and then in the disk's folder beside it: for /src and disk 2, that is
// ../ followed by text 2210 and 2.
bool SourceFileMissing(const QString& folder, const QString& name, int disk)
{
    QString f = folder;
    EnsureSlash(f);
    if (FileIsPresent(f + name)) return false;
    return !FileIsPresent(f + "../" + LoadUiText(2210) + QString::number(disk) + '/' + name);
}

void PromptForSourceDisk(int disk, const QString& name)
{
    const QString stem = LoadUiText(2210);
    QString drive = basInstavo.SourcePath;
    // Zero means not yet settled; the kind is worked out once and kept with the other choices.
    if (CopyChoices.SourceDriveKind == 0) {
        // The desktop tells network paths apart; every other source is a fixed disk.
        CopyChoices.SourceDriveKind = IsUncPath(basInstavo.SourcePath) ? 4 : 3;
    }
    if (CopyChoices.SourceDriveKind != 4 && !GetDriveRoot(basInstavo.SourcePath, &drive))
        drive = basInstavo.SourcePath;
    QString message;
    for (;;) {
        // Looked at before each question, so a file already in reach asks nothing. The disk is
        // remembered, and later lines of the same disk pass without a prompt.
        if (!SourceFileMissing(basInstavo.SourcePath, name, disk)) {
            basInstavo.CurrentDiskNumber = disk;
            return;
        }
        switch (CopyChoices.SourceDriveKind) {
        case 0:
        case 2:
        case 5:
            message = LoadUiText(423) + LF + LoadUiText(424) + QString::number(disk) + LoadUiText(425) + drive;
            break;
        case 3: {
            QString f = basInstavo.SourcePath + stem + QString::number(disk);
            if (!FolderIsPresent(f)) f = basInstavo.SourcePath;
            EnsureSlash(f);
            message = LoadUiText(2211, {"|1", f + name});
            break;
        }
        case 4: message = LoadUiText(445) + drive; break;
        default: break;
        }
        // Beeping needs the graphical application object, which a run under a plain
        // QCoreApplication does not have.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
        // OK goes round to look for the file again, while Cancel ends the installation.
        if (AskUser(message, MB_OKCANCEL | MB_ICONEXCLAMATION, basInstavo.MessageTitle) == IDCANCEL)
            EndInstall(EndUserQuit);
    }
}

}  // namespace instavo
