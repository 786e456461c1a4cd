/*
 * Lets the user choose where labels are printed and how the label printer is set, and keeps this
 * in table TEC and partly in tbl_Setting. The constructor builds the two frames and only then
 * connects the controls; read() and readSettings() later fill them, which runs the same handlers a
 * click does. Those handlers enable the port, COM and baud controls that fit the current choice.
 * SAVE asks for confirmation, checks every value and stores both tables in one transaction. The
 * global UseTecPrinter is shared state: the printer options set it at once, and SAVE stores it
 * from there.
 */
#include "PrinterPage.h"

#include "AdminCommon.h"

#include "core/Activity.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/StaffAccount.h"
#include "core/Public.h"
#include "core/Values.h"
#include "core/devices/FileDevice.h"
#include "core/devices/ParallelDevice.h"
#include "core/devices/SerialDevice.h"
#include "platform/ui/Ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using values::FieldBool;
using values::FieldText;

namespace {

// What the user typed as a parallel port, in its stored spelling ("LPT3" -> "Lpt3");
// "" when it is no parallel port.
QString canonicalParallel(const QString& text) { return road::ParallelDevice().setting(text); }

// Qt does not let the checked button of an exclusive group be unchecked, so both kinds of
// exclusivity, the button group's and the button's own, are lifted for the moment of clearing and
// then restored. Without that, setChecked(false) would leave the option chosen.
void showChecked(QRadioButton* o, bool on)
{
    // Option groups may show no choice at all, as a page designed without one does.
    if (on) { o->setChecked(true); return; }
    QButtonGroup* group = o->group();
    if (group) group->setExclusive(false);
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
    if (group) group->setExclusive(true);
}

// `options` as one choice of their own. Options of one frame choose among
// themselves alone only in a group: left to their frame, they would share the
// choice with the options of every frame inside it (the connection's with the
// baud rates), and a click on the one chosen would clear it.
void oneChoice(QWidget* frame, std::initializer_list<QRadioButton*> options)
{
    auto* group = new QButtonGroup(frame);
    for (QRadioButton* o : options) group->addButton(o);
}

// Gives the position of the chosen option, which is also the number stored for it, or -1 when none
// is chosen; SetPrinterAndTecSettings() refuses to save on -1.
int selectedIndex(QRadioButton* const* options, int n)
{
    for (int i = 0; i < n; ++i)
        if (options[i]->isChecked()) return i;
    return -1;
}

}  // namespace

// The order matters: the builders create every control that connectControls() uses, and their
// default choices are made before any handler is connected, so building the page neither stamps
// activity nor changes UseTecPrinter.
PrinterPage::PrinterPage(QWidget* parent) : MaintenancePage(parent)
{
    QGroupBox* windowsFrame = buildWindowsFrame();
    QGroupBox* tecFrame = buildTecFrame();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 4, 6, 4);
    l->addWidget(windowsFrame);
    l->addWidget(tecFrame);
    // Tight frames, so that every option group keeps its full height on the page.
    for (QGroupBox* g : findChildren<QGroupBox*>()) {
        // The search goes through nested frames too, so each group box built above must already
        // have a layout here, or this call would go through a null pointer.
        g->layout()->setContentsMargins(6, 2, 6, 2);
        g->layout()->setSpacing(2);
    }

    connectControls();
}

