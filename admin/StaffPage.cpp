#include "StaffPage.h"

#include "AdminCommon.h"

#include "core/Activity.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/StaffAccount.h"
#include "platform/password/Password.h"
#include "core/Public.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using values::IsBlank;

namespace {
// True when the row of `staffId` is the only account with an administrator's
// rights (its type read as the login reads it).
bool isLastAdministrator(const QString& staffId)
{
    bool isAdmin = false;
    int admins = 0;
    for (db::Recordset rs = MainConnection->query("SELECT STAFF_ID, USERTYPE FROM STAFF"); !rs.eof(); rs.moveNext()) {
        if (RoleOf(values::FieldText(rs.value("USERTYPE"))) != UserRole::Admin) continue;
        ++admins;
        if (values::FieldText(rs.value("STAFF_ID")).compare(staffId, Qt::CaseInsensitive) == 0) isAdmin = true;
    }
    return isAdmin && admins <= 1;
}
}  // namespace

StaffPage::StaffPage(QWidget* parent) : MaintenancePage(parent)
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName("FrameStaff");
    txtStaffID = admin::makeLine(frame, "txtStaffID", 50);
    txtStaffName = admin::makeLine(frame, "txtStaffName", 30);
    txtLoginID = admin::makeLine(frame, "txtLoginID", LoginIdLength);
    cboSuper = new QComboBox(frame);
    cboSuper->setObjectName("cboSuper");
    txtPassWord = admin::makeLine(frame, "txtPassWord", 10);
    txtPassWord->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(frame);
    form->addRow("Staff ID:", txtStaffID);
    form->addRow("Staff Name:", txtStaffName);
    form->addRow("Login ID:", txtLoginID);
    form->addRow("UserType:", cboSuper);
    form->addRow("PassWord:", txtPassWord);

    cmdFirst = admin::makeButton(this, "cmdFirst", "MoveFirst");
    cmdPrevious = admin::makeButton(this, "cmdPrevious", "MovePrevious");
    cmdNext = admin::makeButton(this, "cmdNext", "MoveNext");
    cmdLast = admin::makeButton(this, "cmdLast", "MoveLast");
    cmdReport = admin::makeButton(this, "cmdReport", "Report");
    cmdAddNew = admin::makeButton(this, "cmdAddNew", "Add New");
    cmdModify = admin::makeButton(this, "cmdModify", "Modify");
    cmdDelete = admin::makeButton(this, "cmdDelete", "Delete");
    cmdUpdate = admin::makeButton(this, "cmdUpdate", "Update");
    cmdCancel = admin::makeButton(this, "cmdCancel", "Cancel");
    cmdReturn = makeReturn(this, "cmdStaffReturn");
    auto* row1 = new QHBoxLayout;
    for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdReport}) row1->addWidget(b);
    auto* row2 = new QHBoxLayout;
    for (QPushButton* b : {cmdAddNew, cmdModify, cmdDelete, cmdUpdate, cmdCancel, cmdReturn}) row2->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addLayout(row1);
    l->addLayout(row2);
    l->addStretch();

    // While locked the user-type list is read-only, not disabled: it keeps its place
    // in the Enter order, but no key, click or wheel changes the entry. (Hooks run
    // in the reverse order of their making, so Enter is taken below first.)
    admin::onEvent(cboSuper, [this](QEvent* e) {
        if (!superLocked) return false;
        switch (e->type()) {
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            return k != Qt::Key_Tab && k != Qt::Key_Backtab;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    });
    // Enter and Tab move on in the order of the boxes; from the password box to
    // Update while editing, else to Add New (the buttons between are passed by).
    const QList<QWidget*> order{txtStaffID, txtStaffName, txtLoginID, cboSuper, txtPassWord};
    for (int i = 0; i < order.size(); ++i) {
        QWidget* next = i + 1 < order.size() ? order[i + 1] : nullptr;
        const auto moveOn = [this, next] {
            if (next) next->setFocus(Qt::TabFocusReason);
            else if (cmdUpdate->isEnabled()) cmdUpdate->setFocus(Qt::TabFocusReason);
            else cmdAddNew->setFocus(Qt::TabFocusReason);
        };
        admin::onEnter(order[i], moveOn, [] { MarkActivity(); });
        admin::onEvent(order[i], [moveOn](QEvent* e) {
            if (e->type() != QEvent::KeyPress) return false;
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_Tab || (k->modifiers() & ~Qt::KeypadModifier)) return false;
            MarkActivity();
            moveOn();
            return true;
        });
    }
    for (QLineEdit* e : {txtStaffID, txtStaffName, txtLoginID, txtPassWord}) {
        admin::onFocusIn(e, [e] { SelectAllText(e); });
        admin::stampsActivity(e);
    }

    connect(cmdFirst, &QPushButton::clicked, this, [this] { move(0); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { move(int(rows.size()) - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] {
        if (position >= int(rows.size())) { MarkActivity(); return; }
        move(std::min(position + 1, int(rows.size()) - 1));
    });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] {
        if (position < 0) { MarkActivity(); return; }
        move(std::max(position - 1, 0));
    });
    connect(cmdReport, &QPushButton::clicked, this, [] {
        MarkActivity();
        if (QWidget* r = windows::show("frmReport")) r->setFocus();
    });
    connect(cmdAddNew, &QPushButton::clicked, this, &StaffPage::addNew);
    connect(cmdModify, &QPushButton::clicked, this, &StaffPage::modify);
    connect(cmdCancel, &QPushButton::clicked, this, &StaffPage::cancel);
    connect(cmdUpdate, &QPushButton::clicked, this, &StaffPage::save);
    connect(cmdDelete, &QPushButton::clicked, this, &StaffPage::remove);
}

