#pragma once
// The parallel-port picker: four ports in a row, "Lpt1" selected whenever it
// opens. Its answer is SelectedLptPort and LptSelectCancelled, which the job that
// asked takes; closing the window counts as Cancel, so a closed picker never sends
// a job anywhere.
#include <QDialog>
#include <QString>
#include <optional>

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmSelLpt : public QDialog {
    Q_OBJECT
public:
    explicit frmSelLpt(QWidget* parent = nullptr);
    QGroupBox* Frame1;
    QRadioButton* Optlpt1;
    QRadioButton* Optlpt2;
    QRadioButton* Optlpt3;
    QRadioButton* Optlpt4;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    QString SelectedLptPort;
    bool LptSelectCancelled = false;

    void reject() override;

private:
    void ok();
};

// Opens the picker modally and gives the port chosen ("Lpt1".."Lpt4"); nothing when
// it was cancelled or closed.
std::optional<QString> ChooseLptPort();
