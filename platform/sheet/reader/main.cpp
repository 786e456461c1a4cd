// kelvane-sheet-reader: reads one workbook with FreeXL and writes what it found
// to its standard output in the sheet reader's record form. It runs as a process
// of its own so that a workbook that crashes the library ends only this process,
// and shuts itself in before it opens the workbook (ReaderSandbox), so that a
// workbook that takes the library over can do nothing but read itself.
//   kelvane-sheet-reader names <workbook>
//   kelvane-sheet-reader sheet <workbook> <sheet name>
// For the tests of that wall, the reader shut in around <workbook> tries one thing
// a workbook must never make it do, and says whether it was let:
//   kelvane-sheet-reader --try-in-sandbox read|write|child|network <workbook> [<file>]
// or signals its parent (SIGUSR1) every way there is, and itself, and answers how
// each went ("signal": the whole sandbox; "signal-scope": Landlock's signal scope
// alone, or "no scope" where the kernel has none):
//   kelvane-sheet-reader --try-in-sandbox signal|signal-scope <workbook>
#include "FreexlSheet.h"
#include "ReaderSandbox.h"
#include "platform/sheet/SheetWire.h"

#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <cstdio>

namespace {

void limitResources()
{
    // A crash leaves no core file behind. Workbooks that declare more than the
    // largest sheet an import reads are refused before they are opened, so reading
    // any other stays well inside these bounds; a workbook that makes the library
    // allocate or loop without end fails here instead of starving the workstation.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Under the address sanitizer (a review build) the sanitizer's shadow memory
    // takes terabytes of address space; there the bound is the sanitizer's own.
#if !KELVANE_SANITIZED
    const rlim_t memory = rlim_t(sheet::ReaderMemoryLimitMB) << 20;
    const rlimit space{memory, memory};
    setrlimit(RLIMIT_AS, &space);
#endif
    // The program that starts the reader sets its processor bound (a test, a small
    // one); the reader only ever lowers what it was given, to its own default. At
    // the bound the kernel ends it (SIGXCPU, and SIGKILL a second later).
    rlimit cpu{};
    if (getrlimit(RLIMIT_CPU, &cpu) != 0) cpu = {RLIM_INFINITY, RLIM_INFINITY};
    const rlim_t most = rlim_t(sheet::ReaderCpuLimitSeconds);
    if (cpu.rlim_cur == RLIM_INFINITY || cpu.rlim_cur > most) cpu.rlim_cur = most;
    if (cpu.rlim_max == RLIM_INFINITY || cpu.rlim_max > cpu.rlim_cur + 1) cpu.rlim_max = cpu.rlim_cur + 1;
    setrlimit(RLIMIT_CPU, &cpu);
}

int write(const QByteArray& record)
{
    const size_t n = std::fwrite(record.constData(), 1, size_t(record.size()), stdout);
    return n == size_t(record.size()) && std::fflush(stdout) == 0 ? 0 : 1;
}

volatile std::sig_atomic_t signalsToSelf = 0;
// Taken before the reader is shut in, which leaves it no call to ask.
pid_t parentAtStart = 0;
uid_t userAtStart = 0;

// "name=0" for a call that went through, else "name=" and its error number's name.
QByteArray outcome(const char* name, long result)
{
    const int error = errno;
    QByteArray r = QByteArray(name) + '=';
    if (result >= 0) return r + '0';
    return r + (error == EPERM ? QByteArray("EPERM") : QByteArray::number(error));
}

// Every way to signal the parent (SIGUSR1; 0 only for the process group and
// every process, which a signal would reach beyond the test), then itself.
QByteArray trySignals()
{
    const pid_t parent = parentAtStart;
    const pid_t self = ::getpid();
    std::signal(SIGUSR1, [](int) { signalsToSelf = signalsToSelf + 1; });
    siginfo_t info{};
    info.si_code = SI_QUEUE;
    info.si_pid = self;
    info.si_uid = userAtStart;
    QByteArrayList out{"landlock=" + QByteArray::number(sheet::sandbox::landlockAbi()), "parent:"};
    out << outcome("kill", ::kill(parent, SIGUSR1));
    out << outcome("kill-group", ::kill(0, 0));
    out << outcome("kill-all", ::kill(-1, 0));
    out << outcome("tkill", ::syscall(SYS_tkill, parent, SIGUSR1));
    out << outcome("tgkill", ::syscall(SYS_tgkill, parent, parent, SIGUSR1));
    out << outcome("rt_sigqueueinfo", ::syscall(SYS_rt_sigqueueinfo, parent, SIGUSR1, &info));
    out << outcome("rt_tgsigqueueinfo", ::syscall(SYS_rt_tgsigqueueinfo, parent, parent, SIGUSR1, &info));
    const long pidfd = ::syscall(SYS_pidfd_open, parent, 0);
    out << outcome("pidfd_send_signal", pidfd < 0 ? pidfd : ::syscall(SYS_pidfd_send_signal, pidfd, SIGUSR1, nullptr, 0));
    // A pipe whose signals the parent owns: a byte written into it would signal the
    // parent. Shut in whole, the reader can make no pipe: then its answer pipe.
    int ends[2] = {-1, -1};
    if (::pipe(ends) == 0) {
        ::fcntl(ends[0], F_SETSIG, SIGUSR1);
        ::fcntl(ends[0], F_SETFL, O_ASYNC | O_NONBLOCK);
        out << outcome("F_SETOWN", ::fcntl(ends[0], F_SETOWN, parent));
        const bool written = ::write(ends[1], "x", 1) == 1;
        if (!written) out << "F_SETOWN-write-failed";
    } else {
        out << outcome("F_SETOWN", ::fcntl(STDOUT_FILENO, F_SETOWN, parent));
    }
    out << "self:" << outcome("kill-0", ::kill(self, 0)) << outcome("kill", ::kill(self, SIGUSR1))
        << outcome("tkill", ::syscall(SYS_tkill, ::gettid(), SIGUSR1))
        << outcome("tgkill", ::syscall(SYS_tgkill, self, ::gettid(), SIGUSR1))
        << outcome("rt_sigqueueinfo", ::syscall(SYS_rt_sigqueueinfo, self, SIGUSR1, &info));
    out << "received=" + QByteArray::number(int(signalsToSelf));
    return out.join(' ');
}

// What --try-in-sandbox tried, as an error record: "let" when it was done.
int tryInSandbox(const QByteArray& what, const QByteArray& file)
{
    bool let = false;
    if (what == "read") {
        const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
        char byte;
        let = fd >= 0 && ::read(fd, &byte, 1) >= 0;
    } else if (what == "write") {
        let = ::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600) >= 0;
    } else if (what == "child") {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        let = child > 0;
    } else if (what == "network") {
        let = ::socket(AF_INET, SOCK_STREAM, 0) >= 0;
    } else if (what == "signal" || what == "signal-scope") {
        return write(sheet::wire::encodeError(QString::fromLatin1(trySignals())));
    }
    return write(sheet::wire::encodeError(QString::fromLatin1(let ? "let" : "refused")));
}

}  // namespace