void StaffPage::prepare()
{
    cboSuper->clear();
    // Only an administrator makes administrators.
    if (RoleOf(CurrentUserType) == UserRole::Admin) cboSuper->addItems(KnownUserTypes);
    else cboSuper->addItems({"Operator", "Superior"});
    listSql = "SELECT * FROM STAFF ORDER BY STAFF_ID";
    adminsHidden = RoleOf(CurrentUserType) != UserRole::Admin;
}

void StaffPage::readList()
{
    db::Recordset rs = MainConnection->query(listSql);
    fields.clear();
    for (int i = 0; i < rs.fieldCount(); ++i) fields << rs.fieldName(i).toUpper();
    rows = rs.readAll();
    // Whoever is no administrator sees no account with an administrator's rights,
    // "Admin " and "ADMIN" included (read as the login reads the type), and none
    // without a type.
    if (adminsHidden) {
        const qsizetype type = fields.indexOf("USERTYPE");
        rows.removeIf([type](const QVariantList& r) {
            return r.value(type).isNull() || RoleOf(values::FieldText(r.value(type))) == UserRole::Admin;
        });
    }
    position = rows.isEmpty() ? -1 : 0;
}

void StaffPage::read()
{
    readList();
    if (!rows.isEmpty()) ShowStaffRecord();
    LockStaffFields();
    browsing(true);
    mode = EditMode::None;
}

void StaffPage::ShowStaffRecord()
{
    if (position < 0 || position >= rows.size()) return;
    const QVariantList& r = rows[position];
    auto field = [&](const char* n) { return values::FieldText(r.value(fields.indexOf(n))); };
    txtStaffID->setText(field("STAFF_ID"));
    txtStaffName->setText(field("STAFF_NAME"));
    // The box's limit is for typing: a stored login ID longer than an account may
    // have (one that an older installation made) shows whole, so that an Update
    // meets it and says so instead of storing it cut short.
    const QString loginId = field("LOGIN_ID");
    txtLoginID->setMaxLength(std::max(LoginIdLength, int(loginId.size())));
    txtLoginID->setText(loginId);
    // A type stored with blanks or in other letters shows as the type it grants;
    // one that is no known type shows none, and must be chosen before an Update.
    const int i = cboSuper->findText(field("USERTYPE").trimmed(), Qt::MatchFixedString);
    cboSuper->setCurrentIndex(i);
    txtPassWord->clear();
}

