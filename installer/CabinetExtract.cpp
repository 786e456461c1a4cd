#include "CabinetExtract.h"

#include "Destination.h"
#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"
#include "platform/shell/ShellFolders.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <fcntl.h>
#include <mspack.h>
#include <sys/stat.h>
#include <unistd.h>

namespace instavo {

bool MakeInstallTempFolder(const QString& tmpDir)
{
    if (tmpDir.contains('/') || tmpDir.contains('\\') || tmpDir.contains("..")) {
        ShowAndLogMessage(basInstavo.SetupListPath + LF + LF + LoadUiText(427) + LF + LF + LoadUiText(426)
                              + "Bootstrap" + LF + tmpDir,
                          MB_OK | MB_ICONHAND, basInstavo.SetupCaption, LogAsError);
        EndInstall(EndFailure);
        return false;
    }
    QString base = shell::folders().tempFolder();
    EnsureSlash(base);
    // A fixed name in the shared temporary folder could be made beforehand by
    // someone else, who could then swap a file between its extraction and its copy.
    QByteArray pattern = QFile::encodeName(base + (tmpDir.isEmpty() ? QStringLiteral("instavo") : tmpDir))
                         + ".XXXXXX";
    if (!::mkdtemp(pattern.data())) return false;
    basInstavo.InstallTempFolder = QFile::decodeName(pattern) + '/';
    basInstavo.InstallTempFolderMade = true;
    return true;
}

void EnsureInstallTempFolder()
{
    QString folder = basInstavo.InstallTempFolder;
    RemoveTrailingSlash(folder);
    if (!folder.isEmpty() && !FolderIsPresent(folder)) ::mkdir(QFile::encodeName(folder).constData(), 0700);
}

namespace toolkit {
namespace {

constexpr long Failed = 1;

struct Decompressor {
    mscab_decompressor* d = mspack_create_cab_decompressor(nullptr);
    ~Decompressor()
    {
        if (d) mspack_destroy_cab_decompressor(d);
    }
};

QString memberName(const mscabd_file* f)
{
    return (f->attribs & MSCAB_ATTRIB_UTF_NAME) ? QString::fromUtf8(f->filename) : QString::fromLatin1(f->filename);
}

// A program or a script: the first bytes say so.
bool isRunnable(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(4);
    return head == "\x7f" "ELF" || head.startsWith("#!");
}

// Extracts the member named `name` (case ignored) from one cabinet; 0 when it came
// out whole into `destination`, Failed when the cabinet lacks it or is damaged.
long extractFrom(mscab_decompressor* d, const QString& cabinet, const QString& name, const QString& destination)
{
    const QByteArray cabPath = QFile::encodeName(cabinet);
    mscabd_cabinet* cab = d->open(d, const_cast<char*>(cabPath.constData()));
    if (!cab) return Failed;
    const mscabd_file* found = nullptr;
    for (const mscabd_file* f = cab->files; f && !found; f = f->next)
        if (memberName(f).compare(name, Qt::CaseInsensitive) == 0) found = f;
    long result = Failed;
    if (found) {
        // Written under a name of its own beside the destination and renamed only
        // once whole, so that a damaged cabinet never leaves a cut file behind.
        QByteArray part = QFile::encodeName(destination) + ".part.XXXXXX";
        const int fd = ::mkstemp(part.data());
        if (fd >= 0) {
            ::close(fd);
            const bool whole = d->extract(d, const_cast<mscabd_file*>(found), part.data()) == MSPACK_ERR_OK;
            const QString partName = QFile::decodeName(part);
            if (whole) {
                ::chmod(part.constData(), isRunnable(partName) ? 0755 : 0644);
                if (::rename(part.constData(), QFile::encodeName(destination).constData()) == 0) result = 0;
            }
            if (result != 0) ::unlink(part.constData());
        }
    }
    d->close(d, cab);
    return result;
}

}  // namespace

QString CabinetName(const QString& cabinetPath, int n)
{
    if (n <= 1) return cabinetPath;
    const int nameStart = int(cabinetPath.lastIndexOf('/')) + 1;
    for (int i = int(cabinetPath.size()) - 1; i >= nameStart; --i)
        if (cabinetPath[i].isDigit()) return cabinetPath.left(i) + QString::number(n) + cabinetPath.mid(i + 1);
    return QString();
}

long ExtractFileFromCab(const QString& cabinetPath, const QString& member, const QString& destination,
                        int cabinetCount, const QString& sourceFolder)
{
    if (cabinetPath.isEmpty() || member.isEmpty() || destination.isEmpty()) return Failed;
    Decompressor dec;
    if (!dec.d) return Failed;
    QStringList names{member};
    if (member.startsWith('@') && member.size() > 1) names << member.mid(1);
    QString source = sourceFolder;
    if (!source.isEmpty()) EnsureSlash(source);
    for (const QString& name : names) {
        for (int n = 1; n <= std::max(cabinetCount, 1); ++n) {
            const QString cabinet = CabinetName(cabinetPath, n);
            if (cabinet.isEmpty()) break;
            QString at = cabinet;
            if (!QFileInfo(at).isFile() && !source.isEmpty()) at = source + QFileInfo(cabinet).fileName();
            if (!QFileInfo(at).isFile()) continue;
            if (extractFrom(dec.d, at, name, destination) == 0) return 0;
        }
    }
    return Failed;
}

}  // namespace toolkit
}  // namespace instavo
