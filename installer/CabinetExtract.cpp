#include "CabinetExtract.h"

#include "Destination.h"
#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"
#include "platform/shell/ShellFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>
#include <cstdlib>
#include <cstring>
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

// Counts the cabinets opened (headers read and member lists indexed) in this process.
int openedCabinets = 0;

QString memberName(const mscabd_file* f)
{
    return (f->attribs & MSCAB_ATTRIB_UTF_NAME) ? QString::fromUtf8(f->filename) : QString::fromLatin1(f->filename);
}

// A program or a script: the first bytes say so.
bool isRunnable(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char head[4] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    return (n == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0) || (n >= 2 && head[0] == '#' && head[1] == '!');
}

}  // namespace

// The cabinets of one pass: each opened at its first use and kept open, its members
// indexed by name (case ignored, the first of a name wins) in one walk of its list.
// The decompressor stays with them, so that members taken in the cabinet's order come
// out of one walk of the compressed data, where opening the cabinet again for every
// member would decompress its folder from the start each time.
struct CabinetPass::Cabinets {
    struct Open {
        mscabd_cabinet* cab = nullptr;
        QHash<QString, const mscabd_file*> members;
    };
    mscab_decompressor* d = mspack_create_cab_decompressor(nullptr);
    QHash<QString, Open> byPath;  // a cabinet that failed to open is kept with cab null

    ~Cabinets()
    {
        if (!d) return;
        for (const Open& o : std::as_const(byPath))
            if (o.cab) d->close(d, o.cab);
        mspack_destroy_cab_decompressor(d);
    }
    const Open& open(const QString& path)
    {
        auto it = byPath.find(path);
        if (it != byPath.end()) return *it;
        Open o;
        const QByteArray cabPath = QFile::encodeName(path);
        o.cab = d->open(d, const_cast<char*>(cabPath.constData()));
        ++openedCabinets;
        if (o.cab)
            for (const mscabd_file* f = o.cab->files; f; f = f->next) {
                const QString key = memberName(f).toCaseFolded();
                if (!o.members.contains(key)) o.members.insert(key, f);
            }
        return *byPath.insert(path, o);
    }

    // The member taken with a decompressor and a cabinet of its own, both closed after.
    static bool extractAlone(const QString& cabinet, const QString& name, const QByteArray& to)
    {
        mscab_decompressor* own = mspack_create_cab_decompressor(nullptr);
        if (!own) return false;
        bool whole = false;
        const QByteArray cabPath = QFile::encodeName(cabinet);
        if (mscabd_cabinet* cab = own->open(own, const_cast<char*>(cabPath.constData()))) {
            for (mscabd_file* f = cab->files; f && !whole; f = f->next)
                if (memberName(f).toCaseFolded() == name.toCaseFolded())
                    whole = own->extract(own, f, to.constData()) == MSPACK_ERR_OK;
            own->close(own, cab);
        }
        mspack_destroy_cab_decompressor(own);
        return whole;
    }

    // Extracts the member named `name` (case ignored) from one cabinet; 0 when it came
    // out whole into `destination`, Failed when the cabinet lacks it or is damaged.
    long extractFrom(const QString& cabinet, const QString& name, const QString& destination)
    {
        const Open& o = open(cabinet);
        if (!o.cab) return Failed;
        const mscabd_file* found = o.members.value(name.toCaseFolded());
        if (!found) return Failed;
        // Written under a name of its own beside the destination and renamed only
        // once whole, so that a damaged cabinet never leaves a cut file behind.
        QByteArray part = QFile::encodeName(destination) + ".part.XXXXXX";
        const int fd = ::mkstemp(part.data());
        if (fd < 0) return Failed;
        ::close(fd);
        long result = Failed;
        bool whole = d->extract(d, const_cast<mscabd_file*>(found), part.data()) == MSPACK_ERR_OK;
        // The kept decompressor carries the state of the folder it read last; should it
        // fail on this member, the member is taken once more as a cabinet of its own.
        if (!whole) whole = extractAlone(cabinet, name, part);
        if (whole) {
            ::chmod(part.constData(), isRunnable(part.constData()) ? 0755 : 0644);
            if (::rename(part.constData(), QFile::encodeName(destination).constData()) == 0) result = 0;
        }
        if (result != 0) ::unlink(part.constData());
        return result;
    }
};

namespace {
CabinetPass* currentPass = nullptr;
}

CabinetPass::CabinetPass() : cabinets(std::make_unique<Cabinets>()), outer(currentPass) { currentPass = this; }

CabinetPass::~CabinetPass() { currentPass = outer; }

int CabinetsOpened() { return openedCabinets; }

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
    // Outside a pass the call is a pass of its own.
    std::optional<CabinetPass> own;
    if (!currentPass) own.emplace();
    CabinetPass::Cabinets& cabinets = *currentPass->cabinets;
    if (!cabinets.d) return Failed;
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
            if (cabinets.extractFrom(at, name, destination) == 0) return 0;
        }
    }
    return Failed;
}

}  // namespace toolkit
}  // namespace instavo