void StaffPage::LockStaffFields()
{
    for (QLineEdit* e : {txtStaffID, txtStaffName, txtLoginID, txtPassWord}) {
        e->setReadOnly(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        e->setPalette(p);
    }
    superLocked = true;
}

void StaffPage::UnlockStaffFields()
{
    for (QLineEdit* e : {txtStaffID, txtStaffName, txtLoginID, txtPassWord}) {
        e->setReadOnly(false);
        e->setPalette(palette());
    }
    superLocked = false;
}

void StaffPage::browsing(bool on)
{
    cmdAddNew->setEnabled(on);
    cmdModify->setEnabled(on);
    cmdDelete->setEnabled(on);
    cmdUpdate->setEnabled(!on);
    cmdCancel->setEnabled(!on);
}

void StaffPage::move(int to)
{
    MarkActivity();
    if (rows.isEmpty()) return;
    position = std::clamp(to, 0, int(rows.size()) - 1);
    ShowStaffRecord();
}

void StaffPage::addNew()
{
    MarkActivity();
    UnlockStaffFields();
    for (QLineEdit* e : {txtStaffID, txtStaffName, txtLoginID, txtPassWord}) e->clear();
    txtLoginID->setMaxLength(LoginIdLength);
    cboSuper->setCurrentIndex(0);
    mode = EditMode::AddNew;
    browsing(false);
    txtStaffID->setFocus();
}

void StaffPage::modify()
{
    MarkActivity();
    UnlockStaffFields();
    rememberedKey = txtStaffID->text();
    mode = EditMode::Modify;
    browsing(false);
    txtStaffID->setFocus();
}

void StaffPage::cancel()
{
    MarkActivity();
    ShowStaffRecord();
    LockStaffFields();
    browsing(true);
    mode = EditMode::None;
}

bool StaffPage::passesRules()
{
    auto refuse = [](const QString& text) {
        ui::MsgBox(text, ui::Buttons::Ok, ui::Icon::Critical, "Error!");
        MarkActivity();
        return false;
    };
    // The login window takes no longer login ID: such an account could never log in.
    if (const QString problem = password::loginIdProblem(txtLoginID->text()); !problem.isEmpty())
        return refuse(problem);
    // A new account needs a password; a modified one keeps its stored hash when
    // the box is left empty, and any password typed is checked.
    if (mode == EditMode::AddNew || !txtPassWord->text().isEmpty())
        if (const QString problem = password::problem(txtPassWord->text()); !problem.isEmpty())
            return refuse(problem);
    // A login id names one account only: the login finds the account by it.
    const QString keyNow = mode == EditMode::Modify ? rememberedKey : QString();
    const QVariant other = MainConnection->scalar(
        "SELECT STAFF_ID FROM STAFF WHERE LOGIN_ID = ? AND (? = 0 OR STAFF_ID <> ?)",
        {txtLoginID->text(), mode == EditMode::Modify ? 1 : 0, keyNow});
    if (!other.isNull()) return refuse("The Login ID " + txtLoginID->text() + " is used by another staff!");
    // The last administrator keeps the type that lets the installation be managed.
    if (mode == EditMode::Modify && cboSuper->currentText() != "Admin" && isLastAdministrator(keyNow))
        return refuse("The last administrator must stay of type Admin!");
    return true;
}

bool StaffPage::save()
{
    MarkActivity();
    if (IsBlank(txtStaffID->text()) || IsBlank(txtStaffName->text()) || IsBlank(txtLoginID->text())) {
        ui::MsgBox("Staff ID,Staff Name or Login ID is null!", ui::Buttons::Ok, ui::Icon::Critical, "Error!");
        MarkActivity();
        return false;
    }
    if (!KnownUserTypes.contains(cboSuper->currentText())) {
        ui::MsgBox("Please choose a UserType from the list!", ui::Buttons::Ok, ui::Icon::Critical, "Error!");
        MarkActivity();
        return false;
    }
    try {
        if (!passesRules()) return false;
        if (mode == EditMode::AddNew) {
            MainConnection->execute(
                "INSERT INTO STAFF (STAFF_ID, STAFF_NAME, LOGIN_ID, USERTYPE, PASSWORD) VALUES (?, ?, ?, ?, ?)",
                {txtStaffID->text(), txtStaffName->text(), txtLoginID->text(), cboSuper->currentText(),
                 password::hash(txtPassWord->text())});
        } else if (mode == EditMode::Modify) {
            // Hashed before the write lock is taken, which every workstation would wait on.
            const QString hashed = txtPassWord->text().isEmpty() ? QString() : password::hash(txtPassWord->text());
            db::Transaction t(*MainConnection);
            MainConnection->execute(
                "UPDATE STAFF SET STAFF_ID = ?, STAFF_NAME = ?, LOGIN_ID = ?, USERTYPE = ? WHERE STAFF_ID = ?",
                {txtStaffID->text(), txtStaffName->text(), txtLoginID->text(), cboSuper->currentText(),
                 rememberedKey});
            if (!hashed.isEmpty())
                MainConnection->execute("UPDATE STAFF SET PASSWORD = ? WHERE STAFF_ID = ?",
                                        {hashed, txtStaffID->text()});
            t.commit();
        }
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::Buttons::Ok, ui::Icon::Critical, "Error!");
        MarkActivity();
        ShowStaffRecord();
        return false;
    }
    readList();
    browsing(true);
    mode = EditMode::None;
    txtPassWord->clear();
    LockStaffFields();
    return true;
}

void StaffPage::remove()
{
    MarkActivity();
    const ui::Answer a = ui::MsgBox("Sure to delete this record?", ui::Buttons::YesNo, ui::Icon::Information, "Delete!");
    MarkActivity();
    if (a != ui::Answer::Yes) return;
    const QString id = txtStaffID->text();
    try {
        // Neither the signed-in account nor the last administrator may go: the
        // installation would be left without a way back in.
        if (!CurrentStaffId.isEmpty() && id.compare(CurrentStaffId, Qt::CaseInsensitive) == 0) {
            ui::MsgBox("You can not delete your own account!", ui::Buttons::Ok, ui::Icon::Critical, "Error!");
            return;
        }
        if (isLastAdministrator(id)) {
            ui::MsgBox("The last administrator can not be deleted!", ui::Buttons::Ok, ui::Icon::Critical, "Error!");
            return;
        }
        MainConnection->execute("DELETE FROM STAFF WHERE STAFF_ID = ?", {id});
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::Buttons::Ok, ui::Icon::Critical, "Error!");
        return;
    }
    readList();
    if (rows.isEmpty()) {
        for (QLineEdit* e : {txtStaffID, txtStaffName, txtLoginID, txtPassWord}) e->clear();
        cboSuper->setCurrentIndex(-1);
    }
    ShowStaffRecord();
}
