/*
 * Builds a login form inside a window, wires its keys, and offers small actions on it. build()
 * makes the widgets children of the window and returns a struct of plain pointers, so copies of
 * the struct share the same controls and are usable only while those live. The other methods work
 * through these pointers, so build() has to come first.
 */
#include "CredentialControls.h"

#include "StaffAccount.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Enter in the login id moves the focus to the password box.
class EnterToNext : public QObject {
public:
    EnterToNext(QObject* parent, QWidget* next) : QObject(parent), target(next) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                target->setFocus();
                // True swallows the key press, so the combo box does not act on Enter as well.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
private:
    QWidget* target;
};

}  // namespace

CredentialControls CredentialControls::build(QWidget* window, bool editableLogin)
{
    CredentialControls c;
    c.cboLoginID = new QComboBox(window);
    c.cboLoginID->setObjectName("cboLoginID");
    // Stays editable even for a fixed login: otherwise lineEdit() is null and setEditText() could
    // not show an id missing from the list.
    c.cboLoginID->setEditable(true);
    c.cboLoginID->setInsertPolicy(QComboBox::NoInsert);
    if (!editableLogin) {
        c.cboLoginID->lineEdit()->setReadOnly(true);
        c.cboLoginID->setEnabled(false);
    }
    c.cboLoginID->setMinimumWidth(180);
    c.txtPassword = new QLineEdit(window);
    c.txtPassword->setObjectName("txtPassword");
    c.txtPassword->setEchoMode(QLineEdit::Password);
    c.cmdOK = new QPushButton("OK", window);
    c.cmdOK->setObjectName("cmdOK");
    c.cmdOK->setAutoDefault(false);
    c.cmdCancel = new QPushButton("Cancel", window);
    c.cmdCancel->setObjectName("cmdCancel");
    c.cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    auto* loginLabel = new QLabel("Login ID:", window);
    loginLabel->setBuddy(c.cboLoginID);
    auto* passwordLabel = new QLabel("&Password:", window);
    passwordLabel->setBuddy(c.txtPassword);
    grid->addWidget(loginLabel, 0, 0);
    grid->addWidget(c.cboLoginID, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(c.txtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(c.cmdOK);
    buttons->addWidget(c.cmdCancel);
    auto* main = new QVBoxLayout(window);
    main->addLayout(grid);
    main->addLayout(buttons);
    c.layout = main;

    auto* toPassword = new EnterToNext(window, c.txtPassword);
    // Both are watched, as the key press can reach the combo box or its inner line edit.
    c.cboLoginID->installEventFilter(toPassword);
    c.cboLoginID->lineEdit()->installEventFilter(toPassword);
    QPushButton* ok = c.cmdOK;
    // OK takes the focus before the click, so a click handler that calls focusPassword() decides
    // where the focus ends.
    QObject::connect(c.txtPassword, &QLineEdit::returnPressed, ok, [ok] {
        ok->setFocus();
        ok->click();
    });
    QPushButton* cancel = c.cmdCancel;
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(esc, &QShortcut::activated, cancel, [cancel] { cancel->click(); });
    return c;
}

// Appends to the list, so a second call would repeat the ids. Filling an empty combo box also
// selects its first id; clear() or setLoginText() must follow to change that text.
void CredentialControls::fillLoginIds() const
{
    try {
        cboLoginID->addItems(StaffLoginIds());
    } catch (const db::Error& e) {
        ui::MsgBox(e.description());
    }
}

void CredentialControls::clear() const
{
    cboLoginID->setEditText(QString());
    txtPassword->clear();
}

void CredentialControls::setLoginText(const QString& text) const { cboLoginID->setEditText(text); }

void CredentialControls::focusPassword() const
{
    txtPassword->setFocus();
    txtPassword->selectAll();
}

bool CredentialControls::refusedUnchecked(const LoginCheck& check) const
{
    if (check.unchecked.isEmpty()) return false;
    ui::MsgBox(check.unchecked, ui::Buttons::Ok, ui::Icon::Warning, "Error!");
    focusPassword();
    return true;
}

// The size is settled first because the middle depends on it. In a free area of 1920 by 1040 at
// 0,0 a window of 300 by 120 has the centres 959,519 and 149,59 and moves to 810,460.
void CentreOnScreen(QWidget* window)
{
    window->adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen())
        window->move(s->availableGeometry().center() - window->rect().center());
}
