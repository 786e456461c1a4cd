// The sheet reader shut in cannot signal any process but itself: not its parent,
// which in the program is the program itself in the middle of a run. The real
// reader is started by this test, so this test is the parent it tries to signal.
#include "platform/sheet/Sheet.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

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

    // Landlock's signal scope on its own, where the kernel offers it (ABI 6): the
    // signals the call filter refuses are refused by the kernel too, and a pipe
    // whose signals the reader gave to its parent signals nobody.
    void signalScopeHoldsAlone()
    {
        const QByteArray answer = trySignals("signal-scope");
        if (answer.contains("no scope"))
            QSKIP("this kernel offers no Landlock signal scope (Landlock ABI 6 or later)");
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
