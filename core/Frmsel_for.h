#pragma once
// The forwarder picker: a small modal window listing every forwarder name of the
// company database. It knows nothing of its caller; it leaves the name picked in
// strComname. Every opening loads it afresh.
//
// A caller (the "Select" button beside a forwarder box):
//     Frmsel_for::PickInto(txtCom_name); ...move the focus on...
// The box takes what the picker hands back: Cancel, the idle close, and OK without
// a forwarder row chosen hand back "" and so empty it. Only a picker that could not
// read the names (and has said why) leaves the box as it was.
#include <QDialog>
#include <optional>

class QPushButton;
class QTableWidget;
class QTimer;
class QLineEdit;

class Frmsel_for : public QDialog {
    Q_OBJECT
public:
    explicit Frmsel_for(QWidget* parent = nullptr);

    // "" from the moment the picker is loaded; after OK on a forwarder row its name.
    QString strComname;

    QTableWidget* FlexGridcomname;
    QPushButton* Cmdok;
    QPushButton* Cmdcancel;
    QTimer* TimerSelfor;

    // One tick of the idle check: closes the picker as Cancel does once the idle
    // time has passed.
    void TimerSelfor_Timer();
    // False when the names could not be read (the picker has said why).
    bool loaded() const { return namesRead; }

    // Shows a fresh picker modally and returns the name picked, "" for none.
    static QString Pick();
    // Pick(), then puts the answer into `box`, "" included; true when a name was
    // picked. A picker that could not read the names leaves the box alone.
    static bool PickInto(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The answer of a fresh picker; nullopt when the names could not be read.
    static std::optional<QString> run();
    void fill();
    void ok();
    void cancel();
    bool namesRead = false;
};
