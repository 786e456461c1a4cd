// A clerk at an installed Kelvane: the program started on the installation in
// KELVANE_STAFF_PROGRAM (its Zorvic.ini, key file and databases), the login window
// answered with admin and KELVANE_STAFF_PASSWORD, and the first 4"x3" house label
// printed once for each output of KELVANE_STAFF_OUTPUTS ("Temp.tmp,Lpt1"), set in
// the printer row as Printer Settings sets it. The installer tests start it as
// another account of the computer. For each print it writes a line
// "printed <output>: <status line>" and, while temp.tmp is there, "spool <output>:
// owner <uid>, mode <octal> in <folder's octal>, <its bytes in hex>"; a print that
// is to be refused names its
// message in KELVANE_STAFF_REFUSAL, and nothing of it may reach the history.
#include "MainWindowRoutes.h"
#include "ScriptedPrompter.h"
#include "core/Connections.h"
#include "core/FrmMsgbox.h"
#include "core/Startup.h"
#include "core/frmLogin.h"
#include "core/frmSelLpt.h"
#include "platform/spool/Spool.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTestSeams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>

void registerAllWindows();

using namespace app_test;

class staff_print : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    void printsFromTheInstallation()
    {
        const QString program = qEnvironmentVariable("KELVANE_STAFF_PROGRAM");
        if (program.isEmpty()) QSKIP("started by the installer tests only");
        WindowTestKit kit;
        ScriptedPrompter prompt;
        ui::setProgramFolder(program);
        frmMDImain* m = startedAndLoggedIn(qEnvironmentVariable("KELVANE_STAFF_PASSWORD"));
        QVERIFY2(m, qPrintable(prompt.texts().join(" | ")));

        const QString refusal = qEnvironmentVariable("KELVANE_STAFF_REFUSAL");
        const QString house = qEnvironmentVariable("KELVANE_STAFF_HOUSE");
        for (const QString& output : qEnvironmentVariable("KELVANE_STAFF_OUTPUTS").split(',')) {
            MainConnection->execute("UPDATE TEC SET OUTPUT = ?", {output});
            QWidget* w = openedAsTheProgramDoes(m, "frmHouse43");
            QVERIFY(w);
            w->findChild<QCheckBox*>("chkHTOTALP")->setChecked(true);
            for (const auto& [box, text] : QList<QPair<const char*, QString>>{
                     {"txtCom_name", "PACIFIC CARGO LTD"}, {"Txthawbno2", house}, {"txtHtpcs", "2"},
                     {"txtHdest", "HKG"}, {"txtDepa", "FRA"}, {"txtPQty", "2"}})
                w->findChild<QLineEdit*>(box)->setText(text);
            const qint64 before = MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toLongLong();
            prompt.clear();
            if (!refusal.isEmpty()) prompt.expect(refusal);
            const ui::ModalRunner runner = ui::setModalRunner([&](QDialog* d) {
                if (auto* lpt = qobject_cast<frmSelLpt*>(d)) lpt->findChild<QPushButton*>("cmdOK")->click();
                return int(QDialog::Accepted);
            });
            w->findChild<QPushButton*>("cmdPrint")->click();
            ui::setModalRunner(runner);
            QVERIFY2(prompt.done(), qPrintable(prompt.texts().join(" | ")));
            const qint64 after = MainConnection->scalar("SELECT COUNT(*) FROM PRINTREC").toLongLong();
            QCOMPARE(after, refusal.isEmpty() ? before + 1 : before);
            std::printf("printed %s: %s\n", qPrintable(output), qPrintable(m->statusBar()->currentMessage()));
            // The spool file goes when the program ends: what it held, its owner and rights.
            struct stat file {}, folder {};
            if (::stat(QFile::encodeName(spool::SpoolPath()).constData(), &file) == 0
                && ::stat(QFile::encodeName(spool::SpoolFolder()).constData(), &folder) == 0) {
                QFile f(spool::SpoolPath());
                QVERIFY(f.open(QIODevice::ReadOnly));
                std::printf("spool %s: owner %u, mode %o in %o, %s\n", qPrintable(output), unsigned(file.st_uid),
                            unsigned(file.st_mode & 07777), unsigned(folder.st_mode & 07777), f.readAll().toHex().constData());
            }
            std::fflush(stdout);
            w->findChild<QPushButton*>("cmdExit")->click();
            WindowTestKit::flush();
        }
    }
};

QTEST_MAIN(staff_print)
#include "staff_print.moc"
