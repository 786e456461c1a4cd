#pragma once
// A batch house window (4"x5", 4"x3", 4"x2" or 4"x1.65") opened as a user opens it, from the house
// label-size picker with batch entry on, on a throw-away installation set up for
// printer-language jobs, with a scripted prompter and a clock that moves only by
// the window's own pauses; the dialogs it opens besides the sent notice are
// answered through `dialog`.
#include "PrinterStandIn.h"
#include "RoadFixture.h"
#include "ScriptedPrompter.h"
#include "TestInstallation.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "labels/language/frmHouse41Grid/frmHouse41Grid.h"
#include "labels/language/frmHouse42Grid/frmHouse42Grid.h"
#include "labels/language/frmHouse43Grid/frmHouse43Grid.h"
#include "labels/language/frmHouse45Grid/frmHouse45Grid.h"
#include "platform/ui/Ui.h"
#include "SignedIn.h"
#include "platform/ui/UiTestSeams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

struct HouseGridFixture {
    RoadFixture road;
    TestInstallation& inst = road.installation;
    ScriptedPrompter prompt;
    ui::FakeClock clock{QDateTime(QDate(2026, 12, 15), QTime(9, 0))};
    ui::Clock* realClock = nullptr;
    std::function<void(QDialog*)> dialog;
    std::function<void()> runnerBack;
    HouseGridWindow* w = nullptr;
    QString windowName;

    explicit HouseGridFixture(const QString& name) : windowName(name)
    {
        static bool registered = false;
        if (!registered) {
            register_labels_frmHouse45Grid();
            register_labels_frmHouse43Grid();
            register_labels_frmHouse42Grid();
            register_labels_frmHouse41Grid();
            registered = true;
        }
        signIn();
        frmHouse45Grid::blnOptPrintFormat = false;
        road.setTec("temp.tmp");
        realClock = ui::setClock(&clock);
        auto roads = std::make_shared<ui::ModalRunner>();
        *roads = ui::setModalRunner([this, roads](QDialog* d) {
            const QString kind = d->metaObject()->className();
            if (kind == "FrmMsgbox" || kind == "frmSelLpt") return (*roads)(d);
            if (!dialog) {
                QTest::qFail(qPrintable("unexpected dialog " + kind), __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            dialog(d);
            return d->result();
        });
        runnerBack = [roads] { ui::setModalRunner(*roads); };
    }
    ~HouseGridFixture()
    {
        windows::unload(windowName);
        windows::unload("frmReprint45");
        windows::unload("frmSelhouse");
        windows::unload("frmPrintmenu");
        runnerBack();
        ui::setClock(realClock);
    }

    // The window's size on the house label-size picker, batch entry on.
    HouseGridWindow* openFromPicker()
    {
        inst.exec("UPDATE tbl_Setting SET BatchPrint = 1");
        UseTecPrinter = true;
        QWidget* picker = windows::show("frmSelhouse");
        if (!picker) return nullptr;
        // frmHouse45Grid: cmdHouse45, and so on.
        const QString button = "cmdHouse" + windowName.mid(8, 2);
        QTest::mouseClick(picker->findChild<QPushButton*>(button), Qt::LeftButton);
        w = qobject_cast<HouseGridWindow*>(windows::find(windowName));
        if (!w) return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
        return w;
    }
    frmHouse45Grid* w45() const { return qobject_cast<frmHouse45Grid*>(w); }
    // Closes the window as RETURN does and opens it again from the picker.
    HouseGridWindow* reopen()
    {
        QTest::mouseClick(get<QPushButton>("cmdExit"), Qt::LeftButton);
        windows::unload("frmPrintmenu");
        windows::unload("frmSelhouse");
        return openFromPicker();
    }

    QLineEdit* box(const char* name) const { return w->findChild<QLineEdit*>(name); }
    QCheckBox* check(const char* name) const { return w->findChild<QCheckBox*>(name); }
    template <typename T>
    T* get(const char* name) const { return w->findChild<T*>(name); }
    QTableView* grid() const { return get<QTableView>("gridHAWB"); }
    QString focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    void click(const char* button) { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }

    // Types a house into the fields (prefix KVR- from the settings) and saves it.
    void queue(const QString& forwarder, const QString& hawb, const QString& qty, const QString& htpcs = "10",
               const QString& hdest = "HKG")
    {
        box("txtCom_name")->setText(forwarder);
        box("Txthawbno2")->setText(hawb);
        box("txtHtpcs")->setText(htpcs);
        box("txtHdest")->setText(hdest);
        box("txtDepa")->setText("FRA");
        box("txtPQty")->setText(qty);
        click("cmdAdd");
    }
    // Picks row `r` of the grid as a user does: a click on it.
    void pick(int r)
    {
        QTableView* g = grid();
        const QRect cell = g->visualRect(g->model()->index(r, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // HAWB:StartFrom:PQTY of a queue, in ID order.
    QString queued(const QString& form = QString(), const QString& staff = "1") const
    {
        return inst.scalar("SELECT group_concat(HAWB || ':' || ifnull(StartFrom, '-') || ':' || PQTY, ' ') FROM "
                           "(SELECT * FROM tmp_househawb WHERE FORMNAME = ? AND STAFF_ID = ? ORDER BY ID)",
                           {form.isEmpty() ? windowName : form, staff})
            .toString();
    }
    // A row of a history table of a house: the columns joined with ",".
    QString history(const QString& table, const QString& where, const QString& columns,
                    const QVariantList& params = {}) const
    {
        db::Recordset rs = inst.openMain()->query("SELECT " + columns + " FROM " + table + " WHERE " + where +
                                                  " ORDER BY rowid", params);
        QStringList rows;
        for (const QVariantList& r : rs.readAll()) {
            QStringList out;
            for (const QVariant& v : r) out << (v.isNull() ? "null" : v.toString());
            rows << out.join(',');
        }
        return rows.join(' ');
    }
    // Points the TEC row at a serial printer stand-in; false without pseudo-terminals.
    bool onSerial(PrinterStandIn& printer, const QString& resolution = "300DPI")
    {
        QString why;
        if (!printer.startSerial(&why)) return false;
        road.device("COM1", printer.programDevice());
        road.setTec("COM1", resolution, false);
        return true;
    }
};