// Where the labels go: the road, the printer's connection and its port.
QGroupBox* PrinterPage::buildWindowsFrame()
{
    auto* windowsFrame = new QGroupBox("Windows Printer Setting", this);
    windowsFrame->setObjectName("FrameWindowsPrinter");
    framePrintTo = new QGroupBox("Print To", windowsFrame);
    framePrintTo->setObjectName("FramePrintTo");
    optPrinter = admin::makeOption(framePrintTo, "optPrinter", "Printer");
    optFile = admin::makeOption(framePrintTo, "optFile", "File");
    optPrinter->setChecked(true);
    auto* ptl = new QHBoxLayout(framePrintTo);
    ptl->addWidget(optPrinter);
    ptl->addWidget(optFile);
    auto* chooseFrame = new QGroupBox("Choose Printer", windowsFrame);
    chooseFrame->setObjectName("FrameChoosePrinter");
    optTec = admin::makeOption(chooseFrame, "optTec", "Tec Printer");
    optNonTec = admin::makeOption(chooseFrame, "optNonTec", "Non Tec Printer");
    auto* cpl = new QHBoxLayout(chooseFrame);
    cpl->addWidget(optTec);
    cpl->addWidget(optNonTec);
    auto* connFrame = new QGroupBox("Connection", windowsFrame);
    connFrame->setObjectName("FrameConnection");
    OptLPT = admin::makeOption(connFrame, "OptLPT", "LPT");
    optCom = admin::makeOption(connFrame, "optCom", "COM");
    cboPrinter = new QComboBox(connFrame);
    cboPrinter->setObjectName("cboPrinter");
    cboPrinter->setEditable(true);
    cboPrinter->addItems({"Lpt1", "Lpt2", "Lpt3", "Lpt4"});
    // An editable combo box selects its first entry when items are added. Clearing it leaves the
    // box blank until onPrinter() or onLpt() puts in "Lpt1" or read() the stored port.
    cboPrinter->setCurrentIndex(-1);
    cboPrinter->setEditText(QString());
    cboCom = new QComboBox(connFrame);
    cboCom->setObjectName("cboCom");
    cboCom->setEnabled(false);
    auto* baudFrame = new QGroupBox("Baud Rate", connFrame);
    baudFrame->setObjectName("FrameBaudRate");
    optBaud1 = admin::makeOption(baudFrame, "optBaud1", "9600");
    optBaud2 = admin::makeOption(baudFrame, "optBaud2", "19200");
    optBaud1->setChecked(true);
    optBaud1->setEnabled(false);
    optBaud2->setEnabled(false);
    oneChoice(connFrame, {OptLPT, optCom});
    oneChoice(baudFrame, {optBaud1, optBaud2});
    auto* bl = new QHBoxLayout(baudFrame);
    bl->addWidget(optBaud1);
    bl->addWidget(optBaud2);
    ChkComPort = admin::makeCheck(connFrame, "ChkComPort", "Check ComPort");
    // Hidden and disabled, but still a carrier of state: read() loads CheckCom into it, onLpt()
    // and onCom() check it, and SAVE stores it for a serial printer.
    ChkComPort->setVisible(false);
    ChkComPort->setEnabled(false);
    chkSetatPrinting = admin::makeCheck(connFrame, "chkSetatPrinting", "Mutli Output");
    chkSetatPrinting->setVisible(false);
    auto* cl = new QGridLayout(connFrame);
    cl->addWidget(OptLPT, 0, 0);
    cl->addWidget(new QLabel("PORT:", connFrame), 0, 1);
    cl->addWidget(cboPrinter, 0, 2);
    cl->addWidget(optCom, 1, 0);
    cl->addWidget(new QLabel("COM:", connFrame), 1, 1);
    cl->addWidget(cboCom, 1, 2);
    cl->addWidget(baudFrame, 0, 3, 2, 1);
    auto* wl = new QGridLayout(windowsFrame);
    wl->addWidget(framePrintTo, 0, 0);
    wl->addWidget(chooseFrame, 0, 1);
    wl->addWidget(connFrame, 1, 0, 1, 2);
    return windowsFrame;
}

