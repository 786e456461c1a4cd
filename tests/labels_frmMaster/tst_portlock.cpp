// The serial port after another program held it: frmMaster prints on COM1 at once
// when the program that held the port was killed - also when the killed program's
// process number has been taken again by a thread of this program, which the port
// library alone takes for the holder still running - and is refused with the
// library's message while a live process holds the port. A lock left empty by a
// program killed before it wrote its number is taken over at once as well.
#include "MasterFixture.h"
#include "PrinterStandIn.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/UiTestSeams.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <QElapsedTimer>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// This test program started again as the holder of a port: it opens COM1 of the
// program folder as the program does for a print, says "open" and waits to be killed.
int holdPort(const char* folder)
{
    ui::setProgramFolder(QString::fromLocal8Bit(folder));
    serial::PrinterPort port;
    port.setCommPort(1);
    QString error;
    if (!port.open(&error)) {
        std::printf("refused %s\n", qPrintable(error));
        return 1;
    }
    std::printf("open\n");
    std::fflush(stdout);
    for (;;) ::pause();
}

struct Holder {
    QProcess process;
    bool start(const QString& folder)
    {
        process.start(QCoreApplication::applicationFilePath(), {"--hold-port", folder});
        if (!process.waitForStarted(5000)) return false;
        QByteArray said;
        while (!said.contains('\n') && process.waitForReadyRead(10000)) said += process.readAllStandardOutput();
        return said.startsWith("open");
    }
    pid_t pid() const { return pid_t(process.processId()); }
    void kill()
    {
        if (process.state() == QProcess::NotRunning) return;
        ::kill(pid(), SIGKILL);
        process.waitForFinished(5000);
    }
    ~Holder() { kill(); }
};

// The lock file the port library keeps for `device`, where one stands.
QString lockOf(const QString& device)
{
    const QString name = "LCK.." + QString(device).replace('/', '_');
    for (const QString& folder : QStringList{"/var/lock", "/run/lock", "/tmp", "/var/tmp", QDir::tempPath()})
        if (QFile::exists(folder + "/" + name)) return folder + "/" + name;
    return {};
}

// A thread of this program whose id is a given number, as the system hands out a
// number that fell free again. Needs the right to set the next number; tid() is 0
// when it could not be had.
class ThreadWithNumber {
public:
    explicit ThreadWithNumber(pid_t wanted)
    {
        for (int attempt = 0; attempt < 50 && id != wanted; ++attempt) {
            stop();
            QFile next("/proc/sys/kernel/ns_last_pid");
            if (!next.open(QIODevice::WriteOnly) || next.write(QByteArray::number(wanted - 1)) <= 0) return;
            next.close();
            id = 0;
            stopping = false;
            thread = std::thread([this] {
                id = pid_t(::syscall(SYS_gettid));
                while (!stopping) ::usleep(1000);
            });
            while (id == 0) ::usleep(100);
        }
        if (id != wanted) stop();
    }
    ~ThreadWithNumber() { stop(); }
    pid_t tid() const { return id; }

private:
    void stop()
    {
        stopping = true;
        if (thread.joinable()) thread.join();
        id = 0;
    }
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<pid_t> id{0};
};

}  // namespace

class TestPortLock : public QObject {
    Q_OBJECT
private slots:
    void printAfterAnotherHeldThePort_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("prints");
        QTest::newRow("holder killed") << "killed" << true;
        QTest::newRow("holder killed, its number now a thread here") << "killed, number taken" << true;
        QTest::newRow("holder running") << "running" << false;
        // Killed between making the lock file and writing its number there.
        QTest::newRow("holder killed, its lock empty") << "killed, lock empty" << true;
        QTest::newRow("empty lock of a taker still running") << "lock empty, taker running" << false;
    }
    void printAfterAnotherHeldThePort()
    {
        QFETCH(QString, before);
        QFETCH(bool, prints);
        MasterFixture f;
        PrinterStandIn printer;
        QString error;
        if (!printer.startSerial(&error)) QSKIP(qPrintable("no pseudo-terminal pair: " + error));
        f.road.device("COM1", printer.programDevice());
        f.road.setTec("COM1");

        Holder holder;
        QVERIFY(holder.start(f.road.installation.programFolder()));
        const QString lock = lockOf(printer.programDevice());
        QVERIFY2(!lock.isEmpty(), "the holder took no lock");
        // A lock the row leaves behind would stay in the system's lock folder.
        const auto removeLock = qScopeGuard([&] {
            holder.kill();
            QFile::remove(lock);
        });
        const pid_t killed = holder.pid();
        std::unique_ptr<ThreadWithNumber> taken;
        if (before != "running") holder.kill();
        if (before == "killed, number taken") {
            taken = std::make_unique<ThreadWithNumber>(killed);
            if (taken->tid() != killed) QSKIP("the next process number cannot be set here");
        }
        // A taker of the port library holds the file it made locked while it lives.
        int taker = -1;
        const auto untake = qScopeGuard([&taker] {
            if (taker >= 0) ::close(taker);
        });
        if (before.contains("lock empty")) {
            holder.kill();
            QVERIFY(QFile::resize(lock, 0));
            if (before.contains("taker running")) {
                taker = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
                QVERIFY(taker >= 0 && ::flock(taker, LOCK_EX | LOCK_NB) == 0);
            }
        }
        QElapsedTimer took;
        took.start();

        f.open();
        if (!prints) f.prompt.expect(printer.programDevice() + ": Permission error while locking the device");
        f.printedOnce("2");
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        if (prints) {
            // Not the library's thirty seconds of waiting out a lock it cannot judge:
            // under half of them, which a busy machine's slower print stays within.
            QVERIFY2(took.elapsed() < 15000, qPrintable(QString::number(took.elapsed())));
            QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
            // The label is read once it has come whole, up to its issue command.
            QVERIFY2(printer.waitForLabels(1), printer.printed().constData());
            const tec::Stream sent = tec::parse(printer.printed());
            QCOMPARE(sent.labels.size(), 1);
            QCOMPARE(sent.labels[0].quantity, 2);
            QCOMPARE(f.history("SN", "16012345675").toInt(), 2);
            QCOMPARE(f.road.notices, QStringList{"DATA SEND TO COM1"});
        } else {
            QTest::qWait(200);
            QCOMPARE(printer.printed(), QByteArray());
            QVERIFY(!f.history("SN", "16012345675").isValid());
            QVERIFY(QFile::exists(lock));
        }
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--hold-port") == 0) {
        QCoreApplication app(argc, argv);
        return holdPort(argv[2]);
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPortLock test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portlock.moc"
