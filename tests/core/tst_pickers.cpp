// The print menu and the three label-size pickers: the whole routing table on both
// printer roads, with and without a tbl_Setting row, and what stays open and
// enabled afterwards.
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "WindowTestKit.h"
#include "core/Globals.h"
#include "core/LabelMenuWindow.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "core/CoreTestSeams.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>

void register_core();

namespace {

QPushButton* buttonOf(const QString& window, const QString& button)
{
    QWidget* w = windows::find(window);
    return w ? w->findChild<QPushButton*>(button) : nullptr;
}

bool printCommandEnabled(frmMDImain* m) { return m->mnuprint->isEnabled() && m->Button(1)->isEnabled(); }
bool printCommandDisabled(frmMDImain* m) { return !m->mnuprint->isEnabled() && !m->Button(1)->isEnabled(); }

// A label window stand-in that records its closing.
QStringList closings;
class FakeLabelWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* e) override
    {
        closings << QStringLiteral("%1 closed, login %2").arg(objectName(), windows::find("frmLogin") ? "shown" : "not shown");
        e->accept();
    }
};

}  // namespace

class tst_pickers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_core(); }

    // A size whose label window this version lacks says so and gives the print menu
    // and "Print Label" back (a house size would otherwise leave both closed).
    // (Runs before the routing table, which stands in a window for every size.)
    void labelMissingFromThisVersion()
    {
        TestInstallation inst;
        WindowTestKit kit;
        frmMDImain* m = WindowTestKit::openMain();
        windows::unload("frmPrintmenu");
        windows::show("frmSelhouse");
        UseTecPrinter = true;
        QVERIFY(!windows::isRegistered("frmHouse42"));
        ScriptedPrompter p;
        p.expect(LabelNotAvailableMessage());
        buttonOf("frmSelhouse", "cmdHouse42")->click();
        QVERIFY(p.done());
        QVERIFY(!windows::find("frmSelhouse"));
        QVERIFY(windows::find("frmPrintmenu"));
        QVERIFY(printCommandEnabled(m));
    }

    void routing_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("printerLanguage");
        QTest::addColumn<QString>("setting");  // none | batch | single
        QTest::addColumn<QString>("target");   // "-" = nothing opens

        // window, button, then PL no row, PL batch, PL single, PD no row, PD batch, PD single
        const QStringList table[] = {
            {"frmPrintmenu", "cmdMasteronly", "frmSelMaster", "frmSelMaster", "frmSelMaster", "frmSelMaster", "frmSelMaster", "frmSelMaster"},
            {"frmPrintmenu", "cmdMasterhouse", "frmSelFull", "frmSelFull", "frmSelFull", "frmFullocx", "frmFullocxGrid", "frmFullocx"},
            {"frmPrintmenu", "cmdHouseonly", "frmSelhouse", "frmSelhouse", "frmSelhouse", "frmSelhouse", "frmSelhouse", "frmSelhouse"},
            {"frmSelMaster", "cmdMaster45", "frmMaster", "frmMaster", "frmMaster", "frmMasterocx", "frmMasterocx", "frmMasterocx"},
            {"frmSelMaster", "cmdFull4165", "frmMaster165", "frmMaster165", "frmMaster165", "-", "-", "-"},
            {"frmSelFull", "cmdFull45", "frmFull", "frmFullGrid", "frmFull", "frmFullocx", "frmFullocxGrid", "frmFullocx"},
            {"frmSelFull", "cmdFull43", "frmFull43", "frmFull43", "frmFull43", "frmFull43", "frmFull43", "frmFull43"},
            {"frmSelFull", "cmdFull4165", "frmTlFull", "frmTlFull", "frmTlFull", "frmTlFull", "frmTlFull", "frmTlFull"},
            {"frmSelFull", "cmdBarcode165", "frmFull165", "frmFull165", "frmFull165", "frmFull165", "frmFull165", "frmFull165"},
            {"frmSelhouse", "cmdHouse45", "frmHouse45", "frmHouse45Grid", "frmHouse45", "frmHouse45ocx", "frmHouse45ocxGrid", "frmHouse45ocx"},
            {"frmSelhouse", "cmdHouse43", "frmHouse43", "frmHouse43Grid", "frmHouse43", "frmHouse43ocx", "frmHouse43ocxgrid", "frmHouse43ocx"},
            {"frmSelhouse", "cmdHouse42", "frmHouse42", "frmHouse42Grid", "frmHouse42", "frmHouse42ocx", "frmHouse42ocxGrid", "frmHouse42ocx"},
            {"frmSelhouse", "cmdHouse41", "frmHouse41", "frmHouse41Grid", "frmHouse41", "frmHouse41ocx", "FrmHouse41ocxGrid", "frmHouse41ocx"},
        };
        const char* settings[] = {"none", "batch", "single"};
        for (const QStringList& row : table)
            for (int col = 0; col < 6; ++col) {
                const bool pl = col < 3;
                const QString setting = settings[col % 3];
                QTest::addRow("%s %s %s %s", qPrintable(row[0]), qPrintable(row[1]), pl ? "PL" : "PD", qPrintable(setting))
                    << row[0] << row[1] << pl << setting << row[2 + col];
            }
    }
    void routing()
    {
        QFETCH(QString, picker);
        QFETCH(QString, button);
        QFETCH(bool, printerLanguage);
        QFETCH(QString, setting);
        QFETCH(QString, target);
        TestInstallation inst;
        WindowTestKit kit;
        if (setting == "none") inst.exec("DELETE FROM tbl_Setting");
        else inst.exec("UPDATE tbl_Setting SET BatchPrint = ?", {setting == "batch" ? 1 : 0});
        frmMDImain* m = WindowTestKit::openMain();
        QVERIFY(m);
        QVERIFY(windows::find("frmPrintmenu"));
        UseTecPrinter = printerLanguage;
        if (picker != "frmPrintmenu") {
            windows::unload("frmPrintmenu");  // as the print menu's own button does
            windows::show(picker);
            QVERIFY(printCommandDisabled(m));
        }
        // Every label window the table leads to stands in as a window of this version.
        if (target != "-" && !windows::isRegistered(target))
            windows::registerWindow(target, [] { return new FakeLabelWindow; });
        QPushButton* b = buttonOf(picker, button);
        QVERIFY(b);
        windows::clearRequests();
        LastActivityTime = QDateTime();
        b->click();  // a mouse release over the window would stamp the activity by itself

        QStringList opened = windows::requests();
        opened.removeAll("frmPrintmenu");
        QCOMPARE(opened, target == "-" ? QStringList() : QStringList{target});
        QVERIFY(!windows::find(picker));
        const bool house = picker == "frmSelhouse";
        if (picker == "frmPrintmenu") {
            QVERIFY(!windows::requests().contains("frmPrintmenu"));
            const bool toPicker = target.startsWith("frmSel");
            QVERIFY(toPicker ? printCommandDisabled(m) : printCommandEnabled(m));
        } else {
            // Master and master-with-house sizes: the print menu stands open beneath the
            // label window; house sizes leave it closed and "Print Label" disabled.
            QCOMPARE(bool(windows::find("frmPrintmenu")), !house);
            QVERIFY(house ? printCommandDisabled(m) : printCommandEnabled(m));
        }
        const bool stamps = picker == "frmPrintmenu" || house || button == "cmdFull45";
        QCOMPARE(LastActivityTime.isValid(), stamps);
    }

    void returnAndFrameBringTheMenuBack_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<bool>("byFrame");
        for (const char* p : {"frmSelMaster", "frmSelFull", "frmSelhouse"}) {
            QTest::addRow("%s Return", p) << p << false;
            QTest::addRow("%s frame", p) << p << true;
        }
    }
    void returnAndFrameBringTheMenuBack()
    {
        QFETCH(QString, picker);
        QFETCH(bool, byFrame);
        TestInstallation inst;
        WindowTestKit kit;
        frmMDImain* m = WindowTestKit::openMain();
        windows::unload("frmPrintmenu");
        QWidget* w = windows::show(picker);
        QVERIFY(printCommandDisabled(m));
        // A child of the main window's MDI area, at the top edge, centred by the rule.
        auto* frame = qobject_cast<QMdiSubWindow*>(windows::frameOf(w));
        QVERIFY(frame);
        QCOMPARE(frame->mdiArea(), m->mdiArea);
        QCOMPARE(frame->y(), 0);
        const int screenTwips = QGuiApplication::primaryScreen()->geometry().width() * 15;
        QCOMPARE(frame->x(), (screenTwips / 2 - 4605 * 9 / 16) / 15);
        QCOMPARE(frame->width(), 4605 / 15);
        if (byFrame) frame->close();
        else buttonOf(picker, "cmdReturn")->click();
        WindowTestKit::flush();
        QVERIFY(!windows::find(picker));
        QVERIFY(windows::find("frmPrintmenu"));
        QVERIFY(printCommandEnabled(m));
        // "Print Label" opens one print menu, not a second.
        m->mnuprint->trigger();
        QCOMPARE(m->mdiArea->subWindowList().size(), 1);
    }

    void signOutClosesLabelWindowsBeforeTheLogin()
    {
        TestInstallation inst;
        WindowTestKit kit;
        windows::registerWindow("frmHouse45", [] { return new FakeLabelWindow; });
        closings.clear();
        frmMDImain* m = WindowTestKit::openMain();
        QFile spool(ui::programFile("temp.tmp"));
        QVERIFY(spool.open(QIODevice::WriteOnly));
        spool.close();
        windows::unload("frmPrintmenu");
        windows::show("frmSelhouse");
        UseTecPrinter = true;
        buttonOf("frmSelhouse", "cmdHouse45")->click();
        QVERIFY(windows::find("frmHouse45"));
        QCOMPARE(windows::frameOf(windows::find("frmHouse45"))->parentWidget(), m->mdiArea->viewport());
        m->mnuprint->setEnabled(true);  // a real label window would enable it again on closing
        m->mnuprint->trigger();
        buttonOf("frmPrintmenu", "cmdReturn")->click();
        QCOMPARE(closings, QStringList{"frmHouse45 closed, login not shown"});
        QVERIFY(!frmMDImain::instance());
        QVERIFY(windows::loadedChildren().isEmpty());
        QVERIFY(windows::find("frmLogin"));
        QVERIFY(!QFile::exists(ui::programFile("temp.tmp")));
    }
};

QTEST_MAIN(tst_pickers)
#include "tst_pickers.moc"