// The label printer's own settings, SAVE and Return.
QGroupBox* PrinterPage::buildTecFrame()
{
    auto* tecFrame = new QGroupBox("TEC Printer Setting", this);
    tecFrame->setObjectName("FrameTecPrinter");
    auto* dpiFrame = new QGroupBox("DPI", tecFrame);
    dpiFrame->setObjectName("FrameDPI");
    Opt300DPI = admin::makeOption(dpiFrame, "Opt300DPI", "300DPI");
    Opt200DPI = admin::makeOption(dpiFrame, "Opt200DPI", "200DPI");
    auto* dl = new QHBoxLayout(dpiFrame);
    dl->addWidget(Opt300DPI);
    dl->addWidget(Opt200DPI);
    auto* sensorFrame = new QGroupBox("Sensor:", tecFrame);
    sensorFrame->setObjectName("FrameSensor");
    const char* sensorCaptions[4] = {"No sensor", "Reflective", "Transmissive",
                                     "Transmissive sensor(with preprinted label)"};
    // Two rows of two, so the longest caption has the frame's half width.
    auto* sl = new QGridLayout(sensorFrame);
    for (int i = 0; i < 4; ++i) {
        optSensor[i] = admin::makeOption(sensorFrame, QString("optSensor_%1").arg(i), sensorCaptions[i]);
        // Fills the grid row by row: option 3 lands in row 3 / 2 = 1, column 3 % 2 = 1. The index
        // is also the sensor number in table TEC, so reordering the captions would change the
        // meaning of stored rows.
        sl->addWidget(optSensor[i], i / 2, i % 2);
        admin::stampsActivity(optSensor[i]);
    }
    auto* speedFrame = new QGroupBox("Print Speed", tecFrame);
    speedFrame->setObjectName("FramePrintSpeed");
    txtSpeed = admin::makeLine(speedFrame, "txtSpeed");
    VSspeed = new QScrollBar(Qt::Vertical, speedFrame);
    VSspeed->setObjectName("VSspeed");
    // The same 1 to 9 that SAVE accepts for the speed. The bar only writes into txtSpeed, and it
    // is the text box that gets stored.
    VSspeed->setRange(1, 9);
    VSspeed->setValue(1);
    auto* spl = new QHBoxLayout(speedFrame);
    spl->addWidget(txtSpeed);
    spl->addWidget(VSspeed);
    spl->addWidget(new QLabel("\"/sec(1 to 9)", speedFrame));
    auto* ribbonFrame = new QGroupBox("Ribbon", tecFrame);
    ribbonFrame->setObjectName("FrameRibbon");
    const char* ribbonCaptions[3] = {"without ribbon", "With ribbon(saving function)",
                                     "With ribbon(without saving function)"};
    auto* rl = new QGridLayout(ribbonFrame);
    for (int i = 0; i < 3; ++i) {
        Optribbon[i] = admin::makeOption(ribbonFrame, QString("Optribbon_%1").arg(i), ribbonCaptions[i]);
        // The third option stands alone in the second row and spans both columns, which leaves
        // room for its long caption. As with the sensors, the index is the stored value.
        rl->addWidget(Optribbon[i], i / 2, i % 2, 1, i == 2 ? 2 : 1);
        connect(Optribbon[i], &QRadioButton::clicked, this, [] { MarkActivity(); });
    }
    txtShowDensity = admin::makeLine(tecFrame, "txtShowDensity");
    txtMode = admin::makeLine(tecFrame, "txtMode");
    txtSensor = admin::makeLine(tecFrame, "txtSensor");
    txtRibbon = admin::makeLine(tecFrame, "txtRibbon");
    // These four hold the row's raw values out of sight. Density and mode are written back by SAVE
    // from here, while sensor and ribbon only serve read() in choosing an option and are saved
    // from the options.
    for (QLineEdit* e : {txtShowDensity, txtMode, txtSensor, txtRibbon}) e->setVisible(false);
    txtMode->setEnabled(false);
    cmdSetDefault = admin::makeButton(tecFrame, "cmdSetDefault", "SAVE");
    cmdReturn = makeReturn(tecFrame, "cmdPrinterReturn");
    auto* tl = new QGridLayout(tecFrame);
    tl->addWidget(dpiFrame, 0, 0);
    tl->addWidget(speedFrame, 0, 1, 1, 2);
    tl->addWidget(sensorFrame, 1, 0, 1, 3);
    tl->addWidget(ribbonFrame, 2, 0, 2, 1);
    tl->addWidget(cmdSetDefault, 3, 1);
    tl->addWidget(cmdReturn, 3, 2);
    return tecFrame;
}

