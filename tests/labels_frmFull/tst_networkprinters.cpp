// A label printer on the network (LPT1=socket://HOST:PORT) and one set up in CUPS
// (LPT1=cups:QUEUE), reached from the 4"x5" master-with-house window as a user
// prints: a typed print and a sheet run each reach the printer byte for byte, with
// their history rows, and every printer that cannot take the job is refused with a
// message naming what stops it, nothing recorded.
#include "core/CoreTestSeams.h"
#include "FullFixture.h"

#include "CupsDaemon.h"
#include "LoopbackListener.h"
#include "PrinterStandIn.h"
#include "TecStream.h"
#include "XlsFixture.h"
#include "core/RunProgress.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A label printer of either kind: the stand-in listens as the network printer, or
// as the device of a private CUPS raw queue "TEC_RAW".
struct NetworkPrinter {
    PrinterStandIn printer;
    std::unique_ptr<CupsDaemon> cups;
    QString setting;  // what LPT1 is set to
    QString skip;     // why this machine cannot run the row

    explicit NetworkPrinter(bool throughCups)
    {
        QString why;
        if (!printer.startSocket(&why)) {
            skip = why;
            return;
        }
        setting = QString("socket://127.0.0.1:%1").arg(printer.socketPort());
        if (!throughCups) return;
        cups = std::make_unique<CupsDaemon>();
        if (!cups->startDaemon(&why) || !cups->addRawQueue("TEC_RAW", printer.socketPort(), &why))
            skip = "no CUPS here: " + why;
        setting = "cups:TEC_RAW";
    }
};

int rows(FullFixture& f, const char* table) { return f.inst.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

}  // namespace

class tst_networkprinters : public QObject {
    Q_OBJECT

