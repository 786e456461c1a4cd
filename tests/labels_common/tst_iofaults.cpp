// An I/O error at any system call of a print. A fault injector preloaded into this
// process (tests/support/fault_injector.c) makes the Nth call of one kind fail on
// the files of a print: the database's writes, syncs and truncations, its
// journal's writes, syncs, truncations and opens, the spool file's writes and
// close, and the port device's open, write and close; once (EIO, ENOSPC or a
// short write) or from then on. Each call of a clean 3-label master print fails in
// turn, on the "Temp.tmp" file road, on Lpt1 mapped to a pseudo-terminal and on
// COM1 mapped to the printer stand-in's pseudo-terminal, each
// time followed by the program's next start on this workstation (its runs in doubt
// resolved and told) and a clean print on the same waybill; for the faults that
// stay, also with no start between the two prints. Across every state no piece
// reaches the output twice, every piece that reached it is named by the history
// (or its journal) and the next start piece lies past it, and the messages of the
// failed print say what is known: never "nothing was printed" when the output
// holds labels or the history keeps their pieces reserved, never "not recorded"
// when the history holds the print, and the pieces named whenever labels went
// out unrecorded or their reservation stays. On COM1, where every byte the port
// took reaches the stand-in, a print of which no byte arrived is not printed and
// keeps no piece.
#include "FaultInjector.h"
#include "MasterPiecesJob.h"
#include "PrinterStandIn.h"
#include "RecordingTalk.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/history/HistoryLookups.h"
#include "core/history/PrintJournal.h"
#include "db/DeliveredDatabase.h"
#include "platform/disk/ProcessInstance.h"
#include "platform/spool/Spool.h"
#include "platform/spool/SpoolTestSeams.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <termios.h>
#include <unistd.h>

using labels::PrintEnd;

