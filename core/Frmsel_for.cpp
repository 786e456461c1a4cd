/*
 * Lets the user pick one company name from a modal list. The constructor builds the window and
 * fills the list, so a database failure is known before anything is shown. OK and Cancel leave
 * their answer in strComname, and run copies it out before unloading the window. A timer closes
 * the picker as Cancel does once the user has been idle too long.
 */
#include "Frmsel_for.h"

#include "Activity.h"
#include "Connections.h"
#include "Globals.h"
#include "TwipsLayout.h"
#include "Values.h"
#include "WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

namespace {
const char* const WindowName = "Frmsel_for";
}  // namespace

Frmsel_for::Frmsel_for(QWidget* parent) : QDialog(parent)
{
    setObjectName(WindowName);
    setWindowTitle("Select A Company name");
    setFixedSize(layout::px(5745), layout::px(4695) - layout::px(360));
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    FlexGridcomname = new QTableWidget(0, 3, this);
    FlexGridcomname->setObjectName("FlexGridcomname");
    FlexGridcomname->setGeometry(layout::px(240), layout::px(240), layout::px(5052), layout::px(3252));
    FlexGridcomname->setHorizontalHeaderLabels({"", "", "COMPANY NAME"});
    FlexGridcomname->verticalHeader()->hide();
    FlexGridcomname->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexGridcomname->setSelectionBehavior(QAbstractItemView::SelectRows);
    FlexGridcomname->setSelectionMode(QAbstractItemView::SingleSelection);
    FlexGridcomname->setColumnWidth(0, layout::px(200));
    // Names sit in column 2, which ok() reads by that number; column 0 is a narrow margin and
    // column 1 stays hidden.
    FlexGridcomname->setColumnHidden(1, true);
    FlexGridcomname->horizontalHeader()->setStretchLastSection(true);
    FlexGridcomname->setStyleSheet("QTableWidget::item:selected { background: rgb(0, 0, 255); color: white; }");
    FlexGridcomname->installEventFilter(this);
    // Qt delivers keys to the table itself but mouse events to its viewport, so the filter has to
    // watch both.
    FlexGridcomname->viewport()->installEventFilter(this);

    Cmdok = new QPushButton("OK", this);
    Cmdok->setObjectName("Cmdok");
    Cmdok->setGeometry(layout::px(1320), layout::px(3600), layout::px(1332), layout::px(492));
    Cmdcancel = new QPushButton("Cancel", this);
    Cmdcancel->setObjectName("Cmdcancel");
    Cmdcancel->setGeometry(layout::px(3060), layout::px(3600), layout::px(1332), layout::px(492));
    setTabOrder(FlexGridcomname, Cmdok);
    setTabOrder(Cmdok, Cmdcancel);
    connect(Cmdok, &QPushButton::clicked, this, &Frmsel_for::ok);
    connect(Cmdcancel, &QPushButton::clicked, this, &Frmsel_for::cancel);

    TimerSelfor = new QTimer(this);
    TimerSelfor->setObjectName("TimerSelfor");
    TimerSelfor->setInterval(900);
    connect(TimerSelfor, &QTimer::timeout, this, &Frmsel_for::TimerSelfor_Timer);
    TimerSelfor->start();

    strComname = QString("");
    fill();
}

// A missing connection is thrown as db::Error so that it takes the same path as a failed query:
// the message is shown, namesRead stays false and run() never shows the window.
void Frmsel_for::fill()
{
    try {
        if (!CompanyConnection) throw db::Error(QStringLiteral("The company database is not open."));
        // Each name goes in at the top, so the descending query reads ascending.
        db::Recordset rs = CompanyConnection->query(
            QStringLiteral("SELECT COM_NAME FROM COMNAME ORDER BY COM_NAME DESC;"));
        QStringList names;
        // Rows arriving as C, B, A become A, B, C.
        for (; !rs.eof(); rs.moveNext()) names.prepend(values::FieldText(rs.value(0)));
        FlexGridcomname->setRowCount(int(names.size()) + 1);  // and the empty last row
        for (int r = 0; r < names.size(); ++r) {
            FlexGridcomname->setItem(r, 0, new QTableWidgetItem);
            FlexGridcomname->setItem(r, 1, new QTableWidgetItem);
            FlexGridcomname->setItem(r, 2, new QTableWidgetItem(names[r]));
        }
        FlexGridcomname->clearSelection();
        namesRead = true;
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
        namesRead = false;
    }
}

bool Frmsel_for::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FlexGridcomname && event->type() == QEvent::KeyPress) {
        MarkActivity();
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter only moves to the OK button, so choosing takes a second key press there.
            // Returning true keeps the key from the dialog, which could otherwise press a default
            // button.
            Cmdok->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Until a row is chosen the heading is the current row: the first Down
        // goes to the first name, Up goes nowhere.
        if ((key == Qt::Key_Down || key == Qt::Key_Up) &&
            FlexGridcomname->selectionModel()->selectedRows().isEmpty()) {
            // selectRow also makes row 0 current, so the next Down is left to the table and moves
            // on to row 1.
            if (key == Qt::Key_Down && FlexGridcomname->rowCount() > 0) FlexGridcomname->selectRow(0);
            return true;
        }
    } else if (watched == FlexGridcomname->viewport() && event->type() == QEvent::MouseButtonRelease) {
        MarkActivity();
    }
    return QDialog::eventFilter(watched, event);
}

void Frmsel_for::ok()
{
    MarkActivity();
    // Only a chosen forwarder row counts: the heading is no forwarder, and the
    // empty last row names none.
    const QModelIndexList rows = FlexGridcomname->selectionModel()->selectedRows(2);
    // With no row selected strComname keeps the empty text it was loaded with; the empty last row
    // has no item and yields empty text too.
    if (!rows.isEmpty()) strComname = rows.first().data().toString();
    TimerSelfor->stop();
    done(QDialog::Accepted);
}

// Escape goes through QDialog's own reject, not through here; the answer is still empty then,
// because only ok() stores a name.
void Frmsel_for::cancel()
{
    strComname = QString("");
    TimerSelfor->stop();
    done(QDialog::Rejected);
}

void Frmsel_for::TimerSelfor_Timer()
{
    bool expired = false;
    try {
        expired = IdleTimeExpired();
    } catch (const db::Error&) {
        expired = false;  // the main window's own check reports a lost database
    }
    if (expired) cancel();
}

// There are three outcomes: nullopt when there is no window or the names could not be read, ""
// when nothing was picked, otherwise the name.
std::optional<QString> Frmsel_for::run()
{
    windows::unload(WindowName);  // every opening starts afresh
    auto* dlg = windows::get<Frmsel_for>(WindowName);
    if (!dlg) return std::nullopt;
    std::optional<QString> picked;
    if (dlg->loaded()) {
        ui::runModal(dlg);
        // A name of blanks alone counts as none, while any other name is returned untrimmed, just
        // as stored. The copy must be taken before the unload below.
        picked = dlg->strComname.trimmed().isEmpty() ? QString("") : dlg->strComname;
    }
    windows::unload(WindowName);
    return picked;
}

// Here an unreadable list and an empty pick look the same; PickInto keeps them apart.
QString Frmsel_for::Pick() { return run().value_or(QString("")); }

bool Frmsel_for::PickInto(QLineEdit* box)
{
    const std::optional<QString> name = run();
    if (!name) return false;
    // An empty answer is written as well, so a false result can mean either an emptied box or an
    // untouched one.
    if (box) box->setText(*name);
    return !name->isEmpty();
}
