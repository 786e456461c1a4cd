// The program's printer chosen from TEC.PRINTER among the queues of a private CUPS
// daemon, alone and as the main window does it when it loads.
#include "CupsDaemon.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "platform/printers/Printers.h"
#include "reports/ReportEngine.h"
#include "tests/core/WindowTestKit.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

void register_core();
void register_reports();

namespace {

// Queues in the order they are made; the system lists them by name.
const QStringList Queues{"TEC_B-SX5_300dpi", "Zebra_203dpi", "B472_300DPI"};

}  // namespace

class tst_selecttecprinter : public QObject {
    Q_OBJECT

    CupsDaemon cups;

    // Checks that the one box shown was the critical one about the default printer, with an OK
    // button. The number of boxes is compared before the first is read. A failed check leaves only
    // this helper, not the test that called it.
    void expectNoRowBox(ScriptedPrompter& p)
    {
        QVERIFY(p.done());
        QCOMPARE(p.shown().size(), 1);
        QCOMPARE(p.shown()[0].title, QString("Set Default Printer"));
        QCOMPARE(p.shown()[0].icon, ui::Icon::Critical);
        QCOMPARE(p.shown()[0].buttons, ui::Buttons::Ok);
    }

private slots:
    void initTestCase()
    {
        QString why;
        if (!cups.start(9, "AAA_plain", &why)) QSKIP(qPrintable("no CUPS here: " + why));
        // findExecutable looks only in the two folders given, not in PATH. When lpadmin is not
        // there the path stays empty and the first execute below fails the comparison with 0.
        const QString lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/local/sbin"});
        for (const QString& q : Queues)
            QCOMPARE(QProcess::execute(lpadmin, {"-p", q, "-E", "-v", "socket://127.0.0.1:9", "-m", "raw"}), 0);
        // The choices below rest on this order: B472_300DPI was made last but stands before
        // TEC_B-SX5_300dpi.
        QCOMPARE(printers::InstalledPrinters(),
                 (QStringList{"AAA_plain", "B472_300DPI", "TEC_B-SX5_300dpi", "Zebra_203dpi"}));
        register_core();
        register_reports();
    }

    void choice_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<QString>("current");
        QTest::newRow("300dpi: the first queue in the system's order") << QVariant("300dpi") << "B472_300DPI";
        QTest::newRow("blanks around the setting") << QVariant(" 300Dpi ") << "B472_300DPI";
        QTest::newRow("part of a name") << QVariant("sx5_3") << "TEC_B-SX5_300dpi";
        QTest::newRow("empty: the first installed queue") << QVariant("") << "AAA_plain";
        QTest::newRow("null: the first installed queue") << QVariant() << "AAA_plain";
        // choice() starts from Zebra_203dpi, so this row shows that the earlier printer is kept
        // and not replaced by the first queue.
        QTest::newRow("no queue holds it: unchanged") << QVariant("600DPI") << "Zebra_203dpi";
    }
    void choice()
    {
        QFETCH(QVariant, setting);
        TestInstallation inst;
        inst.exec("UPDATE TEC SET PRINTER = ?", {setting});
        printers::SetCurrentPrinter("Zebra_203dpi");
        ScriptedPrompter p;
        reports::SelectTecPrinter(MainConnection);
        QTEST(printers::CurrentPrinter(), "current");
        // A setting that matches no queue is not an error, so no box may appear for it either.
        QVERIFY(p.shown().isEmpty());
    }

    void failureShowsItsDescriptionAndChangesNothing()
    {
        TestInstallation inst;
        inst.exec("DELETE FROM TEC");
        printers::SetCurrentPrinter("Zebra_203dpi");
        {
            // Each prompter has its own block, so the boxes of the first failure are not counted
            // with those of the second.
            ScriptedPrompter p;
            p.expect("Either BOF or EOF is True");
            reports::SelectTecPrinter(MainConnection);
            expectNoRowBox(p);
        }
        {
            ScriptedPrompter p;
            p.expect("closed");
            // A null connection is reported through a box too, and like the missing row it leaves
            // the current printer alone.
            reports::SelectTecPrinter(nullptr);
            QVERIFY(p.done());
        }
        QCOMPARE(printers::CurrentPrinter(), QString("Zebra_203dpi"));
    }

    // The main window makes the matching queue the program's printer when it
    // loads, and opens also when the choice fails.
    void mainWindowLoad()
    {
        TestInstallation inst;
        WindowTestKit kit;
        inst.exec("UPDATE TEC SET PRINTER = '300dpi'");
        // An empty name drops the program's own choice, so the load below has something to change.
        printers::SetCurrentPrinter({});
        QCOMPARE(printers::CurrentPrinter(), QString("AAA_plain"));  // the system's default
        CurrentUserType = "Admin";
        ScriptedPrompter p;
        windows::show("frmMDImain");
        WindowTestKit::flush();
        QVERIFY(frmMDImain::instance());
        QCOMPARE(printers::CurrentPrinter(), QString("B472_300DPI"));
        // The window has to load anew below for the printer to be chosen again.
        WindowTestKit::closeAll();

        inst.exec("DELETE FROM TEC");
        p.setLenient(true);  // the print menu the first activation opens may ask its own questions
        p.expect("Either BOF or EOF is True");
        windows::show("frmMDImain");
        WindowTestKit::flush();
        QVERIFY(frmMDImain::instance());
        // Checked before shown()[0] is read. The printer box must come first, ahead of what the
        // print menu may ask.
        QVERIFY(!p.shown().isEmpty());
        QCOMPARE(p.shown()[0].title, QString("Set Default Printer"));
        // B472_300DPI is still set from the first load; the failed choice has not put back the
        // default AAA_plain.
        QCOMPARE(printers::CurrentPrinter(), QString("B472_300DPI"));
    }
};

QTEST_MAIN(tst_selecttecprinter)
#include "tst_selecttecprinter.moc"