// The handlers of paired options hang on toggled() and act only when the option turns on, so a
// switch runs one handler and not two. toggled() also fires when code changes the choice, which
// read() makes use of; clicked() and activated() fire for the user alone.
void PrinterPage::connectControls()
{
    connect(optPrinter, &QRadioButton::toggled, this, [this](bool on) { if (on) onPrinter(); });
    connect(optFile, &QRadioButton::toggled, this, [this](bool on) { if (on) onFile(); });
    connect(OptLPT, &QRadioButton::toggled, this, [this](bool on) { if (on) onLpt(); });
    connect(optCom, &QRadioButton::toggled, this, [this](bool on) { if (on) onCom(); });
    connect(optBaud1, &QRadioButton::toggled, this, [](bool on) { if (on) MarkActivity(); });
    connect(optBaud2, &QRadioButton::toggled, this, [](bool on) { if (on) MarkActivity(); });
    // The global changes with the choice itself, not with SAVE, so it holds even when the user
    // leaves without saving.
    connect(optTec, &QRadioButton::toggled, this, [](bool on) { if (on) UseTecPrinter = true; });
    connect(optNonTec, &QRadioButton::toggled, this, [](bool on) { if (on) UseTecPrinter = false; });
    for (QRadioButton* o : {Opt300DPI, Opt200DPI})
        connect(o, &QRadioButton::clicked, this, [] { MarkActivity(); });
    connect(cboCom, &QComboBox::activated, this, [] { MarkActivity(); });
    connect(ChkComPort, &QCheckBox::clicked, this, [] { MarkActivity(); });
    connect(cboPrinter, &QComboBox::activated, this, [this] {
        MarkActivity();
        // The baud rate matters only to a serial port, so picking a parallel port keeps both rates
        // disabled unless COM is chosen.
        if (!optCom->isChecked()) {
            optBaud1->setEnabled(false);
            optBaud2->setEnabled(false);
        }
    });
    connect(VSspeed, &QScrollBar::valueChanged, this, [this](int v) { txtSpeed->setText(QString::number(v)); });
    admin::onFocusIn(txtSpeed, [this] { SelectAllText(txtSpeed); });
    admin::stampsActivity(txtSpeed);
    admin::stampsActivity(VSspeed);
    cboPrinter->installEventFilter(this);
    connect(cmdSetDefault, &QPushButton::clicked, this, &PrinterPage::cmdSetDefault_Click);
}

bool PrinterPage::eventFilter(QObject* o, QEvent* e)
{
    // Leaving the port box with a name that is no parallel port keeps the focus there.
    // Only a move to another control counts; closing or leaving the window does not.
    const auto moved = [e] {
        // Tab, Shift+Tab and the mouse are the ways to another control that count here. A change
        // of active window or an opening popup has a different reason and passes without the
        // message.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason;
    };
    if (o == cboPrinter && e->type() == QEvent::FocusOut && moved()) {
        const QString t = cboPrinter->currentText();
        // A blank box may be left without a message; SAVE refuses it later if a parallel port is
        // needed.
        if (!values::IsBlank(t) && canonicalParallel(t).isEmpty()) {
            ui::MsgBox("Printer must is Lpt1 or Lpt2 or Lpt3 or Lpt4");
            // The focus is still on its way to the other control while this event is handled. The
            // zero timer waits for the event loop, so the focus is taken back after that move has
            // finished.
            QTimer::singleShot(0, cboPrinter, [this] { cboPrinter->setFocus(); });
        }
    }
    // The event is passed on in every case, so the combo box still does its own work on losing the
    // focus.
    return QWidget::eventFilter(o, e);
}

// Hiding the frame does not switch its options off: read() still sets them from the stored output,
// and SAVE by another user type stores that same kind of output again.
void PrinterPage::prepare()
{
    // Only an administrator chooses where the labels go.
    if (RoleOf(CurrentUserType) != UserRole::Admin) framePrintTo->setVisible(false);
}

