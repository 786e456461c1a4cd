/*
 * Creates the program's databases, key file and settings file when the destination has no settings
 * file yet. StartingInstallationWanted decides, AskFirstAdministrator gets the login and password,
 * and MakeStartingInstallation does the work with the database tool named in the setup list. The
 * settings file is written last, and its presence is what StartingInstallationWanted tests, so a
 * run that failed before that point is wanted again.
 */
#include "StartingInstallation.h"

#include "Messages.h"
#include "SetupList.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"
#include "frmAdmin.h"
#include "frmInstavo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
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
    // A SUDO_UID of 0 means root itself used sudo, so ownership stays as it is; group 0 is
    // accepted.
    if (!okUid || !okGid || u == 0) return false;
    *uid = uid_t(u);
    *gid = gid_t(g);
    return true;
}

void giveToInstallingUser(const QString& path)
{
    uid_t uid;
    gid_t gid;
    if (sudoOwner(&uid, &gid) && ::chown(QFile::encodeName(path).constData(), uid, gid) != 0)
        throw SetupError(("Cannot give " + path + " to the installing user").toStdString());
}

// Creates a new file readable by its owner and group only and writes `bytes`.
void writeNewFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes an existing path fail instead of being overwritten. The umask can narrow the
    // mode, for example 077 turns 0640 into 0600, so fchmod sets it again.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
    if (fd < 0) throw SetupError(("Cannot create " + path).toStdString());
    ::fchmod(fd, 0640);
    qsizetype done = 0;
    // write may take only part of the data: if 20 of 33 bytes go first, the next call sends 13
    // from offset 20.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) break;
        done += n;
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        // A partial file left here would make O_EXCL refuse the next try, and a partial key would
        // be kept as a finished one.
        QFile::remove(path);
        throw SetupError(("Cannot write " + path).toStdString());
    }
    giveToInstallingUser(path);
}

QString readPasswordFromStandardInput()
{
    // On a terminal nothing is read, so a silent installation ends with a message instead of
    // waiting for typing.
    if (isatty(STDIN_FILENO)) return QString();
    QFile in;
    if (!in.open(STDIN_FILENO, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return QString();
    QByteArray line = in.readLine(4096);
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
        // Trimming serves only this test; the password itself keeps its spaces.
        if (admin.password.trimmed().isEmpty()) {
            ShowAndLogMessage(LoadUiText(3009), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
            EndInstall(EndFailure);
        }
        return admin;
    }
    frmAdmin dialog;
    dialog.showModal();
    admin.loginId = dialog.txtLogin->text().trimmed();
    admin.password = dialog.txtPassword->text();
    return admin;
}

void MakeStartingInstallation(const FirstAdministrator& admin)
{
    const QString dest = basInstavo.DestDir;
    const QString data = dest + DatabaseFolderName + '/';
    const QString key = data + KeyFileName;
    const QByteArray folderName = QFile::encodeName(data.chopped(1));
    if (!QFileInfo(data).isDir()) {
        BeginLoggedAction("CreateDir", quoted(data.chopped(1)));
        // mkdir makes one level only, so the destination folder must exist. The chmod after this
        // block undoes the umask's effect and also covers a folder found in place.
        if (::mkdir(folderName.constData(), 0750) != 0) {
            AbortLoggedAction();
            throw SetupError(LoadUiText(407, {"|1", data.chopped(1)}).toStdString());
        }
        CommitLoggedAction();
    }
    ::chmod(folderName.constData(), 0750);
    giveToInstallingUser(data);

    // A retry after a failed database keeps the key made before it.
    if (!QFileInfo::exists(key)) {
        // 24 is a multiple of three, so Base64 gives 32 characters without padding.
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
    // The newline ends the password, and closing the channel then gives the tool end of input.
    tool.write(admin.password.toUtf8() + '\n');
    tool.closeWriteChannel();
    tool.waitForFinished(300000);
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        // The tool's own error text is preferred; QProcess's text stands in when the tool wrote
        // none.
        const QString why = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
        throw SetupError(LoadUiText(3010, {"|1", why.isEmpty() ? tool.errorString() : why}).toStdString());
    }
    for (const QString& file : QDir(data).entryList(QDir::Files)) {
        ::chmod(QFile::encodeName(data + file).constData(), 0640);
        giveToInstallingUser(data + file);
    }
    LogActionNote("Created the databases in " + data);

    // SERVER_PATH keeps the trailing slash of `data`. writeNewFile fails if a settings file has
    // appeared meanwhile.
    writeNewFile(dest + SettingsFileName,
                 ("[CONFIG]\r\nSERVER_PATH=" + data + "\r\nKEY_FILE=" + key + "\r\n").toUtf8());
    LogActionNote("Created " + dest + SettingsFileName);
}

}  // namespace instavo
