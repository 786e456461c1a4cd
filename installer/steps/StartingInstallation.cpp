#include "StartingInstallation.h"

#include "Messages.h"
#include "SetupList.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"
#include "platform/disk/PlantedFiles.h"
#include "platform/password/Password.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace instavo {

namespace {

QString toolName() { return ReadSetupListValue(basInstavo.SetupListPath, "Setup", "MakeDatabase").trimmed(); }

// The user who ran the installer through sudo, who is to own what is made for the
// program; nothing when it runs as that user itself.
bool sudoOwner(uid_t* uid, gid_t* gid)
{
    if (geteuid() != 0) return false;
    bool okUid = false, okGid = false;
    const uint u = qEnvironmentVariable("SUDO_UID").toUInt(&okUid);
    const uint g = qEnvironmentVariable("SUDO_GID").toUInt(&okGid);
    if (!okUid || !okGid || u == 0) return false;
    *uid = uid_t(u);
    *gid = gid_t(g);
    return true;
}

// Gives what `fd` has open to the user who ran sudo.
void giveToInstallingUser(int fd, const QString& path)
{
    uid_t uid;
    gid_t gid;
    if (sudoOwner(&uid, &gid) && ::fchown(fd, uid, gid) != 0)
        throw SetupError(("Cannot give " + path + " to the installing user").toStdString());
}

// An installation for every user shares its data with the installing user's group:
// the folder is set-group-ID, so whatever a member's program makes in it later
// (the databases' journals) is the group's, and the group may write in it; the
// databases and their journals are the group's to write. A user's own installation
// keeps its data for that user, readable by the user's group.
bool sharedWithTheGroup() { return geteuid() == 0; }
mode_t dataFolderMode() { return sharedWithTheGroup() ? 02770 : 0750; }
mode_t databaseMode() { return sharedWithTheGroup() ? 0660 : 0640; }

// What stands at a path, opened without following a link (-1 for a link), and
// closed at the end of its scope.
using filemodes::Unfollowed;

// Creates a new file readable by its owner and group only and writes `bytes`.
// The exclusive creation fails on anything standing at the name, a link included.
void writeNewFile(const QString& path, const QByteArray& bytes)
{
    const Unfollowed file(path, O_WRONLY | O_CREAT | O_EXCL, 0640);
    if (file.fd < 0) throw SetupError(("Cannot create " + path).toStdString());
    ::fchmod(file.fd, 0640);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) break;
        done += n;
    }
    if (done != bytes.size() || ::fsync(file.fd) != 0) {
        QFile::remove(path);
        throw SetupError(("Cannot write " + path).toStdString());
    }
    giveToInstallingUser(file.fd, path);
}

QString readPasswordFromStandardInput()
{
    if (isatty(STDIN_FILENO)) return QString();
    QFile in;
    if (!in.open(STDIN_FILENO, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return QString();
    // The whole line: a long password cut here would not be the one typed at login.
    QByteArray line = in.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
}

}  // namespace

bool StartingInstallationWanted()
{
    return !toolName().isEmpty() && !QFileInfo::exists(basInstavo.DestDir + SettingsFileName);
}

FirstAdministrator AskFirstAdministrator()
{
    FirstAdministrator admin;
    if (basInstavo.SilentInstall) {
        admin.loginId = QStringLiteral("admin");
        admin.password = readPasswordFromStandardInput();
        // Refused here, before anything is copied, as the dialog refuses it.
        const QString problem =
            admin.password.isEmpty() ? LoadUiText(3009) : password::problem(admin.password);
        if (!problem.isEmpty()) {
            ShowAndLogMessage(problem, MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
            EndInstall(EndFailure);
        }
        return admin;
    }
    return screen().firstAdministrator();
}

void MakeStartingInstallation(const FirstAdministrator& admin)
{
    const QString dest = basInstavo.DestDir;
    const QString data = dest + DatabaseFolderName + '/';
    const QString key = data + KeyFileName;
    const QByteArray folderName = QFile::encodeName(data.chopped(1));
    // The folder is made, or taken when a retry finds the one made before; a link
    // standing in its place is not entered.
    if (!QFileInfo(data.chopped(1)).isSymLink() && !QFileInfo(data).isDir()) {
        BeginLoggedAction("CreateDir", quoted(data.chopped(1)));
        if (::mkdir(folderName.constData(), 0700) != 0) {
            AbortLoggedAction();
            throw SetupError(LoadUiText(407, {"|1", data.chopped(1)}).toStdString());
        }
        CommitLoggedAction();
    }
    {
        const Unfollowed folder(data.chopped(1), O_RDONLY | O_DIRECTORY);
        if (folder.fd < 0) throw SetupError(LoadUiText(407, {"|1", data.chopped(1)}).toStdString());
        // Given first, then its mode: the group it is shared with is the new owner's.
        giveToInstallingUser(folder.fd, data);
        if (::fchmod(folder.fd, dataFolderMode()) != 0)
            throw SetupError(LoadUiText(407, {"|1", data.chopped(1)}).toStdString());
    }

    // A retry after a failed database keeps the key made before it; a link standing
    // under the key's name would hand the databases a key someone else chose.
    if (QFileInfo(key).isSymLink() || (QFileInfo::exists(key) && !QFileInfo(key).isFile()))
        throw SetupError(("Cannot create " + key).toStdString());
    if (!QFileInfo::exists(key)) {
        QByteArray random(24, Qt::Uninitialized);
        QRandomGenerator::system()->generate(random.begin(), random.end());
        writeNewFile(key, random.toBase64() + '\n');
        LogActionNote("Created the database key file " + key);
    }

    // The password goes to the tool on its standard input, never on its command line.
    QProcess tool;
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.start(dest + toolName(), {data, key, "--admin-login", admin.loginId});
    if (!tool.waitForStarted(30000))
        throw SetupError(LoadUiText(3010, {"|1", tool.errorString()}).toStdString());
    tool.write(admin.password.toUtf8() + '\n');
    tool.closeWriteChannel();
    tool.waitForFinished(300000);
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
        throw SetupError(LoadUiText(3010, {"|1", why.isEmpty() ? tool.errorString() : why}).toStdString());
    }
    // The databases and what the tool left beside them (the journals it keeps
    // between commits) become the installing user's and, on an installation for
    // every user, the group's to write; the key file stays readable only.
    for (const QString& file : QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const Unfollowed f(data + file, O_RDONLY | O_NONBLOCK);
        if (f.fd < 0) continue;
        giveToInstallingUser(f.fd, data + file);
        if (::fchmod(f.fd, file == KeyFileName ? 0640 : databaseMode()) != 0)
            throw SetupError(("Cannot give " + data + file + " to the installing user").toStdString());
    }
    LogActionNote("Created the databases in " + data);

    writeNewFile(dest + SettingsFileName,
                 ("[CONFIG]\r\nSERVER_PATH=" + data + "\r\nKEY_FILE=" + key + "\r\n").toUtf8());
    LogActionNote("Created " + dest + SettingsFileName);
}

}  // namespace instavo
