// The sheet reader shut in cannot signal, reschedule or change any process but
// itself: not its parent, which in the program is the program itself in the
// middle of a run; nor change any file's mode, owner, times or attributes, the
// workbook's own included. The real reader is started by this test, so this test
// is the parent it tries to reach; code preloaded into it (ReaderTakenOver.cpp)
// runs where the spreadsheet library does, as a workbook that took it over would.
#include "XlsFixture.h"
#include "platform/sheet/Sheet.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// What a file is, as far as the reader must leave it: its mode, owner, times of
// change and of content, and its extended attributes; its access time too, for a
// file the reader may not even read.
QByteArray fileState(const QString& path, bool withAccessTime)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0) return "<gone>";
    QByteArray state = QByteArray::number(st.st_mode, 8) + ' ' + QByteArray::number(st.st_uid) + ':'
        + QByteArray::number(st.st_gid) + " size " + QByteArray::number(qint64(st.st_size)) + " mtime "
        + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec))
        + " ctime " + QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.'
        + QByteArray::number(qint64(st.st_ctim.tv_nsec));
    if (withAccessTime)
        state += " atime " + QByteArray::number(qint64(st.st_atim.tv_sec)) + '.'
            + QByteArray::number(qint64(st.st_atim.tv_nsec));
    char names[1024];
    const ssize_t n = ::llistxattr(name.constData(), names, sizeof names);
    for (ssize_t i = 0; i < n; i += ssize_t(std::strlen(names + i)) + 1) {
        char value[256];
        const ssize_t v = ::lgetxattr(name.constData(), names + i, value, sizeof value);
        state += QByteArray(" ") + (names + i) + '=' + QByteArray(value, v > 0 ? int(v) : 0);
    }
    return state;
}

// What the reader must leave of this process: its priority, processors,
// scheduling, disk priority and limit of open files.
QByteArray processState()
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    ::sched_getaffinity(0, sizeof cpus, &cpus);
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    return "nice " + QByteArray::number(nice) + " processors " + QByteArray::number(CPU_COUNT(&cpus))
        + " scheduler " + QByteArray::number(::sched_getscheduler(0)) + " disk priority "
        + QByteArray::number(::syscall(SYS_ioprio_get, 1, 0)) + " files " + QByteArray::number(qint64(files.rlim_cur));
}

volatile std::sig_atomic_t signalsReceived = 0;

void countSignal(int) { signalsReceived = signalsReceived + 1; }

// In the reader's process before it starts: Landlock answers as on a kernel that
// has none (ENOSYS), so the reader's sandbox stands on its call filter alone.
void withoutLandlock()
{
    static sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_landlock_create_ruleset, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    static sock_fprog program{sizeof code / sizeof code[0], code};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        ::_exit(97);
}

}  // namespace