// Loads the first row of TEC; with an empty table the controls keep the state the constructor gave
// them. onPrinter() runs first to bring the controls into the printer state, and the stored OUTPUT
// then adjusts them for serial, file or parallel.
void PrinterPage::read()
{
    db::Recordset rs = MainConnection->query("SELECT * FROM TEC ORDER BY rowid");
    if (rs.eof()) return;
    // The label printer's part.
    txtShowDensity->setText(FieldText(rs.value("Density")));
    txtSensor->setText(FieldText(rs.value("Sensor")));
    txtSpeed->setText(FieldText(rs.value("Speed")));
    txtMode->setText(FieldText(rs.value("Mode")));
    txtRibbon->setText(FieldText(rs.value("Ribbon")));
    // Blank text is tested separately so that it is never taken for a sensor number, and the range
    // check protects the array: "3" selects the last option, while "4" selects none.
    const int sensor = values::ValInt(txtSensor->text());
    if (!values::IsBlank(txtSensor->text()) && sensor >= 0 && sensor < 4) optSensor[sensor]->setChecked(true);
    const int ribbon = values::ValInt(txtRibbon->text());
    if (!values::IsBlank(txtRibbon->text()) && ribbon >= 0 && ribbon < 3) Optribbon[ribbon]->setChecked(true);
    // The output part.
    onPrinter();
    // Any other stored text leaves the rate as it was, 9600 on a newly built page.
    const QString baud = FieldText(rs.value("BAUD"));
    if (baud == "19200") optBaud2->setChecked(true);
    else if (baud == "9600") optBaud1->setChecked(true);
    // Spaces and letter case are ignored, so " 200dpi" counts as 200DPI. With any other text
    // neither option is set here, and SAVE may have to fall back on initialTwoHundred.
    const QString dpi = FieldText(rs.value("PRINTER")).trimmed().toUpper();
    if (dpi == "200DPI") Opt200DPI->setChecked(true);
    else if (dpi == "300DPI") Opt300DPI->setChecked(true);
    // One false flag is enough to make the result false: seven ports at 200 and one not gives
    // 300DPI as the fallback when no resolution is chosen.
    bool all200 = true;
    for (const char* f : {"COM1P200", "COM2P200", "COM3P200", "COM4P200", "LPT1P200", "LPT2P200", "LPT3P200", "LPT4P200"})
        all200 = all200 && FieldBool(rs.value(f));
    initialTwoHundred = all200;
    // Emptied first so that reading the page again does not list the ports twice.
    cboCom->clear();
    for (int i = 1; i <= 5; ++i) cboCom->addItem(QString("COM%1").arg(i));
    cboCom->setCurrentIndex(0);
    const QString output = FieldText(rs.value("OUTPUT"));
    switch (road::DeviceFor(output).connection()) {
    // Checking optCom runs onCom(), which sets ChkComPort to checked. The stored CheckCom
    // therefore has to be loaded after it, or it would be lost.
    case road::PrinterDevice::Connection::Serial: {
        optBaud1->setEnabled(true);
        optBaud2->setEnabled(true);
        showChecked(OptLPT, false);
        optCom->setChecked(true);
        const QString upper = output.trimmed().toUpper();
        const QString serial = road::SerialDevice().setting(upper).isEmpty() ? upper : road::SerialDevice().setting(upper);
        // The list ends at COM5, so a stored port outside it is added; otherwise findText() would
        // give -1 and the box would show no port.
        if (cboCom->findText(serial) < 0) cboCom->addItem(serial);
        cboCom->setCurrentIndex(cboCom->findText(serial));
        ChkComPort->setChecked(FieldBool(rs.value("CheckCom")));
        break;
    }
    // With a file as output no port can be chosen, so the port controls are disabled until the
    // user goes back to "Printer".
    case road::PrinterDevice::Connection::File:
        optFile->setChecked(true);
        onFile();
        cboPrinter->setEnabled(false);
        optCom->setEnabled(false);
        break;
    case road::PrinterDevice::Connection::Parallel:
        // onPrinter() has normally chosen LPT already, and checking it again emits no toggled(),
        // so onLpt() is called directly.
        OptLPT->setChecked(true);
        onLpt();
        showChecked(optCom, false);
        // Replaces the "Lpt1" that onPrinter() puts into a blank box with the stored port.
        cboPrinter->setEditText(output);
        break;
    }
}

// UseTecPrinter is set here as well as in the toggled() handlers, because an option that is
// already checked emits nothing and the global could keep an older value.
void PrinterPage::readSettings(const ProgramSettings& s)
{
    if (s.TecPrinter) {
        optTec->setChecked(true);
        UseTecPrinter = true;
    } else {
        optNonTec->setChecked(true);
        UseTecPrinter = false;
    }
    // The box is not visible on this page; it carries the stored value so that SAVE can write it
    // back. Without a settings row it is unchecked.
    chkSetatPrinting->setChecked(s.exists && s.SetatPrinting);
}

