/*
 * Shows the stored program settings in the page's controls and writes them back to tbl_Setting.
 * The values enter through readSettings(), activated() finishes the login box once on the first
 * activation after that, and save() checks the entries and then stores them in one transaction.
 * The SAVE button calls save() and reports success, while each refusal or database error shows its
 * own message inside save(). SetatPrinting, one of the columns written here, is also read and
 * written by PrinterPage from a check box of its own.
 */
#include "FunctionsPage.h"

#include "AdminCommon.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/StaffAccount.h"
#include "core/Values.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FunctionsPage::FunctionsPage(QWidget* parent) : MaintenancePage(parent)
{
    using namespace admin;
    auto* frame = new QGroupBox(this);
    frame->setObjectName("FrameFunctions");
    auto* methods = new QGroupBox("Print Methods", frame);
    methods->setObjectName("FramePrintMethods");
    optBatNo = makeOption(methods, "optBatNo", "Normal");
    optBatYes = makeOption(methods, "optBatYes", "Batch Printing");
    optDblink = makeOption(methods, "optDblink", "Database Linking");
    optBatNo->setChecked(true);
    auto* ml = new QVBoxLayout(methods);
    for (QRadioButton* o : {optBatNo, optBatYes, optDblink}) ml->addWidget(o);
    auto* multi = new QGroupBox("Multi-output Printing", frame);
    multi->setObjectName("FrameMultiOutput");
    chkSetatPrinting = makeCheck(multi, "chkSetatPrinting", "Enable");
    (new QVBoxLayout(multi))->addWidget(chkSetatPrinting);
    auto* prefix = new QGroupBox(frame);
    prefix->setObjectName("FramePrefix");
    txtHAWBPrefix = makeLine(prefix, "txtHAWBPrefix", 7);
    auto* pl = new QVBoxLayout(prefix);
    pl->addWidget(new QLabel("Pre-define prefix of H.A.W.B.#", prefix));
    pl->addWidget(txtHAWBPrefix);
    auto* format = new QGroupBox("Print Format:", frame);
    format->setObjectName("FramePrintFormat");
    optPrintPCS1 = makeOption(format, "optPrintPCS1", "Total with Extra PCS");
    optPrintPCS2 = makeOption(format, "optPrintPCS2", "Serial per Total PCS");
    optPrintPCS1->setChecked(true);
    auto* fl = new QVBoxLayout(format);
    fl->addWidget(optPrintPCS1);
    fl->addWidget(optPrintPCS2);
    chkAuto = makeCheck(frame, "chkAuto", "Auto Login as:");
    // The automatic login's check box and name box stay hidden, yet they are not idle:
    // readSettings() fills them and save() writes AutoLogin and LoginAs from them, so removing
    // them would change what SAVE stores.
    chkAuto->setVisible(false);
    cboLogin = new QComboBox(frame);
    cboLogin->setObjectName("cboLogin");
    cboLogin->setEditable(true);
    cboLogin->setVisible(false);
    cmdOptionSave = makeButton(frame, "cmdOptionSave", "SAVE");
    cmdReturn = makeReturn(frame, "cmdOptionReturn");
    auto* g = new QGridLayout(frame);
    g->addWidget(methods, 0, 0);
    g->addWidget(multi, 1, 0);
    g->addWidget(prefix, 2, 0);
    g->addWidget(format, 0, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdOptionSave);
    b->addWidget(cmdReturn);
    g->addLayout(b, 3, 1);
    (new QVBoxLayout(this))->addWidget(frame);

    connect(cmdOptionSave, &QPushButton::clicked, this, [this] {
        if (save()) ui::MsgBox("Saved.", ui::Buttons::Ok, ui::Icon::Information);
    });
}

// DatabaseLinking is tested before BatchPrint, so a row with both set shows "Database Linking",
// and a row with neither shows "Normal". PrintPCS true selects the first print format and false
// the second, the reverse of the mapping in save().
void FunctionsPage::readSettings(const ProgramSettings& s)
{
    rowExisted = s.exists;
    loginAs = s.LoginAs;
    (s.exists && s.DatabaseLinking ? optDblink : s.BatchPrint ? optBatYes : optBatNo)->setChecked(true);
    chkSetatPrinting->setChecked(s.SetatPrinting);
    txtHAWBPrefix->setText(s.HAWBPrefix);
    chkAuto->setChecked(s.AutoLogin);
    (s.PrintPCS ? optPrintPCS1 : optPrintPCS2)->setChecked(true);
    cboLogin->clear();
    cboLogin->addItems(StaffNames());
    cboLogin->setEditText(s.LoginAs);
    // Arms activated() for one run, so each new reading of the settings gets its own first
    // activation.
    notActivated = true;
}

// Puts the stored login name into the box again, once. Later activations return at the flag, so
// coming back to the window does not overwrite what has been entered since.
void FunctionsPage::activated()
{
    if (!notActivated) return;
    notActivated = false;
    if (rowExisted) cboLogin->setEditText(loginAs);
}

bool FunctionsPage::save()
{
    if (admin::RefusedAsCommandText(txtHAWBPrefix->text(), "The prefix of H.A.W.B.#")) return false;
    try {
        // LoginAs names the automatic login's account by its login id, as the login
        // finds it.
        if (chkAuto->isChecked() && !FindStaffByLoginId(cboLogin->currentText())) {
            ui::MsgBox("Invalid login as !");
            return false;
        }
        db::Transaction t(*MainConnection);
        // With no settings row yet, the page's save makes it.
        if (MainConnection->scalar("SELECT COUNT(*) FROM tbl_Setting").toInt() == 0)
            MainConnection->execute("INSERT INTO tbl_Setting DEFAULT VALUES");
        // Three print methods share two columns: Normal stores BatchPrint 0 and DatabaseLinking 0,
        // batch printing 1 and 0, database linking 0 and 1. The statement has no WHERE and relies
        // on the table holding a single settings row, which the step above adds under the same
        // commit.
        MainConnection->execute(
            "UPDATE tbl_Setting SET BatchPrint = ?, HAWBPrefix = ?, AutoLogin = ?, LoginAs = ?, "
            "DatabaseLinking = ?, SetatPrinting = ?, PrintPCS = ?",
            {optBatYes->isChecked() ? 1 : 0, txtHAWBPrefix->text(), chkAuto->isChecked() ? 1 : 0,
             cboLogin->currentText(), optDblink->isChecked() ? 1 : 0, chkSetatPrinting->isChecked() ? 1 : 0,
             optPrintPCS1->isChecked() ? 1 : 0});
        t.commit();
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::Buttons::Ok, ui::Icon::Critical, "Error!");
        return false;
    }
    // From here on a settings row is known to exist, even if the page was opened without one.
    rowExisted = true;
    return true;
}
