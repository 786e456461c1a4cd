#pragma once
// Remembered field values and layout switches.
//
// tblFormEntry keeps the last value of each remembered control of each window
// (Formname = the window's name, ControlName = the control's objectName); it is
// written when the window closes and read when it opens. tblPrintCheck keeps the
// layout switches of each label family, keyed by the family's printer-language
// window. Both keys compare without regard to case: "frmfull"/"TXTDEST" find the
// rows of "frmFull"/"txtDEST", here and in every reader.
//
// A label window's InitalControlValues follows one pattern:
//
//     // members: RememberedValues remembered{"frmHouse45"}; FirstActivation first{this, ...};
//     remembered.add(txtCom_name).add(Txthawbno).add(chkHTOTALP);   // at construction
//     remembered.restore();                       // in InitalControlValues, before show
//     for (const PrintSwitch& s : ReadPrintChecks(PrintCheckFamily("frmHouse45"))) ...
//     ... in a field handler:   if (!first.pending()) focusNextChild();
//     ... when it unloads:      remembered.save();   (throws db::Error; show its description)
//
// Restoring sets each box as typing would, so the boxes' change handlers run;
// handlers that move the focus ask FirstActivation and stay still until the
// window has been activated once.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class QLineEdit;
class QAbstractButton;

// Afterwards tblFormEntry holds exactly one row for (formName, controlName) with
// `value`. Throws db::Error; a failed save leaves the earlier row unchanged.
void SaveFormEntry(const QString& formName, const QString& controlName, const QString& value);
// Afterwards tblPrintCheck holds exactly one row for (familyKey, switchName):
// Yes (1) when `value` reads as a non-zero number ("1"), No (0) otherwise.
void SavePrintCheck(const QString& familyKey, const QString& switchName, const QString& value);

// Updates the stored row of each of `controls` that `formName` already has (no row
// is added): a text box stores its trimmed text, a check box "1" or "0". Names
// compare without regard to case. Throws db::Error.
void UpdateStoredFormEntries(const QString& formName, const QList<QWidget*>& controls);

// A window's stored values in the order they were first written; names trimmed.
struct StoredValue {
    QString controlName;
    QString value;
};
QList<StoredValue> ReadFormEntries(const QString& formName);

// A family's switches in the order they were first written; names trimmed.
struct PrintSwitch {
    QString controlName;
    bool on = false;
};
QList<PrintSwitch> ReadPrintChecks(const QString& familyKey);
// One switch of a family (the printer-driver windows look theirs up one by one);
// no row gives nullopt, and the control keeps its design state.
std::optional<bool> ReadPrintCheck(const QString& familyKey, const QString& switchName);

// The tblPrintCheck key a window reads its switches under: the family's
// printer-language single-entry window ("frmFullGrid" -> "frmFull",
// "frmMaster165" -> "frmMaster", "frmHouse43ocxgrid" -> "frmHouse43"). A name of
// no family is its own key.
QString PrintCheckFamily(const QString& windowName);

// The remembered controls of one window, by objectName. Text boxes keep their
// text; check boxes their state as "0"/"1".
class RememberedValues {
public:
    explicit RememberedValues(QString formName);
    RememberedValues& add(QLineEdit* box);
    RememberedValues& add(QAbstractButton* checkBox);

    // Sets each remembered control that has a stored row, in row order; a row that
    // names none of them is skipped, a control without a row keeps its value.
    // Database errors reach the caller. Returns the names of the controls set.
    QStringList restore();
    // The stored text the last restore() set into the control of that name (case
    // ignored); nullopt when it set none.
    std::optional<QString> restoredText(const QString& name) const;
    // One SaveFormEntry per remembered control, in the order they were added, all
    // in one transaction: a failure leaves every earlier row of the window unchanged.
    void save() const;
    // Runs `saves` (this window's saves at its closing) in one transaction, with
    // one commit: a failure that `saves` lets through leaves every row unchanged.
    static void saveTogether(const std::function<void()>& saves);

    // The remembered control of that name (case ignored), or nullptr.
    QWidget* control(const QString& name) const;

private:
    QString form;
    QList<QPointer<QWidget>> controls;
    QList<StoredValue> restored;
};

// The first-activation flag of a window: raised when the window is made, lowered
// at its first activation, when `onFirst` runs (a label window puts the focus
// into its first entry box there); a window shown on a desktop that activates
// nothing counts as activated once the code that showed it has finished. Until
// then the window's field handlers do not move the focus on their own.
class FirstActivation : public QObject {
    Q_OBJECT
public:
    explicit FirstActivation(QWidget* window, std::function<void()> onFirst = {});
    bool pending() const { return !done; }
    // Lowers the flag now (once); the window's activation calls it by itself.
    void activated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window;
    std::function<void()> onFirst;
    bool done = false;
};