int main(int argc, char** argv)
{
    limitResources();
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const bool trying = mode == "--try-in-sandbox" && (argc == 4 || argc == 5);
    if (!((mode == "names" && argc == 3) || (mode == "sheet" && argc == 4) || trying)) {
        std::fprintf(stderr, "usage: %s names <workbook> | sheet <workbook> <sheet name>\n", argv[0]);
        return 2;
    }
    parentAtStart = ::getppid();
    userAtStart = ::getuid();
    const QString path = QFile::decodeName(argv[trying ? 3 : 2]);
    if (trying && QByteArray(argv[2]) == "signal-scope") {
        if (const QString problem = sheet::sandbox::signalScopeAlone(); !problem.isEmpty())
            return write(sheet::wire::encodeError(QStringLiteral("no scope: ") + problem));
        return tryInSandbox(argv[2], QByteArray());
    }
    if (const QString problem = sheet::sandbox::enter(path); !problem.isEmpty())
        return write(sheet::wire::encodeError(
            QStringLiteral("The workbook \"%1\" cannot be read: the sheet reader cannot shut itself in (%2).")
                .arg(path, problem)));
    if (trying) return tryInSandbox(argv[2], argc == 5 ? QByteArray(argv[4]) : QByteArray());
    try {
        if (mode == "names") return write(sheet::wire::encodeNames(sheet::freexl::sheetNames(path)));
        return write(sheet::wire::encodeTable(sheet::freexl::readSheet(path, QString::fromUtf8(argv[3]))));
    } catch (const sheet::Error& e) {
        return write(sheet::wire::encodeError(e.description()));
    } catch (const std::bad_alloc&) {
        return write(sheet::wire::encodeError(
            QStringLiteral("The workbook \"%1\" is too large to be read.").arg(path)));
    }
}