    static void kinds()
    {
        QTest::addColumn<bool>("throughCups");
        QTest::newRow("network printer") << false;
        QTest::newRow("CUPS queue") << true;
    }

private slots:
    void typedPrint_data() { kinds(); }
    void typedPrint()
    {
        QFETCH(bool, throughCups);
        NetworkPrinter p(throughCups);
        if (!p.skip.isEmpty()) QSKIP(qPrintable(p.skip));
        FullFixture f;
        f.road.device("LPT1", p.setting);
        f.road.setTec("Lpt1");
        f.open();
        f.fillJob();
        f.clickPrint();
        QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
        QVERIFY(p.printer.waitForJobs(1, 30000));
        const QByteArray sent = p.printer.received();
        QCOMPARE(sent, f.road.spool());
        TEC_VERIFY_STREAM(sent);
        QVERIFY(sent.contains("{XS;I,0005"));
        QCOMPARE(f.historyRows(), 3);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("6"));
        QCOMPARE(f.road.notices, QStringList{"DATA SEND TO Lpt1"});
    }

    // The sample workbook's two rows: the same stream as on a parallel port's
    // device, one job a row, each row's history written.
    void sheetRun_data() { kinds(); }
    void sheetRun()
    {
        QFETCH(bool, throughCups);
        if (xlsfixture::python().isEmpty()) QSKIP("python3-xlwt is not installed");
        QTemporaryDir dir;
        const QString book = dir.filePath("master-with-house.xls");
        QString error;
        QVERIFY2(xlsfixture::writeSample("master-with-house", book, &error), qPrintable(error));
        const auto run = [&book](FullFixture& f) {
            f.road.setTec("Lpt1");
            f.inst.exec("UPDATE tbl_Setting SET DatabaseLinking = 1");
            f.open();
            f.chooseSheet(book);
            f.clickPrint();
            QVERIFY2(f.prompt.shown().isEmpty(), qPrintable(f.prompt.texts().join('|')));
        };
        QByteArray onDevice;
        int backups = 0;
        {
            FullFixture f;
            const QString lpt = f.road.lptFile(1);
            run(f);
            onDevice = f.road.fileBytes(lpt);
            backups = rows(f, "PRINTRECBAK");
        }
        NetworkPrinter p(throughCups);
        if (!p.skip.isEmpty()) QSKIP(qPrintable(p.skip));
        FullFixture f;
        f.road.device("LPT1", p.setting);
        run(f);
        QVERIFY(p.printer.waitForJobs(2, 30000));
        QCOMPARE(p.printer.received(), onDevice);
        const tec::Stream s = tec::parse(p.printer.received());
        QVERIFY2(s.ok(), s.report());
        QCOMPARE(s.labels.size(), 2);
        QCOMPARE(f.inst.scalar("SELECT group_concat(HAWB, ' ') FROM PRINTREC").toString(),
                 QString("KVR-100001 KVR-100002"));
        QCOMPARE(rows(f, "PRINTRECBAK"), backups);
        QVERIFY(backups > 0);
        QCOMPARE(runprogress::StatusText(), QString("Run ended: 6 labels to Lpt1"));
    }

    // A printer that cannot take the job: the message names the port, what it
    // goes to and what stops it; nothing is recorded and the next start piece
    // stays.
    void refusals_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("message");
        QTest::newRow("nobody listens") << "closed" << "the printer 127.0.0.1, port %1, refused the connection";
        QTest::newRow("does not answer") << "full" << "the printer 127.0.0.1, port %1, does not answer";
        QTest::newRow("host not known") << "unknown" << "the host no-such-printer.invalid is not known";
        QTest::newRow("bad port number") << "badport" << "70000 is no port number from 1 to 65535";
        QTest::newRow("no such queue") << "noqueue" << "the CUPS queue NO_SUCH_QUEUE does not exist";
        QTest::newRow("CUPS not running") << "nocups" << "CUPS, the printing system, is not running here";
    }
    void refusals()
    {
        QFETCH(QString, printer);
        QFETCH(QString, message);
        FullFixture f;
        f.road.device("HandOffWaitMs", "300");
        quint16 port = 0;
        int listener = -1;
        int waiting = -1;
        std::unique_ptr<CupsDaemon> cups;
        QString setting;
        if (printer == "closed" || printer == "full") {
            listener = ListenOnLoopback(0, &port);
            QVERIFY(listener >= 0);
            if (printer == "closed") {
                ::close(listener);  // the port stays free: nobody listens there
                listener = -1;
            } else {
                // One connection fills the queue of a listener that never takes
                // it: the next one's call is never answered.
                waiting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_in a{};
                a.sin_family = AF_INET;
                a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                a.sin_port = htons(port);
                QCOMPARE(::connect(waiting, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
            }
            setting = QString("socket://127.0.0.1:%1").arg(port);
        } else if (printer == "unknown") {
            // The look-up is bounded by the hand-off wait as well: a resolver slow to
            // say "no such host" must not be taken for a printer that does not answer.
            f.road.device("HandOffWaitMs", "20000");
            setting = "socket://no-such-printer.invalid";
        } else if (printer == "badport") {
            setting = "socket://127.0.0.1:70000";
        } else if (printer == "noqueue") {
            cups = std::make_unique<CupsDaemon>();
            QString why;
            if (!cups->startDaemon(&why)) QSKIP(qPrintable("no CUPS here: " + why));
            setting = "cups:NO_SUCH_QUEUE";
        } else {
            qputenv("CUPS_SERVER", QFile::encodeName(f.inst.path("no-cups/cups.sock")));
            setting = "cups:TEC_RAW";
        }
        const auto restore = qScopeGuard([&] {
            if (listener >= 0) ::close(listener);
            if (waiting >= 0) ::close(waiting);
            if (printer == "nocups") qunsetenv("CUPS_SERVER");
        });
        f.road.device("LPT1", setting);
        f.road.setTec("Lpt1");
        f.open();
        f.fillJob();
        if (message.contains("%1")) message = message.arg(port);
        f.prompt.expect("LPT1 at " + setting + ": " + message);
        f.clickPrint();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.prompt.shown().size(), 1);
        // Said once: nothing went out, and nothing was recorded.
        const QString said = f.prompt.shown()[0].text;
        QVERIFY2(said.endsWith(".\nNothing of it was sent, and nothing was recorded."), qPrintable(said));
        QVERIFY2(!said.contains("Nothing was sent."), qPrintable(said));
        // Its own cause only, and where the printer is set.
        QVERIFY2(said.contains(". LPT1 is set in the [DEVICES] section of Zorvic.ini in "
                               + QDir::cleanPath(f.inst.programFolder()) + ".\n"),
                 qPrintable(said));
        if (printer == "nocups") QVERIFY2(!said.contains("does not exist"), qPrintable(said));
        QCOMPARE(f.historyRows(), 0);
        QCOMPARE(f.inst.scalar("SELECT COUNT(*) FROM PRINTJOURNAL").toInt(), 0);
        QCOMPARE(f.box("txtStartFrom")->text(), QString("1"));
        QVERIFY(f.road.notices.isEmpty());
    }
};

QTEST_MAIN(tst_networkprinters)
#include "tst_networkprinters.moc"
