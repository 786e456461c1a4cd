#include "CabinetExtract.h"
#include "TestSeams.h"

#include "FolderServices.h"
#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"
#include "platform/shell/ShellFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>
#include <cerrno>
#include <cstdio>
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

// A program or a script: its first bytes say so.
bool isRunnable(const char* head, std::size_t n)
{
    return (n >= 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0) || (n >= 2 && head[0] == '#' && head[1] == '!');
}

// The file a member is being written into: already open, so that the decompressor
// writes into it without opening it again, and its first bytes kept to tell a
// program from data without reading it back.
struct Output {
    int fd = -1;
    char head[4] = {};
    std::size_t headSize = 0;
    bool failed = false;

    void restart()
    {
        failed = ::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0;
        headSize = 0;
    }
};

// The decompressor's file calls: the cabinets are read through stdio, as the
// library's own calls do, and a member's file is the open Output of the moment.
struct PassSystem : mspack_system {
    Output* out = nullptr;

    struct Handle {
        FILE* in = nullptr;
        Output* out = nullptr;
    };
    static Handle* handle(mspack_file* f) { return reinterpret_cast<Handle*>(f); }
    // The library's warnings about a cabinet go nowhere: a damaged member fails its extraction.
    static void quiet(mspack_file*, const char*, ...) {}

    PassSystem()
    {
        open = [](mspack_system* self, const char* filename, int mode) -> mspack_file* {
            Handle h;
            if (mode == MSPACK_SYS_OPEN_READ) {
                h.in = std::fopen(filename, "rbe");  // not inherited by the programs setup runs
                if (!h.in) return nullptr;
            } else if (mode == MSPACK_SYS_OPEN_WRITE && static_cast<PassSystem*>(self)->out) {
                h.out = static_cast<PassSystem*>(self)->out;
            } else {
                return nullptr;  // nothing else is ever written
            }
            return reinterpret_cast<mspack_file*>(new Handle(h));
        };
        close = [](mspack_file* f) {
            if (!f) return;
            if (handle(f)->in) std::fclose(handle(f)->in);
            delete handle(f);
        };
        read = [](mspack_file* f, void* buffer, int bytes) -> int {
            Handle* h = handle(f);
            if (!h->in || bytes < 0) return -1;
            const std::size_t n = std::fread(buffer, 1, std::size_t(bytes), h->in);
            return (n == 0 && std::ferror(h->in)) ? -1 : int(n);
        };
        write = [](mspack_file* f, void* buffer, int bytes) -> int {
            Output* o = handle(f)->out;
            if (!o || o->failed || bytes < 0) return -1;
            const char* p = static_cast<const char*>(buffer);
            for (int i = 0; i < bytes && o->headSize < sizeof o->head; ++i) o->head[o->headSize++] = p[i];
            for (int done = 0; done < bytes;) {
                const ssize_t n = ::write(o->fd, p + done, std::size_t(bytes - done));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    o->failed = true;
                    return -1;
                }
                done += int(n);
            }
            return bytes;
        };
        seek = [](mspack_file* f, off_t offset, int mode) -> int {
            Handle* h = handle(f);
            const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
            return (h->in && ::fseeko(h->in, offset, whence) == 0) ? 0 : -1;
        };
        tell = [](mspack_file* f) -> off_t { return handle(f)->in ? ::ftello(handle(f)->in) : -1; };
        message = quiet;
        alloc = [](mspack_system*, std::size_t bytes) -> void* { return std::malloc(bytes); };
        free = [](void* ptr) { std::free(ptr); };
        copy = [](void* src, void* dest, std::size_t bytes) { std::memmove(dest, src, bytes); };
        null_ptr = nullptr;
    }
};

}  // namespace

// The cabinets of one pass: each opened at its first use and kept open, its members
// indexed by name (case ignored, the first of a name wins) in one walk of its list.
// The decompressor stays with them, so that members taken in the cabinet's order come
// out of one walk of the compressed data, where opening the cabinet again for every
// member would decompress its folder from the start each time.
struct CabinetPass::Cabinets {
    struct Open {
        // The library keeps this pointer as the cabinet's name and opens the file by
        // it again to extract: it must live as long as the cabinet stays open.
        QByteArray path;
        mscabd_cabinet* cab = nullptr;
        QHash<QString, const mscabd_file*> members;
    };
    PassSystem system;  // outlives the decompressors that call it
    mscab_decompressor* d = mspack_create_cab_decompressor(&system);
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
        o.path = QFile::encodeName(path);
        o.cab = d->open(d, const_cast<char*>(o.path.constData()));
        ++openedCabinets;
        if (o.cab)
            for (const mscabd_file* f = o.cab->files; f; f = f->next) {
                const QString key = memberName(f).toCaseFolded();
                if (!o.members.contains(key)) o.members.insert(key, f);
            }
        return *byPath.insert(path, o);
    }
    // A cabinet this pass has open: it was a file when it was opened, and it stays open.
    bool isOpen(const QString& path) const
    {
        const auto it = byPath.constFind(path);
        return it != byPath.constEnd() && it->cab;
    }

    // The member taken with a decompressor and a cabinet of its own, both closed after.
    bool extractAlone(const QString& cabinet, const QString& name, const QByteArray& to)
    {
        mscab_decompressor* own = mspack_create_cab_decompressor(&system);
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
        const QByteArray target = QFile::encodeName(destination);
        // A new file is written in place, made by this call alone (a link or file
        // put there first makes it fail) and removed again should the member not
        // come out whole. A file already there is replaced only by a whole member:
        // that one is written under a name of its own beside it and renamed over it.
        QByteArray part;
        Output out;
        out.fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out.fd < 0) {
            if (errno != EEXIST) return Failed;
            part = target + ".part.XXXXXX";
            out.fd = ::mkostemp(part.data(), O_CLOEXEC);
            if (out.fd < 0) return Failed;
        }
        const QByteArray& written = part.isEmpty() ? target : part;
        system.out = &out;
        bool whole = d->extract(d, const_cast<mscabd_file*>(found), written.constData()) == MSPACK_ERR_OK;
        // The kept decompressor carries the state of the folder it read last; should it
        // fail on this member, the member is taken once more as a cabinet of its own.
        if (!whole) {
            out.restart();
            whole = !out.failed && extractAlone(cabinet, name, written);
        }
        system.out = nullptr;
        whole = whole && !out.failed && ::fchmod(out.fd, isRunnable(out.head, out.headSize) ? 0755 : 0644) == 0;
        whole = ::close(out.fd) == 0 && whole;
        if (whole && (part.isEmpty() || ::rename(part.constData(), target.constData()) == 0)) return 0;
        ::unlink(written.constData());
        return Failed;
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
            if (!cabinets.isOpen(at)) {
                if (!QFileInfo(at).isFile() && !source.isEmpty()) at = source + QFileInfo(cabinet).fileName();
                if (!cabinets.isOpen(at) && !QFileInfo(at).isFile()) continue;
            }
            if (cabinets.extractFrom(at, name, destination) == 0) return 0;
        }
    }
    return Failed;
}

}  // namespace toolkit
}  // namespace instavo
