#pragma once
// The agreement screen: shown once at start, it goes on to the login after three
// seconds or on "Next"; "Hold" keeps it. It then stays loaded, hidden.
#include <QWidget>

class QTimer;
class QPushButton;

class frmLicense : public QWidget {
    Q_OBJECT
public:
    explicit frmLicense(QWidget* parent = nullptr);
    QTimer* Timer1;
    QPushButton* cmdCancel;
    QPushButton* cmdAccess;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void goOn();
    bool leaving = false;
};
