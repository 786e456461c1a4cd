// The 4"x5" house queue (frmHouse45Grid) opened from the main window shows each
// queued house's pieces from the house's counter as it stands: after a counter
// reset from the queue's own reprint dialog, and after a queued house was printed
// from the single house window and the user comes back to the queue.
#include "core/CoreTestSeams.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "core/frmMDImain.h"
#include "core/frmReprint45.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/language/frmHouse45/frmHouse45.h"
#include "labels/language/frmHouse45Grid/frmHouse45Grid.h"
#include "platform/ui/Ui.h"
#include "SignedIn.h"
#include "platform/ui/UiTestSeams.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

namespace {

void flush()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QPushButton* button(const char* window, const char* name)
{
    QWidget* w = windows::find(window);
    return w ? w->findChild<QPushButton*>(name) : nullptr;
}

struct QueueFixture {
    RoadFixture road;
    ScriptedPrompter prompt;
    ui::FakeClock clock{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};
    ui::Clock* realClock = nullptr;
    std::function<void(frmReprint45*)> reprint;
    std::function<void()> runnerBack;
    frmHouse45Grid* grid = nullptr;

    QueueFixture()
    {
        static bool registered = false;
        if (!registered) {
            register_labels_frmHouse45Grid();
            register_labels_frmHouse45();
            registered = true;
        }
        signIn();
        UseTecPrinter = true;
        frmHouse45Grid::blnOptPrintFormat = false;
        frmHouse45::blnOptPrintFormat = false;
        road.setTec("temp.tmp");
        road.installation.exec("UPDATE tbl_Setting SET BatchPrint = 1, HAWBPrefix = 'KVR-', PrintPCS = 0");
        realClock = ui::setClock(&clock);
        auto roads = std::make_shared<ui::ModalRunner>();
        *roads = ui::setModalRunner([this, roads](QDialog* d) {
            auto* r = qobject_cast<frmReprint45*>(d);
            if (!r) return (*roads)(d);
            if (!reprint) {
                QTest::qFail("unexpected reprint dialog", __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            r->show();
            reprint(r);
            return r->result();
        });
        runnerBack = [roads] { ui::setModalRunner(*roads); };
    }
    ~QueueFixture()
    {
        for (int round = 0; round < 4; ++round) {
            const QStringList names = windows::loadedNames();
            if (names.isEmpty()) break;
            for (const QString& n : names) windows::unload(n);
        }
        flush();
        runnerBack();
        ui::setClock(realClock);
    }

    // The main window, Print House Only, the 4"x5" size with batch entry on.
    bool open()
    {
        windows::show("frmMDImain");
        flush();
        for (auto [window, name] : {std::pair{"frmPrintmenu", "cmdHouseonly"}, std::pair{"frmSelhouse", "cmdHouse45"}}) {
            QPushButton* b = button(window, name);
            if (!b) return false;
            b->click();
            flush();
        }
        grid = qobject_cast<frmHouse45Grid*>(windows::find("frmHouse45Grid"));
        return grid != nullptr;
    }
    // The user picks `window` in the main window's MDI area.
    static void select(QWidget* window)
    {
        frmMDImain::instance()->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(windows::frameOf(window)));
        flush();
    }

    QLineEdit* box(const char* name) const { return grid->findChild<QLineEdit*>(name); }
    void queue(const QString& hawb, const QString& qty)
    {
        box("txtCom_name")->setText("ORIENT FREIGHT");
        box("Txthawbno2")->setText(hawb);
        box("txtHtpcs")->setText("10");
        box("txtHdest")->setText("HKG");
        box("txtDepa")->setText("FRA");
        box("txtPQty")->setText(qty);
        grid->cmdAdd->click();
    }
    // The house waybill typed and left, as the user moves on to the next box.
    void typeHawb(const QString& hawb)
    {
        box("Txthawbno2")->setFocus();
        box("Txthawbno2")->setText(hawb);
        box("txtPQty")->setFocus();
    }
    // HAWB:Start From of every row of the grid as it shows them, in its order.
    QString shown() const
    {
        const QAbstractItemModel* m = grid->gridHAWB->model();
        const QStringList captions = housequeue::AllGridColumns();
        const int hawb = int(captions.indexOf("HAWB#")), start = int(captions.indexOf("Start From"));
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, hawb).data().toString() + ":" + m->index(r, start).data().toString();
        return out.join(' ');
    }
    static qint32 next(const QString& hawb)
    {
        return house::NextHousePiece(*MainConnection, {hawb, "HKG", "Admin", "ORIENT FREIGHT"});
    }
};

}  // namespace

