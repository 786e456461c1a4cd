/*
 * Keeps window values in tblFormEntry and print switches in tblPrintCheck, each row found by a
 * window or family name and a control name. Single saves go through saveKeyed(), which joins a
 * transaction that is already open, so RememberedValues can save a whole window in one commit.
 * Reading runs the other way: stored rows are matched by name to the registered controls and set
 * on them. Database errors are not caught here and reach the caller. The last part runs a window's
 * first-activation work once.
 */
#include "FormEntry.h"

#include "Connections.h"
#include "Globals.h"
#include "Values.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace {

// Turns a missing connection into a db::Error, so callers handle it like any other database
// failure.
db::Connection& mainDatabase()
{
    if (!MainConnection) throw db::Error(QStringLiteral("The main database is not open."));
    return *MainConnection;
}

// Both tables have the same key; the writers update the row of the pair or add it.
// The table name comes from the two fixed callers below.
void saveKeyed(const char* table, const QString& form, const QString& control, const QVariant& value)
{
    db::Connection& c = mainDatabase();
    const QString t = QString::fromLatin1(table);
    std::unique_ptr<db::Transaction> tx;
    // Inside an outer transaction tx stays null and the commit is left to whoever opened it;
    // otherwise the update and the insert share one of their own.
    if (!c.inTransaction()) tx = std::make_unique<db::Transaction>(c);
    const int changed = c.execute(
        QStringLiteral("UPDATE %1 SET Value = ? WHERE Formname = ? AND ControlName = ?").arg(t),
        {value, form, control});
    // No changed row means the pair is not stored yet. The value is bound first in the UPDATE but
    // last in the INSERT.
    if (changed == 0)
        c.execute(QStringLiteral("INSERT INTO %1 (Formname, ControlName, Value) VALUES (?, ?, ?)").arg(t),
                  {form, control, value});
    if (tx) tx->commit();
}

// The key is the name the switches are stored under; the members are the windows that share them.
struct Family {
    const char* key;
    QStringList members;
};

// Which label family's switches each window reads.
const QList<Family>& families()
{
    static const QList<Family> list{
        {"frmFull", {"frmFull", "frmFullGrid", "frmFull165", "frmTlFull", "frmFull43", "frmFullocx",
                     "frmFullocxGrid"}},
        {"frmMaster", {"frmMaster", "frmMaster165", "frmMasterocx"}},
        {"frmHouse45", {"frmHouse45", "frmHouse45Grid", "frmHouse45ocx", "frmHouse45ocxGrid"}},
        {"frmHouse43", {"frmHouse43", "frmHouse43Grid", "frmHouse43ocx", "frmHouse43ocxgrid"}},
        {"frmHouse42", {"frmHouse42", "frmHouse42Grid", "frmHouse42ocx", "frmHouse42ocxGrid"}},
        {"frmHouse41", {"frmHouse41", "frmHouse41Grid", "frmHouse41ocx", "FrmHouse41ocxGrid"}},
    };
    return list;
}

}  // namespace

void SaveFormEntry(const QString& formName, const QString& controlName, const QString& value)
{
    // An absent value is stored as the empty text, never as Null.
    saveKeyed("tblFormEntry", formName, controlName, value.isNull() ? QString("") : value);
}

// Stores only 1 or 0: a text that Val reads as -1 becomes 1.
void SavePrintCheck(const QString& familyKey, const QString& switchName, const QString& value)
{
    saveKeyed("tblPrintCheck", familyKey, switchName, values::Val(value) != 0 ? 1 : 0);
}

// Rows come in rowid order and repeated names are kept, so a caller that applies them in turn ends
// with the last one. Names are trimmed, values are not.
QList<StoredValue> ReadFormEntries(const QString& formName)
{
    QList<StoredValue> out;
    db::Recordset rs = mainDatabase().query(
        QStringLiteral("SELECT ControlName, Value FROM tblFormEntry WHERE Formname = ? ORDER BY rowid"),
        {formName});
    for (; !rs.eof(); rs.moveNext())
        out.append({values::FieldText(rs.value(0)).trimmed(), values::FieldText(rs.value(1))});
    return out;
}

QList<PrintSwitch> ReadPrintChecks(const QString& familyKey)
{
    QList<PrintSwitch> out;
    db::Recordset rs = mainDatabase().query(
        QStringLiteral("SELECT ControlName, Value FROM tblPrintCheck WHERE Formname = ? ORDER BY rowid"),
        {familyKey});
    for (; !rs.eof(); rs.moveNext())
        out.append({values::FieldText(rs.value(0)).trimmed(), values::FieldBool(rs.value(1))});
    return out;
}

// No row gives nullopt, which lets the caller tell a switch never stored from one stored as off.
std::optional<bool> ReadPrintCheck(const QString& familyKey, const QString& switchName)
{
    db::Recordset rs = mainDatabase().query(
        QStringLiteral("SELECT Value FROM tblPrintCheck WHERE Formname = ? AND ControlName = ? "
                       "ORDER BY rowid LIMIT 1"),
        {familyKey, switchName});
    if (rs.eof()) return std::nullopt;
    return values::FieldBool(rs.value(0));
}

