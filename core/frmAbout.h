#pragma once
// "About Zorvic PRINT": the product picture, version and notice. "System Info..."
// shows the system's own description (operating system, kernel, machine) in a box.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    QLabel* Picture1;
    QLabel* lblDescription;
    QPlainTextEdit* Text1;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    // The description that "System Info..." shows; empty when none can be had.
    static QString SystemInformation();
    void StartSysInfo();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
