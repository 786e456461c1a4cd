#pragma once
// The 4"x5" house window of the printer-language road as its members share it
// (frmHouse45): a window is its design row (name, caption, how it closes, the leads
// of its code messages) over this base, which holds the window's whole life: one
// house waybill at a time, with forwarder, house destination, house total and
// extra pieces, gross weight, departure, the first piece of the run and the print
// quantity, laid out by the piece style of the settings; loading (the remembered
// values, the layout switches, the program settings, the house's next piece);
// PRINT (the sheet run while database linking is on, the reprint dialog while
// "Reprint" is chosen, otherwise the print through the family's procedure); the
// reprint of a piece range for frmReprint45; the sheet run of the sheet "house45";
// and the leave-field checks of the codes. Its piece numbers continue from one job
// to the next through the print history. A window overrides only the steps its own
// print makes its own.
#include "labels/common/families/House45Print.h"
#include "labels/common/families/HouseEntry.h"
#include "labels/common/engine/PrintJob.h"
#include "core/ReprintCaller.h"

#include "labels/common/window/HouseBoxes.h"
#include "labels/common/window/LabelWindow.h"
#include "labels/common/window/ReprintFacts.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class House45Window : public LabelWindow, public HouseReprintPrinter {
    Q_OBJECT
public:
    struct Design {
        const char* name;
        const char* caption;
        // The title of the box that says the remembered values could not be saved.
        const char* failTitle = " Svae Control'Values is failse ";
        // The first words of the message for a departure, and for a house
        // destination, that DEST lacks.
        const char* departureLead = "The depature ";
        const char* destinationLead = "The destinaton ";
    };

    // What the reprint dialogs read of the boxes, and a counter reset they made.
    reprint::CallerFacts reprintFacts() const override { return entry::HouseReprintFacts(*this, this); }
    void counterReset(qint32 next) override { entry::ShowHouseCounterReset(*this, next); }
    ~House45Window() override;

    QPushButton* cmdExit;
    QPushButton* cmdPrint;
    QPushButton* cmdSelect;
    QGroupBox* Frame1;
    QCheckBox* chkDbLink;
    QCheckBox* chkHTOTALP;
    QCheckBox* chkh45CrossWeight;
    QLineEdit* Txthawbno;
    QLineEdit* Txthawbno1;
    QLineEdit* Txthawbno2;
    QLineEdit* txtStartFrom;
    QLineEdit* txtHtpcs;
    QLineEdit* txtHdest;
    QLineEdit* txtGross;
    QLineEdit* Txthextra;
    QLineEdit* txtCom_name;
    QLineEdit* txtPQty;
    QLineEdit* txtDepa;
    QLabel* Label1;
    QLabel* LblGrossKg;
    QLabel* LblHtpcsAdd;
    QLabel* LblGross;
    QLabel* Label13;
    QLabel* LblHtotalpcs;
    QLabel* Label10;
    QLabel* Label9;
    QLabel* Label8;
    QLabel* Label7;
    QLabel* LblStatus;
    QRadioButton* OptPrint;
    QRadioButton* OptReprint;

    // printedpcs (HouseCounterWindow): the next piece of the house in the fields.
    // 1: the compact layout of "Total with Extra PCS" (also without a tbl_Setting
    // row), 0: "Serial per Total PCS".
    int intPrintPCS = 1;
    // The print format "Total+ Extra" of the switch row; kept from an earlier opening
    // while the row is missing.
    static inline bool blnOptPrintFormat = false;

    // Restores the remembered values and applies the layout switches.
    void InitalControlValues();
    // The next piece of the house now in the fields, by its full key.
    void LoadNextStartNumber();
    // The next piece of the house of `e`, by its full key, into Start From; also the
    // entry's first piece.
    void loadNextStart(house::HouseEntry& e);
    // Prints pieces from..from+qty-1 of the house in the fields once more and records
    // the reprint; the counter stays. frmReprint45 calls it once per copy.
    bool RePrint(qint32 intRpFrom, qint32 intRpQty) override;
    // True when the last RePrint sent its labels and recorded them.
    bool lastReprintDone = false;
    // Imports and prints the rows of the sheet "house45" of a workbook.
    void ImportHouseSheet(const QString& path);
    // Prints the house of `e` through the family's procedure as `source` asks,
    // and takes its next piece into printedpcs and Start From; what the print gave
    // back is the caller's to show.
    // Through `said` when given (a sheet run's talk), else the window's own.
    labels::PrintResult printHouse(const house::HouseEntry& e, house45::Source source,
                                   labels::PrintTalk* said = nullptr);

    // The whole HAWB for which the next piece was last read.
    QString TxthawbnoTag;
    // Re-reads the next piece when the whole HAWB has changed.
    void Txthawbno_LostFocus();

    // The entry as a job takes it.
    house::HouseEntry entry() const;

public slots:
    void cmdPrint_Click();
    void cmdExit_Click();
    void cmdSelect_Click();

protected:
    // Makes the controls in their places and keyboard order and attaches their rules.
    House45Window(const Design& design, QWidget* parent);
    // The window's life once its own members are made (the end of its constructor):
    // loading.
    void open();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void applyLayout();
    void hideOutOfCompactLayout();
    bool validateCode(QLineEdit* box, bool departure);
    void setRunning(bool on);
    // The boxes of the entry, typed.
    entry::HouseBoxes boxes() const;

    Design design;
};