void PrinterPage::onPrinter()
{
    MarkActivity();
    cboPrinter->setEnabled(true);
    OptLPT->setEnabled(true);
    // With neither connection chosen LPT becomes the default, and its toggled() signal runs
    // onLpt() before the next line.
    if (!OptLPT->isChecked() && !optCom->isChecked()) OptLPT->setChecked(true);
    if (values::IsBlank(cboPrinter->currentText())) cboPrinter->setEditText("Lpt1");
    optCom->setEnabled(true);
    if (optCom->isChecked()) {
        cboCom->setEnabled(true);
        optBaud1->setEnabled(true);
        optBaud2->setEnabled(true);
    }
}

// The choice between LPT and COM stays checked and is only disabled, so returning to "Printer"
// finds it again. The COM list and the rates need disabling only when COM is chosen, since onLpt()
// has already done it for LPT.
void PrinterPage::onFile()
{
    MarkActivity();
    cboPrinter->setEnabled(false);
    OptLPT->setEnabled(false);
    optCom->setEnabled(false);
    if (optCom->isChecked()) {
        cboCom->setEnabled(false);
        optBaud1->setEnabled(false);
        optBaud2->setEnabled(false);
    }
}

// Called both by the option's signal and directly by read(), so it must stay harmless when run
// twice: it only sets fixed states and fills the port box when that is empty.
void PrinterPage::onLpt()
{
    cboPrinter->setEnabled(true);
    cboCom->setEnabled(false);
    optBaud1->setEnabled(false);
    optBaud2->setEnabled(false);
    ChkComPort->setChecked(true);
    if (cboPrinter->currentText().isEmpty()) cboPrinter->setEditText("Lpt1");
}

// The mirror of onLpt(): the port box goes off, and the COM list and baud rates come on.
void PrinterPage::onCom()
{
    MarkActivity();
    cboPrinter->setEnabled(false);
    cboCom->setEnabled(true);
    optBaud1->setEnabled(true);
    optBaud2->setEnabled(true);
    ChkComPort->setChecked(true);
}

// Answering No skips the save but still asks the window to close, so the entries are dropped. Only
// a refused or failed save keeps the page open for correction.
void PrinterPage::cmdSetDefault_Click()
{
    MarkActivity();
    if (ui::MsgBox("Sure to update this modify?", ui::Buttons::YesNo, ui::Icon::Information, "Modify") == ui::Answer::Yes) {
        if (!save()) return;  // refused: the page stays open as it is
    }
    emit closeRequested();
}

bool PrinterPage::save() { return SetPrinterAndTecSettings(); }

