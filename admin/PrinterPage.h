#pragma once
// The printer settings page: the printer road, where the printer-language road
// sends its commands, the resolution, and the label printer's sensor, speed and
// ribbon, all kept in the one TEC row; the road and the parallel-port question
// also go to tbl_Setting. SAVE checks every value first and then writes all of
// them in one transaction, or nothing.
#include "MaintenancePage.h"
#include "core/ProgramSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class PrinterPage : public MaintenancePage {
    Q_OBJECT
public:
    explicit PrinterPage(QWidget* parent = nullptr);

    // Opening steps of the administration window: what a Superior is not shown,
    // the TEC row, then the road and the question at every print of tbl_Setting.
    void prepare() override;
    void read() override;
    void readSettings(const ProgramSettings& s) override;
    bool save() override;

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
    QGroupBox* buildWindowsFrame();
    QGroupBox* buildTecFrame();
    void connectControls();
    void onPrinter();
    void onFile();
    void onLpt();
    void onCom();
    // SAVE: asks, stores, and closes the window unless a value was refused.
    void cmdSetDefault_Click();
    // Checks every value and writes them all; false (after a message) when refused.
    // SetPrinter (the output choice into TEC, the printer road and the parallel-port
    // question into tbl_Setting) and SaveTecSettings (the label printer's values)
    // are this one save: every value is checked before either writes.
    bool SetPrinterAndTecSettings();

    bool initialTwoHundred = false;  // all eight 200-dpi port flags set
};