namespace {

const QString Mawb = QStringLiteral("16012345675");
constexpr int Labels = 3;

enum Mark { Db = 0, Journal, SpoolFile, Port, Marks };
const char* const MarkNames[] = {"database", "journal", "spool file", "port"};
const char* const KindNames[] = {"write", "sync", "truncation", "open", "close"};

// A printer at the other end of a pseudo-terminal: Lpt1's device is its terminal
// end, and what the hand-off wrote there is read as it arrives.
class PtyPrinter {
public:
    PtyPrinter()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        device = QString::fromLocal8Bit(::ptsname(master));
        // Held open, so the terminal keeps its raw settings between the copies.
        slave = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t {};
        if (slave < 0 || ::tcgetattr(slave, &t) != 0) return;
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        reader = std::make_unique<QSocketNotifier>(master, QSocketNotifier::Read);
        QObject::connect(reader.get(), &QSocketNotifier::activated, reader.get(), [this] { drain(); });
    }
    ~PtyPrinter()
    {
        reader.reset();
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    bool ok() const { return reader != nullptr; }
    // What arrived since the last take.
    QByteArray take()
    {
        drain();
        return std::exchange(got, {});
    }
    QString device;

private:
    void drain()
    {
        char buffer[4096];
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    }
    int master = -1, slave = -1;
    QByteArray got;
    std::unique_ptr<QSocketNotifier> reader;
};

// A master label of a dozen commands, the issue command last; "@DEST" carries
// the pieces ("P<first>-<last>").
const QString Template = QStringLiteral(
    "{D0508,0760,0468|}{AY;+05,0|}{C|}{PC001;0040,0100,1,1,J,00,B|}{PC002;0040,0200,1,1,J,00,B|}"
    "{PC003;0040,0300,1,1,J,00,B|}{LC;0020,0020,0740,0440,0,3|}{RC001;@DEST|}{RC002;KELVANE|}{RC003;HKG|}"
    "{XS;I,@PQTY|}");

// The pieces of the labels a stream issues: a label's pieces count once its issue
// command has come.
QList<qint64> piecesIn(const QByteArray& bytes)
{
    static const QRegularExpression label(QStringLiteral(R"(\{RC001;P(\d+)-(\d+)\|\})"));
    QList<qint64> out;
    const QString text = QString::fromLatin1(bytes);
    for (auto it = label.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (text.indexOf(QLatin1String("{XS;I,"), m.capturedEnd()) < 0) continue;
        for (qint64 p = m.captured(1).toLongLong(); p <= m.captured(2).toLongLong(); ++p) out << p;
    }
    return out;
}

QString piecesLine(qint64 first, qint64 last) { return QStringLiteral("pieces %1 to %2").arg(first).arg(last); }

struct Fault {
    int mark;
    FaultInjector::Kind kind;
    int error;  // 0: a short write
    bool persistent;
    bool startBetween;
    bool truncationToo = false;  // the file's truncations fail as well
    QString name(long n) const
    {
        return QStringLiteral("%1 %2 #%3 %4%5%6")
            .arg(QLatin1String(MarkNames[mark]),
                 QLatin1String(KindNames[kind]) + (truncationToo ? QStringLiteral(" and truncation") : QString()))
            .arg(n)
            .arg(error == 0 ? QStringLiteral("short") : QString::fromLocal8Bit(strerror(error)),
                 persistent ? QStringLiteral(", from then on") : QString(),
                 persistent && !startBetween ? QStringLiteral(", no start between") : QString());
    }
};

enum class Road { File, Lpt, Com };
const char* const RoadNames[] = {"Temp.tmp", "Lpt1", "COM1"};

// Marks the end of what one print sent to the stand-in: written to COM1's device
// by the test once the print closed the port, it arrives after all of it.
const QByteArray EndMark = QByteArrayLiteral("{END OF PRINT|}");

class Sweep {
public:
    Sweep(Road r) : lpt(r == Road::Lpt), com(r == Road::Com), roadName(QLatin1String(RoadNames[int(r)]))
    {
        if (com && !standIn.startSerial(&standInWhy)) return;
        road.setTec(com ? QStringLiteral("COM1") : lpt ? QStringLiteral("Lpt1") : QStringLiteral("Temp.tmp"),
                    QStringLiteral("300DPI"), false, QStringLiteral("115200"));
        road.setAskPort(false);
        road.setTemplate(QStringLiteral("master"), Template);
        if (lpt) road.device(QStringLiteral("LPT1"), printer.device);
        if (com) road.device(QStringLiteral("COM1"), standIn.programDevice());
        road.device(QStringLiteral("HandOffWaitMs"), QStringLiteral("2000"));
        faults.watch(Db, QByteArray("/") + delivered::MainFile);
        faults.watch(Journal, QByteArray("/") + delivered::MainFile + "-journal");
        faults.watch(SpoolFile, "/temp.tmp");
        if (lpt) faults.watch(Port, QFile::encodeName(printer.device));
        // The descriptor names the terminal the link leads to.
        if (com) faults.watch(Port, QFile::encodeName(QFileInfo(standIn.programDevice()).canonicalFilePath()));
        // Thousands of prints: what a sync does to the disk is no part of them.
        faults.skipSyncs(true);
        prompter.setLenient(true);
    }

    // One print of the waybill's next three pieces; what reached the output.
    struct Print {
        PrintEnd end = PrintEnd::NotPrinted;
        qint64 first = 0;
        QList<qint64> out;
        QStringList told;
        qsizetype bytes = 0;  // COM1: bytes of the print that reached the stand-in
    };