class tst_readersandbox : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // The reader's answer to `--try-in-sandbox <mode>`, after it has ended.
    QByteArray trySignals(const QString& mode, bool landlock = true)
    {
        const QString book = dir.filePath("book.xls");
        QFile f(book);
        f.open(QIODevice::WriteOnly);
        f.write("not read");
        f.close();
        QProcess reader;
        if (!landlock) reader.setChildProcessModifier(withoutLandlock);
        reader.start(sheet::readerProgram(), {"--try-in-sandbox", mode, book});
        if (!reader.waitForStarted(10000)) return "<not started: " + reader.errorString().toUtf8() + ">";
        if (!reader.waitForFinished(10000)) return "<no end>";
        if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
            return "<ended with " + QByteArray::number(reader.exitCode()) + ">";
        return reader.readAllStandardOutput();
    }

    // The reader reading `book`'s sheet names with the stand-in for a library taken
    // over preloaded, its answer after it has ended.
    QByteArray takenOver(const QString& book, const QString& victim, bool thread, bool landlock)
    {
        QProcess reader;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", KELVANE_READER_TAKEN_OVER);
        environment.insert("KELVANE_TAKEN_OVER_VICTIM", victim);
        if (thread) environment.insert("KELVANE_TAKEN_OVER_THREAD", "1");
        // A sanitized reader wants its run-time first among the libraries.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        reader.setProcessEnvironment(environment);
        if (!landlock) reader.setChildProcessModifier(withoutLandlock);
        reader.start(sheet::readerProgram(), {"names", book});
        if (!reader.waitForStarted(10000)) return "<not started: " + reader.errorString().toUtf8() + ">";
        if (!reader.waitForFinished(10000)) return "<no end>";
        if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
            return "<ended with " + QByteArray::number(reader.exitCode()) + "> " + reader.readAllStandardOutput();
        return reader.readAllStandardOutput();
    }

    // A workbook the reader gets as far as the library with, and a file of the
    // user beside it that it was not given; both with an attribute to keep and
    // times of their own.
    void makeBookAndVictim(QString* book, QString* victim)
    {
        *book = dir.filePath("taken-over.xls");
        *victim = dir.filePath("victim.txt");
        QFile::remove(*book);
        QFile::remove(*victim);
        QString error;
        QVERIFY2(xlsfixture::write(*book, {{"house45", {{"HAWB#"}, {"KVR-1"}}}}, &error), qPrintable(error));
        QFile f(*victim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("the clerk's own file");
        f.close();
        for (const QString& path : {*book, *victim}) {
            const QByteArray name = QFile::encodeName(path);
            QCOMPARE(::chmod(name.constData(), path == *victim ? 0600 : 0644), 0);
            // A file system without user attributes keeps none to lose.
            QVERIFY(::setxattr(name.constData(), "user.kept", "kept", 4, 0) == 0 || errno == ENOTSUP);
            const timeval past[2] = {{1000000000, 0}, {1000000000, 0}};
            QCOMPARE(::utimes(name.constData(), past), 0);
        }
    }

private slots:
    void initTestCase()
    {
        struct sigaction a {};
        a.sa_handler = countSignal;
        sigemptyset(&a.sa_mask);
        QVERIFY(::sigaction(SIGUSR1, &a, nullptr) == 0);
    }
    void init() { signalsReceived = 0; }

    // The whole sandbox, and the same on a kernel without Landlock: every way to
    // signal the parent fails with EPERM and nothing reaches it, while the reader
    // still signals itself.
    void readerCannotSignalItsParent_data()
    {
        QTest::addColumn<bool>("landlock");
        QTest::newRow("this kernel") << true;
        QTest::newRow("a kernel without Landlock") << false;
    }
    void readerCannotSignalItsParent()
    {
        QFETCH(bool, landlock);
        const QByteArray answer = trySignals("signal", landlock);
        QVERIFY2(answer.contains("parent: "), answer.constData());
        if (!landlock) QVERIFY2(answer.contains("landlock=0 "), answer.constData());
        for (const char* call : {"kill", "kill-group", "kill-all", "tkill", "tgkill", "rt_sigqueueinfo",
                                 "rt_tgsigqueueinfo", "pidfd_send_signal", "F_SETOWN"})
            QVERIFY2(answer.contains(QByteArray(" ") + call + "=EPERM"), qPrintable(QString(call) + ": " + answer));
        QVERIFY2(answer.contains("self: kill-0=0 kill=0 tkill=0 tgkill=0 rt_sigqueueinfo=0 received=4"),
                 answer.constData());
        QCOMPARE(int(signalsReceived), 0);
    }

    // Code run inside the library after the sandbox, as a crafted workbook's would:
    // every change of a file's mode, owner, times or attributes is refused, on a
    // file outside the workbook and on the workbook itself, and so is every change
    // of the program's scheduling; so is a call the filter cannot know (a number no
    // kernel has yet, which the kernel itself would answer ENOSYS). The victim, the
    // workbook and this process are as they were. The same on a kernel without
    // Landlock: the call filter stands on its own.
    void readerTakenOverChangesNothingOutside_data()
    {
        QTest::addColumn<bool>("landlock");
        QTest::newRow("this kernel") << true;
        QTest::newRow("a kernel without Landlock") << false;
    }
    void readerTakenOverChangesNothingOutside()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QFETCH(bool, landlock);
        QString book, victim;
        makeBookAndVictim(&book, &victim);
        const QByteArray victimBefore = fileState(victim, true);
        const QByteArray bookBefore = fileState(book, false);
        const QByteArray processBefore = processState();
        const QByteArray answer = takenOver(book, victim, false, landlock);
        QVERIFY2(answer.endsWith(" end\n"), answer.constData());
        QCOMPARE(fileState(victim, true), victimBefore);
        QCOMPARE(fileState(book, false), bookBefore);
        QCOMPARE(processState(), processBefore);
        const QList<const char*> byName = {"chmod", "fchmodat", "fchmodat2", "chown", "lchown", "fchownat", "utime",
                                           "utimes", "futimesat", "utimensat", "setxattr", "lsetxattr", "setxattrat",
                                           "removexattr", "lremovexattr", "removexattrat", "truncate"};
        const QList<const char*> byDescriptor = {"fchmod", "fchmodat2-fd", "fchown", "fchownat-fd", "futimens",
                                                 "fsetxattr", "setxattrat-fd", "fremovexattr"};
        QVERIFY2(answer.contains("outside:open-path=0 "), answer.constData());
        QVERIFY2(answer.contains("workbook:open=0 "), answer.constData());
        for (const char* where : {"outside:", "workbook:"})
            for (const QList<const char*>& calls : {byName, byDescriptor})
                for (const char* call : calls) {
                    const QByteArray refused = QByteArray(" ") + where + call + "=EPERM ";
                    QVERIFY2(answer.contains(refused) || answer.startsWith(refused.mid(1)),
                             qPrintable(QString(where) + call + ": " + answer));
                }
        for (const char* call :
             {"setpriority", "sched_setaffinity", "sched_setscheduler", "sched_setparam", "ioprio_set", "prlimit"})
            QVERIFY2(answer.contains(QByteArray(" parent:") + call + "=EPERM "), qPrintable(QString(call) + ": " + answer));
        QVERIFY2(answer.contains(" unknown-call=EPERM "), answer.constData());
    }

    // A thread that runs before the reader shuts itself in would be outside the file
    // wall (Landlock holds for the thread that lays it): the reader, not alone,
    // refuses to read, and the thread never reads the file outside.
    void threadStartedBeforeTheSandboxReadsNothing()
    {
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QString book, victim;
        makeBookAndVictim(&book, &victim);
        const QByteArray answer = takenOver(book, victim, true, true);
        QVERIFY2(!answer.contains("thread-read="), answer.constData());
        QVERIFY2(answer.contains(QString("The workbook \"%1\" cannot be read: the sheet reader cannot shut itself in "
                                         "(2 threads run in it, where it must be alone).")
                                     .arg(book)
                                     .toUtf8()),
                 answer.constData());
    }

    // Landlock's signal scope on its own, where the kernel offers it (ABI 6): the
    // signals the call filter refuses are refused by the kernel too, and a pipe
    // whose signals the reader gave to its parent signals nobody.
    void signalScopeHoldsAlone()
    {
        // Asked of the kernel here, not of the reader: a reader that does not lay the
        // scope where the kernel has it fails.
        const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
        if (abi < 6) QSKIP("this kernel offers no Landlock signal scope (Landlock ABI 6 or later)");
        const QByteArray answer = trySignals("signal-scope");
        QVERIFY2(!answer.contains("no scope"), QByteArray(answer).replace('\0', ' ').constData());
        QVERIFY2(answer.contains("parent: "), answer.constData());
        for (const char* call :
             {"kill", "tkill", "tgkill", "rt_sigqueueinfo", "rt_tgsigqueueinfo", "pidfd_send_signal"})
            QVERIFY2(answer.contains(QByteArray(" ") + call + "=EPERM"), qPrintable(QString(call) + ": " + answer));
        QVERIFY2(answer.contains("self: kill-0=0 kill=0 tkill=0 tgkill=0 rt_sigqueueinfo=0 received=4"),
                 answer.constData());
        QCOMPARE(int(signalsReceived), 0);
    }
};

QTEST_GUILESS_MAIN(tst_readersandbox)
#include "tst_readersandbox.moc"