// Matches whole names without regard to case, as the member lists mix spellings such as "ocxGrid"
// and "ocxgrid". "frmFull165" gives "frmFull"; a window in no list is its own family.
QString PrintCheckFamily(const QString& windowName)
{
    for (const Family& f : families())
        if (f.members.contains(windowName, Qt::CaseInsensitive)) return QString::fromLatin1(f.key);
    return windowName;
}

// ---- RememberedValues ----------------------------------------------------------

RememberedValues::RememberedValues(QString formName) : form(std::move(formName)) {}

RememberedValues& RememberedValues::add(QLineEdit* box)
{
    // Held through a QPointer: a control destroyed later reads as null and is skipped instead of
    // being touched.
    controls.append(box);
    return *this;
}

RememberedValues& RememberedValues::add(QAbstractButton* checkBox)
{
    controls.append(checkBox);
    return *this;
}

QWidget* RememberedValues::control(const QString& name) const
{
    for (const QPointer<QWidget>& w : controls)
        if (w && w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

// Goes by the stored rows, not the controls: a row without a control is ignored, and a control
// without a row keeps its present state. Returns the object names of the controls it set. The old
// results are cleared before the read, so a failed read leaves none behind.
QStringList RememberedValues::restore()
{
    QStringList set;
    restored.clear();
    for (const StoredValue& row : ReadFormEntries(form)) {
        QWidget* w = control(row.controlName);
        if (!w) continue;
        // Recorded before the control changes, so a handler triggered by the change already finds
        // this value through restoredText().
        restored.append({w->objectName(), row.value});
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            box->setText(row.value);
        } else if (auto* check = qobject_cast<QAbstractButton*>(w)) {
            check->setChecked(values::ValInt(row.value) != 0);
        }
        set << w->objectName();
    }
    return set;
}

// Searches to the end on purpose: with a repeated name the last row wins, just as it does on the
// control in restore().
std::optional<QString> RememberedValues::restoredText(const QString& name) const
{
    std::optional<QString> value;
    for (const StoredValue& row : restored)
        if (row.controlName.compare(name, Qt::CaseInsensitive) == 0) value = row.value;
    return value;
}

// Changes rows that exist and never adds one; a control without a row is not stored. Each row is
// updated by its rowid, so repeated names all get the value. Unlike save(), it trims the text of
// line edits.
void UpdateStoredFormEntries(const QString& formName, const QList<QWidget*>& controls)
{
    auto named = [&](const QString& name) -> QWidget* {
        for (QWidget* w : controls)
            if (w && w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
        return nullptr;
    };
    QList<std::pair<QVariant, QString>> updates;
    for (db::Recordset rs = mainDatabase().query(
             "SELECT rowid AS id, ControlName FROM tblFormEntry WHERE Formname = ? ORDER BY rowid", {formName});
         !rs.eof(); rs.moveNext()) {
        QWidget* w = named(values::FieldText(rs.value("ControlName")).trimmed());
        if (auto* box = qobject_cast<QLineEdit*>(w)) updates.append({rs.value("id"), box->text().trimmed()});
        else if (auto* check = qobject_cast<QAbstractButton*>(w)) updates.append({rs.value("id"), check->isChecked() ? "1" : "0"});
    }
    // Written only after the query has been read to its end, so the table does not change under
    // the open recordset.
    for (const auto& [id, value] : updates)
        mainDatabase().execute("UPDATE tblFormEntry SET Value = ? WHERE rowid = ?", {value, id});
}

void RememberedValues::save() const
{
    // One commit for the whole window: a window's values are saved together or not at all.
    saveTogether([this] {
        for (const QPointer<QWidget>& w : controls) {
            if (!w) continue;
            QString value;
            if (auto* box = qobject_cast<QLineEdit*>(w.data())) value = box->text();
            else if (auto* check = qobject_cast<QAbstractButton*>(w.data())) value = check->isChecked() ? "1" : "0";
            // saveTogether() has a transaction open by now, so this save joins it and does not
            // commit by itself.
            SaveFormEntry(form, w->objectName(), value);
        }
    });
}

// Runs the given saves in one transaction, or within the caller's if one is open. An exception
// from them skips the commit and passes on to the caller.
void RememberedValues::saveTogether(const std::function<void()>& saves)
{
    db::Connection& c = mainDatabase();
    std::unique_ptr<db::Transaction> tx;
    if (!c.inTransaction()) tx = std::make_unique<db::Transaction>(c);
    saves();
    if (tx) tx->commit();
}

// ---- FirstActivation -------------------------------------------------------------

FirstActivation::FirstActivation(QWidget* w, std::function<void()> first)
    : QObject(w), window(w), onFirst(std::move(first))
{
    if (w) w->installEventFilter(this);
}

void FirstActivation::activated()
{
    if (done) return;
    // Set before the work starts: if the work activates the window again, or a queued show call
    // arrives later, that call returns at once.
    done = true;
    if (window) window->removeEventFilter(this);
    if (onFirst) onFirst();
}

bool FirstActivation::eventFilter(QObject* watched, QEvent* event)
{
    // Runs the work directly, before the window itself handles the activation event; only the show
    // path below is queued.
    if (watched == window && event->type() == QEvent::WindowActivate) activated();
    // A desktop that does not activate a shown child window still gets its first
    // activation, once the code that showed the window has finished.
    else if (watched == window && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &FirstActivation::activated);
    return QObject::eventFilter(watched, event);
}