    // COM1: what reached the stand-in since the last take, all of it (up to the
    // test's end mark, written after the print); empty with `standInWhy` told when
    // the mark never came.
    QByteArray takeFromStandIn()
    {
        const int fd = ::open(QFile::encodeName(standIn.programDevice()).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        const bool marked = fd >= 0 && ::write(fd, EndMark.constData(), size_t(EndMark.size())) == EndMark.size();
        if (fd >= 0) ::close(fd);
        if (!marked || !QTest::qWaitFor([&] { return standIn.printed().contains(EndMark); }, 30000)) {
            standInWhy = QStringLiteral("the end mark did not reach the stand-in");
            return {};
        }
        QByteArray got = standIn.printed();
        standIn.clear();
        got.truncate(got.indexOf(EndMark));
        return got;
    }
    Print print()
    {
        Print p;
        p.first = history::NextStartPiece(*MainConnection, Mawb);
        const qint64 last = p.first + Labels - 1;
        labels::PrintJob job = MasterPiecesJob(Mawb, p.first, Labels, QStringLiteral("P%1-%2").arg(p.first).arg(last));
        RecordingTalk talk;
        const labels::PrintJobOutcome o = labels::RunPrintJob(job, talk);
        p.end = o.status;
        p.told = talk.messages();
        for (const labels::Problem& problem : o.problems) p.told << problem.message;
        for (int i = 0; i < 500 && spool::runningTransfers() > 0; ++i) QTest::qWait(1);
        // The test's own look at the output fails nothing.
        faults.disarm();
        const QByteArray bytes = com ? takeFromStandIn() : lpt ? printer.take() : road.spool();
        p.bytes = bytes.size();
        p.out = piecesIn(bytes);
        return p;
    }

    // The program starts again on this workstation: its runs in doubt are written
    // as prints, and the notice of them taken.
    QString start()
    {
        const QString gone = QSysInfo::machineHostName() + QStringLiteral("/an-earlier-boot/1/1");
        MainConnection->execute(QStringLiteral("UPDATE PRINTJOURNAL SET INSTANCE = ? WHERE INSTANCE = ?"),
                                {gone, process::ThisInstance()});
        history::ResolveRunsInDoubt(*MainConnection, history::ThisWorkstation());
        return history::TakeRunsInDoubtNotice(*MainConnection, history::ThisWorkstation());
    }

    bool pendingHere()
    {
        for (const history::JournalEntry& e : history::PendingRuns(*MainConnection, Mawb))
            if (e.instance == process::ThisInstance()) return true;
        return false;
    }

    // Every piece that reached the output, once: a second time is a fault.
    void issued(const QList<qint64>& out, const QString& state)
    {
        for (qint64 p : out) {
            if (printed.contains(p)) failures << QStringLiteral("%1: piece %2 printed twice").arg(state).arg(p);
            printed.insert(p);
        }
    }

    // Runs one fault state; false when the fault never struck (past the last call).
    bool run(const Fault& f, long n)
    {
        const QString state = QStringLiteral("%1 (%2)").arg(f.name(n), roadName);
        unsigned marks = 1u << f.mark;
        const unsigned kinds = FaultInjector::kind(f.kind) | (f.truncationToo ? FaultInjector::kind(FaultInjector::Truncate) : 0);
        faults.arm(marks, kinds, n, f.persistent, f.error);
        Print bad = print();
        const long fired = faults.fired();
        if (fired == 0) return false;
        ++states;
        const qint64 last = bad.first + Labels - 1;
        const bool pending = pendingHere();
        const bool recorded = !pending && history::NextStartPiece(*MainConnection, Mawb) > last;
        const QString told = bad.told.join(QStringLiteral("\n---\n"));
        const auto fault = [&](const QString& what) {
            failures << QStringLiteral("%1: %2 [%3 out; told: %4]")
                            .arg(state, what)
                            .arg(bad.out.size())
                            .arg(told.isEmpty() ? QStringLiteral("nothing") : told);
        };
        issued(bad.out, state);
        const bool saysNothing = told.contains(QLatin1String("nothing was printed"), Qt::CaseInsensitive)
                                 || told.contains(QLatin1String("Nothing of it was sent"), Qt::CaseInsensitive);
        const bool namesPieces = told.contains(piecesLine(bad.first, last));
        if (!bad.out.isEmpty() && saysNothing) fault("labels went out, yet the message says nothing was printed");
        if (!bad.out.isEmpty() && !recorded && !namesPieces) fault("labels went out unrecorded, and their pieces go unnamed");
        if (bad.out.isEmpty() && pending && !namesPieces)
            fault("nothing went out, yet its pieces stay reserved unnamed (the next start records them as printed)");
        if (recorded && told.contains(QLatin1String("was not recorded"))) fault("the print is recorded, yet the message says it was not");
        if (bad.out.isEmpty() && !recorded && !pending && !saysNothing)
            fault("nothing went out and nothing was recorded, and the message does not say so");
        // A reservation whose commit is in doubt may stay, named and told as not printed.
        if (com && bad.bytes == 0 && (recorded || (pending && !(saysNothing && namesPieces))))
            fault("no byte reached the printer, yet its pieces are kept as if they may have printed");
        if (bad.end == PrintEnd::Printed && (bad.out.size() != Labels || !recorded))
            fault("the print ended as printed, yet the output or the history does not hold it");

        const QString notice = f.startBetween ? start() : QString();
        if (f.startBetween && !bad.out.isEmpty() && !recorded && !notice.contains(piecesLine(bad.first, last)))
            fault("labels went out unrecorded and the next start does not name them");

        const Print clean = print();
        issued(clean.out, state + QStringLiteral(", the clean print after it"));
        if (clean.end != PrintEnd::Printed || clean.out.size() != Labels || !clean.told.isEmpty())
            fault(QStringLiteral("the clean print after it did not print: %1").arg(clean.told.join(" | ")));
        start();
        const qint64 next = history::NextStartPiece(*MainConnection, Mawb);
        for (qint64 p : bad.out + clean.out)
            if (p >= next) fault(QStringLiteral("piece %1 went out, yet the next print starts at %2").arg(p).arg(next));
        return true;
    }

    void sweep(const Fault& f)
    {
        for (long n = 1; n < 1000 && run(f, n); ++n) {
        }
    }

    const bool lpt, com;
    const QString roadName;
    PtyPrinter printer;
    PrinterStandIn standIn;
    QString standInWhy;
    RoadFixture road;
    FaultInjector faults;
    ScriptedPrompter prompter;
    QSet<qint64> printed;
    QStringList failures;
    int states = 0;
};

}  // namespace

class tst_iofaults : public QObject {
    Q_OBJECT
private slots:
    void everyCallOfAPrintFails_data()
    {
        QTest::addColumn<int>("roadNumber");
        QTest::newRow("Temp.tmp") << int(Road::File);
        QTest::newRow("Lpt1 on a terminal") << int(Road::Lpt);
        QTest::newRow("COM1 on the stand-in") << int(Road::Com);
    }
    void everyCallOfAPrintFails()
    {
        QFETCH(int, roadNumber);
        const Road road = Road(roadNumber);
        const bool lpt = road == Road::Lpt;
        Sweep s(road);
        QVERIFY(!lpt || s.printer.ok());
        if (road == Road::Com && !s.standInWhy.isEmpty()) QSKIP(qPrintable("no pseudo-terminal pair: " + s.standInWhy));
        // A clean print first: every kind of call a print makes, counted.
        s.faults.reset();
        const Sweep::Print first = s.print();
        QVERIFY2(first.end == PrintEnd::Printed, qPrintable(first.told.join('\n')));
        QCOMPARE(first.out.size(), Labels);
        s.issued(first.out, "the first print");
        using K = FaultInjector::Kind;
        QList<Fault> all;
        const QList<int> marks = road == Road::File ? QList<int>{Db, Journal, SpoolFile}
                                                    : QList<int>{Db, Journal, SpoolFile, Port};
        for (int m : marks)
            for (K k : {K::Write, K::Sync, K::Truncate, K::Open, K::Close}) {
                if (s.faults.calls(m, k) == 0) continue;
                const QList<int> errors = k == K::Write ? QList<int>{EIO, ENOSPC, 0} : QList<int>{EIO};
                for (int e : errors) all << Fault{m, k, e, false, true};
                for (int e : errors)
                    if (e != 0) all << Fault{m, k, e, true, true} << Fault{m, k, e, true, false};
            }
        // A spool file that can be neither written nor emptied any more.
        all << Fault{SpoolFile, K::Write, EIO, true, true, true};
        for (const Fault& f : all) s.sweep(f);
        QVERIFY2(s.standInWhy.isEmpty(), qPrintable(s.standInWhy));
        qInfo("%d fault states", s.states);
        // Each failed state in a line, the first ones with what was told.
        for (qsizetype i = 0; i < s.failures.size(); ++i)
            qWarning("%s", qPrintable(i < 5 ? s.failures[i] : s.failures[i].left(s.failures[i].indexOf(" ["))));
        QVERIFY2(s.failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 states failed").arg(s.failures.size()).arg(s.states)));
    }
};

FAULT_INJECTOR_TEST_MAIN(tst_iofaults, FAULT_INJECTOR)

#include "tst_iofaults.moc"