// Checks everything before the database is touched, so a refusal leaves both tables as they were.
// Returns true only after the commit.
bool PrinterPage::SetPrinterAndTecSettings()
{
    // Gives false every time, so a check can show its message and leave the method in one
    // statement.
    auto refuse = [](const QString& text, ui::Icon icon = ui::Icon::Critical, const QString& title = "Set Printer") {
        ui::MsgBox(text, ui::Buttons::Ok, icon, title);
        return false;
    };
    const bool toFile = optFile->isChecked();
    const bool serial = optCom->isChecked();
    // Where the commands go, in its one spelling.
    QString output;
    // "File" is tested first because optCom can stay checked, though disabled, behind it.
    if (toFile) {
        output = road::FileDevice().setting(QString());
    } else if (serial) {
        if (values::IsBlank(cboCom->currentText())) return refuse("You have not select the COM! ");
        output = road::SerialDevice().setting(cboCom->currentText());
        if (output.isEmpty()) return refuse("The serial port " + cboCom->currentText() + " is not a COM port!");
    } else {
        if (values::IsBlank(cboPrinter->currentText())) return refuse("You have not select the LPT! ");
        // Stores the one spelling of the port whatever the user typed, for example "Lpt3" for
        // "LPT3"; an empty result means the text names no parallel port.
        output = canonicalParallel(cboPrinter->currentText());
        if (output.isEmpty()) {
            ui::MsgBox("Printer must is Lpt1 or Lpt2 or Lpt3 or Lpt4");
            cboPrinter->setFocus();
            return false;
        }
    }
    // The label printer's values go into its commands as they stand.
    const QString speed = txtSpeed->text().trimmed();
    static const QRegularExpression digit("^[1-9]$");
    // After trimming, " 5 " passes as "5", while "0", "10" and an empty box are refused.
    if (!digit.match(speed).hasMatch())
        return refuse("The print speed must be one digit from 1 to 9!", ui::Icon::Critical, "Error!");
    const int sensor = selectedIndex(optSensor, 4);
    if (sensor < 0) return refuse("Please choose the sensor type!", ui::Icon::Critical, "Error!");
    const int ribbon = selectedIndex(Optribbon, 3);
    if (ribbon < 0) return refuse("Please choose the ribbon type!", ui::Icon::Critical, "Error!");
    // Density and mode are in hidden boxes, so what is checked here is normally the text that
    // read() took from the row.
    if (admin::RefusedAsCommandText(txtShowDensity->text(), "The print density")) return false;
    if (admin::RefusedAsCommandText(txtMode->text(), "The issue mode")) return false;
    // "Lpt3" reaches the local printer queue "tec"; it has to be there. A port that
    // Zorvic.ini sends to a network printer or a CUPS queue is taken as it is.
    if (!toFile && !serial && LptPortNumber(output) == 3 && LptGoesToDevice(3)) {
        // Only a queue found to exist lets SAVE go on; an unknown state stops it just as a missing
        // queue does.
        switch (admin::CheckPrinterQueue(admin::Lpt3Queue)) {
        case admin::QueueState::Exists: break;
        case admin::QueueState::Unknown: ui::MsgBox("net error"); return false;
        case admin::QueueState::Missing:
            return refuse(QString("Lpt3 prints to the local printer queue \"%1\", which does not exist on this computer!")
                              .arg(admin::Lpt3Queue));
        }
    }
    // The chosen option decides, and the flags read at opening count only when neither is chosen:
    // all eight true gives 200DPI, otherwise 300DPI.
    QString printer = initialTwoHundred ? "200DPI" : "300DPI";
    if (Opt200DPI->isChecked()) printer = "200DPI";
    else if (Opt300DPI->isChecked()) printer = "300DPI";

    try {
        db::Transaction t(*MainConnection);
        // There is no WHERE, so each row of TEC receives these values; the order of the args must
        // follow the order of the question marks, including those appended below.
        QString sql = "UPDATE TEC SET PRINTER = ?, OUTPUT = ?, DENSITY = ?, SENSOR = ?, SPEED = ?, MODE = ?, RIBBON = ?";
        QVariantList args{printer, output, txtShowDensity->text(), QString::number(sensor), speed,
                          txtMode->text(), QString::number(ribbon)};
        // The baud rate is stored whenever COM is checked, even behind "File", but CheckCom only
        // when the serial port really is the output.
        if (serial) {
            sql += ", BAUD = ?";
            args << (optBaud2->isChecked() ? "19200" : "9600");
            if (!toFile) {
                sql += ", CheckCom = ?";
                args << (ChkComPort->isChecked() ? 1 : 0);
            }
        }
        // An UPDATE that meets no row is no database error by itself, so it is turned into one.
        // The throw skips the settings table and the commit and ends in the message below.
        if (MainConnection->execute(sql, args) == 0)
            throw db::Error("The printer settings row is missing from table TEC.");
        const int tec = UseTecPrinter ? 1 : 0;
        const int multi = chkSetatPrinting->isChecked() ? 1 : 0;
        // Unlike the TEC row, a missing settings row is simply added, with these two columns named
        // and the others left to the table's defaults.
        if (MainConnection->scalar("SELECT COUNT(*) FROM tbl_Setting").toInt() > 0)
            MainConnection->execute("UPDATE tbl_Setting SET TecPrinter = ?, SetatPrinting = ?", {tec, multi});
        else
            MainConnection->execute("INSERT INTO tbl_Setting (TecPrinter, SetatPrinting) VALUES (?, ?)", {tec, multi});
        // One commit covers both tables, so the port settings and the printer type cannot be
        // stored one without the other.
        t.commit();
    } catch (const db::Error& e) {
        return refuse(e.description());
    }
    return true;
}
