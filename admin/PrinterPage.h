#pragma once
// The printer settings page: the printer road, where the printer-language road
// sends its commands, the resolution, and the label printer's sensor, speed and
// ribbon, all kept in the one TEC row; the road and the parallel-port question
// also go to tbl_Setting. SAVE checks every value first and then writes all of
// them in one transaction, or nothing.
#include "AdminCommon.h"
#include "core/ProgramSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class frmMaintence;

class PrinterPage : public QWidget {
    Q_OBJECT
public:
    explicit PrinterPage(frmMaintence* window);

    // Opening steps of the administration window.
    void prepare();
    void readPrinterSettings();
    void applyProgramSettings(const ProgramSettings& s);

    QGroupBox* framePrintTo;
    QRadioButton *optPrinter, *optFile, *optTec, *optNonTec, *OptLPT, *optCom;
    QComboBox* cboPrinter;
    QComboBox* cboCom;
    QRadioButton *optBaud1, *optBaud2;
    QCheckBox* ChkComPort;
    QCheckBox* chkSetatPrinting;
    QRadioButton *Opt300DPI, *Opt200DPI;
    QRadioButton* optSensor[4];
    QLineEdit* txtSpeed;
    QScrollBar* VSspeed;
    QRadioButton* Optribbon[3];
    QLineEdit *txtShowDensity, *txtMode, *txtSensor, *txtRibbon;
    QPushButton* cmdSetDefault;
    QPushButton* cmdReturn;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void onPrinter();
    void onFile();
    void onLpt();
    void onCom();
    void save();
    // Checks every value and writes them all; false (after a message) when refused.
    bool SetPrinterAndTecSettings();

    frmMaintence* window;
    bool initialTwoHundred = false;  // all eight 200-dpi port flags set
};