class tst_queuecounters : public QObject {
    Q_OBJECT
private slots:
    // A reset to piece 2 from the queue's reprint dialog: the house's queued row
    // counts on from 2 at once, Start From behind it; the other house keeps its
    // pieces; the queue's PRINT then prints from there.
    void queueAfterAResetFromItsReprintDialog()
    {
        QueueFixture f;
        f.road.installation.exec("INSERT INTO PRINTREC (MAWB, HAWB, HDEST, USER, COM_NAME, PQTY, Printed, printdate) "
                                 "VALUES (' ', 'KVR-A', 'HKG', 'Admin', 'ORIENT FREIGHT', 8, 0, '2026-12-14 10:00:00')");
        QVERIFY(f.open());
        f.queue("B", "2");
        f.queue("A", "3");
        f.typeHawb("A");
        QCOMPARE(f.shown(), QString("KVR-B:1 KVR-A:8"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("11"));

        f.grid->OptReprint->setChecked(true);
        f.reprint = [&](frmReprint45* r) {
            r->txtRecount->setText("2");
            f.prompt.expect("Are you sure ?", ui::Answer::Yes);
            r->CmdOK2->click();
        };
        f.grid->cmdPrint->click();
        flush();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(QueueFixture::next("KVR-A"), 2);
        QCOMPARE(f.shown(), QString("KVR-B:1 KVR-A:2"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("5"));

        f.grid->OptPrint->setChecked(true);
        f.grid->cmdPrint->click();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.shown(), QString());
        QCOMPARE(QueueFixture::next("KVR-A"), 5);
        QCOMPARE(QueueFixture::next("KVR-B"), 3);
    }

    // House A, queued for pieces 1-3, is printed in the single house window (pieces
    // 1-4): back in the queue its row counts on from 5 and Start From behind it;
    // house B keeps its pieces, and the queue's PRINT prints A from 5.
    void queueAfterAPrintFromTheHouseWindow()
    {
        QueueFixture f;
        QVERIFY(f.open());
        f.queue("B", "2");
        f.queue("A", "3");
        f.typeHawb("A");
        QCOMPARE(f.shown(), QString("KVR-B:1 KVR-A:1"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("4"));

        // The house window of the same size, from the size picker with batch entry off.
        f.road.installation.exec("UPDATE tbl_Setting SET BatchPrint = 0");
        windows::show("frmSelhouse");
        flush();
        QPushButton* size = button("frmSelhouse", "cmdHouse45");
        QVERIFY(size);
        size->click();
        flush();
        auto* single = qobject_cast<frmHouse45*>(windows::find("frmHouse45"));
        QVERIFY(single);
        QueueFixture::select(single);
        single->txtCom_name->setText("ORIENT FREIGHT");
        single->Txthawbno2->setText("A");
        single->txtHdest->setText("HKG");
        single->txtHtpcs->setText("10");
        single->Txthextra->clear();
        single->txtGross->setText("12");
        single->txtDepa->setText("FRA");
        single->txtPQty->setText("4");
        single->cmdPrint->click();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(QueueFixture::next("KVR-A"), 5);
        // Still the old pieces while the user is in the other window.
        QCOMPARE(f.shown(), QString("KVR-B:1 KVR-A:1"));

        QueueFixture::select(f.grid);
        QCOMPARE(f.shown(), QString("KVR-B:1 KVR-A:5"));
        QCOMPARE(f.box("txtStartFrom")->text(), QString("8"));
        QCOMPARE(f.road.installation.scalar("SELECT group_concat(HAWB || ':' || StartFrom, ' ') FROM "
                                            "(SELECT * FROM tmp_househawb ORDER BY ID)").toString(),
                 QString("KVR-B:1 KVR-A:5"));

        f.grid->cmdPrint->click();
        QVERIFY2(f.prompt.done(), qPrintable(f.prompt.texts().join('|')));
        QCOMPARE(f.shown(), QString());
        // Pieces 5-7: the counter stands past them.
        QCOMPARE(QueueFixture::next("KVR-A"), 8);
        QCOMPARE(QueueFixture::next("KVR-B"), 3);
    }
};

QTEST_MAIN(tst_queuecounters)
#include "tst_queuecounters.moc"
