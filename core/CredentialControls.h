#pragma once
// The login-id and password rows, "OK" and "Cancel" that the login window and both
// password confirmations share: Enter in the login id moves on to the password,
// Enter in the password presses "OK", Escape presses "Cancel".
#include <QObject>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class QBoxLayout;
struct LoginCheck;

struct CredentialControls {
    QComboBox* cboLoginID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QBoxLayout* layout = nullptr;  // the window's main layout, for extra rows

    // Builds the controls into `window`. An editable login id takes any text.
    static CredentialControls build(QWidget* window, bool editableLogin);
    // Fills the login-id list with every staff member's login id (table order).
    void fillLoginIds() const;
    // Empties the login id's text (keeping its list) and the password.
    void clear() const;
    void setLoginText(const QString& text) const;
    // Puts the focus into the password box with its whole text selected.
    void focusPassword() const;
    // A try whose password was not checked (a wait, a login ID no account can
    // have, a try that cannot be counted): says why, puts the focus into the
    // password box and returns true. Every window that checks a password says it
    // alike.
    bool refusedUnchecked(const LoginCheck& check) const;
};

// Centres a top-level window on the screen.
void CentreOnScreen(QWidget* window);
