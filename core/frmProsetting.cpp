/*
 * Shows and stores the login defaults of tbl_Setting and the idle minutes of tblQuitSystemTime.
 * readSettings fills both staff lists and keeps the accounts, the stored login id and the name
 * shown for it. cmdOptionSave_Click uses these to turn the shown name back into a login id, has
 * frmPasscheck prove the password when automatic login is ticked, and then writes in one
 * transaction.
 */
#include "frmProsetting.h"

#include "Connections.h"
#include "Globals.h"
#include "StaffAccount.h"
#include "Values.h"
#include "WindowRegistry.h"
#include "frmMDImain.h"
#include "frmPasscheck.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The box is editable, so a text outside the list can be entered or shown; NoInsert keeps Enter
// from adding that text to the list.
QComboBox* staffCombo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(200);
    return c;
}

// The idle minutes as typed: empty is 0 (never); anything but a whole number of
// minutes from 0 up is refused.
std::optional<int> idleMinutes(const QString& typed)
{
    // " 15 " gives 15. "1.5", "ten" and a number too large for an int fail in toInt; "-1" parses
    // and is refused by the sign test.
    const QString t = typed.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < 0) return std::nullopt;
    return v;
}

}  // namespace

frmProsetting::frmProsetting(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmProsetting");
    setWindowTitle("Program Settings");

    auto* frame2 = new QGroupBox("Default Login:", this);
    frame2->setObjectName("Frame2");
    cboLoginAs = staffCombo(frame2, "cboLoginAs");
    auto* f2 = new QHBoxLayout(frame2);
    f2->addWidget(new QLabel("Login as:", frame2));
    f2->addWidget(cboLoginAs, 1);

    auto* frame1 = new QGroupBox("Auto Login:", this);
    frame1->setObjectName("Frame1");
    chkAuto = new QCheckBox("Auto Login as:", frame1);
    chkAuto->setObjectName("chkAuto");
    cboLogin = staffCombo(frame1, "cboLogin");
    auto* f1 = new QHBoxLayout(frame1);
    f1->addWidget(chkAuto);
    f1->addWidget(cboLogin, 1);

    auto* frame10 = new QGroupBox("Quit Time Setting", this);
    frame10->setObjectName("Frame10");
    intQuitSystemTime = new QLineEdit(frame10);
    intQuitSystemTime->setObjectName("intQuitSystemTime");
    intQuitSystemTime->setMaximumWidth(90);
    intQuitSystemTime->setAlignment(Qt::AlignRight);
    auto* f10 = new QHBoxLayout(frame10);
    f10->addWidget(intQuitSystemTime);
    f10->addWidget(new QLabel("minute(s)", frame10));
    f10->addStretch();

    cmdOptionSave = new QPushButton("SAVE", this);
    cmdOptionSave->setObjectName("cmdOptionSave");
    cmdReturn = new QPushButton("Return", this);
    cmdReturn->setObjectName("cmdReturn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOptionSave);
    buttons->addWidget(cmdReturn);

    auto* l = new QVBoxLayout(this);
    l->addWidget(frame2);
    l->addWidget(frame1);
    l->addWidget(frame10);
    l->addStretch();
    l->addLayout(buttons);

    connect(cmdOptionSave, &QPushButton::clicked, this, &frmProsetting::cmdOptionSave_Click);
    connect(cmdReturn, &QPushButton::clicked, this, [] { windows::unload("frmProsetting"); });
    SetTwipsGeometry(this, 0, 0, 7830, 6700);
    // The reading is tied to the first activation because readSettings appends to the lists
    // without emptying them: a second run would list each name twice.
    firstActivation = new FirstOpening(this, [this] { readSettings(); });
}

void frmProsetting::readSettings()
{
    try {
        staff = StaffAccounts();
        for (const StaffAccount& a : staff) {
            cboLoginAs->addItem(a.staffName);
            cboLogin->addItem(a.staffName);
        }
        // An editable combo box takes its first added item as the current text. Blanking both
        // boxes keeps that name from looking like a stored choice when tbl_Setting has no row.
        cboLogin->setEditText(QString());
        cboLoginAs->setEditText(QString());
        db::Recordset s = MainConnection->query("SELECT AutoLogin, LoginAs, NonAutoLoginAs FROM tbl_Setting ORDER BY rowid");
        if (!s.eof()) {
            // LoginAs is a login id; the box shows its account's name.
            storedLoginAs = values::FieldText(s.value("LoginAs"));
            // An id that matches no account is shown as it is, so the stored value stays visible
            // and can be saved again.
            shownLoginAs = storedLoginAs;
            for (const StaffAccount& a : staff)
                if (a.loginId.compare(storedLoginAs, Qt::CaseInsensitive) == 0) shownLoginAs = a.staffName;
            cboLogin->setEditText(shownLoginAs);
            chkAuto->setChecked(values::FieldBool(s.value("AutoLogin")));
            // This setting is shown and saved as plain text, without the exchange of id and name
            // that LoginAs goes through.
            cboLoginAs->setEditText(values::FieldText(s.value("NonAutoLoginAs")));
        }
        db::Recordset q = MainConnection->query("SELECT QuitSystemTime FROM tblQuitSystemTime ORDER BY rowid");
        // Without a row the box stays empty, which a save reads as 0 minutes.
        if (!q.eof()) intQuitSystemTime->setText(values::Str(values::FieldInt(q.value("QuitSystemTime"))));
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
    }
}

QString frmProsetting::autoLoginId(const QString& chosen) const
{
    // An untouched name keeps its stored id, which matters when names repeat. With ids A1 and A2
    // under one name and A2 stored, the search below would find A1 and move the automatic login to
    // the other account; this line returns A2.
    if (!storedLoginAs.isEmpty() && chosen == shownLoginAs) return storedLoginAs;
    // A name stands for the first account of that name; a text that names no
    // account is taken as the login id it may be.
    for (const StaffAccount& a : staff)
        if (a.staffName.compare(chosen, Qt::CaseInsensitive) == 0) return a.loginId;
    return chosen;
}

void frmProsetting::cmdOptionSave_Click()
{
    // The minutes are checked first, so a mistyped number ends the save before a password is asked
    // for or a table is touched.
    const std::optional<int> minutes = idleMinutes(intQuitSystemTime->text());
    if (!minutes) {
        ui::MsgBox("The quit time must be a whole number of minutes (0 = never quit).", ui::Buttons::Ok,
                   ui::Icon::Warning);
        intQuitSystemTime->setFocus();
        intQuitSystemTime->selectAll();
        return;
    }
    const QString defaultLogin = cboLoginAs->currentText();
    const QString autoLoginAs = autoLoginId(cboLogin->currentText());
    const bool automatic = chkAuto->isChecked();
    // The password is asked for only when the box is ticked; switching automatic login off needs
    // none. The modal dialog runs before the transaction begins, so no transaction stays open
    // while the user types.
    const bool passed = !automatic || frmPasscheck::check(autoLoginAs);
    try {
        db::Transaction t(*MainConnection);
        // This stands outside the password test: a refused password still lets the new default
        // login be stored, while the automatic login and the quit time keep their old values.
        // Without a WHERE the statement sets every row of the table.
        MainConnection->execute("UPDATE tbl_Setting SET NonAutoLoginAs = ?", {defaultLogin});
        if (passed) {
            MainConnection->execute("UPDATE tbl_Setting SET AutoLogin = ?", {automatic ? 1 : 0});
            MainConnection->execute("UPDATE tbl_Setting SET LoginAs = ?", {autoLoginAs});
            // Deleting before inserting leaves exactly one row, whether the table held none, one
            // or several.
            MainConnection->execute("DELETE FROM tblQuitSystemTime");
            MainConnection->execute("INSERT INTO tblQuitSystemTime (QuitSystemTime) VALUES (?)", {*minutes});
        }
        t.commit();
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    if (!passed) {
        ui::MsgBox("Invalid password!");
        return;
    }
    ui::MsgBox("Saved.", ui::Buttons::Ok, ui::Icon::Information);
}
