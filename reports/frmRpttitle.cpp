/*
 * Lets the user edit the four title lines in a modal dialog and stores them as one row of
 * rptTitle. The constructor fills the boxes with the default texts, then Form_Load replaces them
 * with the stored row if there is one. Saving asks first, replaces the stored row and closes the
 * dialog; Return closes it and writes nothing. Loading and saving both use MainConnection, which
 * must be set before the dialog is created.
 */
#include "frmRpttitle.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const std::array<const char*, 4> frmRpttitle::DefaultTitles = {
    "Kelvane Air Cargo Services Ltd.",
    "Unit 12, Cargo Terminal Road 3",
    "Airport Freight Park, Hong Kong",
    "Tel: (852) 2345 6789   Fax: (852) 2345 6790",
};

// Form_Load comes last because it writes into the boxes made here.
frmRpttitle::frmRpttitle(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRpttitle");
    setWindowTitle("Report Header Title");
    setModal(true);
    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txtRptTitle%1").arg(i + 1));
        box->setText(QString::fromUtf8(DefaultTitles[i]));
        box->setMinimumWidth(420);
        form->addRow(QStringLiteral("Title%1:").arg(i + 1), box);
        txtRptTitle[i] = box;
    }
    cmdRptTitleSave = new QPushButton("Save", this);
    cmdRptTitleSave->setObjectName("cmdRptTitleSave");
    cmdReturn = new QPushButton("Return", this);
    cmdReturn->setObjectName("cmdReturn");
    cmdReturn->setProperty("Index", 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRptTitleSave);
    buttons->addWidget(cmdReturn);
    auto* all = new QVBoxLayout(this);
    all->addWidget(frame);
    all->addLayout(buttons);
    connect(cmdRptTitleSave, &QPushButton::clicked, this, &frmRpttitle::cmdRptTitleSave_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

// With no stored row, or after a database error is shown, the default texts stay in the boxes and
// the dialog still opens. Should the table hold several rows, the one with the lowest rowid is
// shown.
void frmRpttitle::Form_Load()
{
    try {
        db::Recordset rs = MainConnection->query(
            QStringLiteral("SELECT Title1, Title2, Title3, Title4 FROM rptTitle ORDER BY rowid LIMIT 1"));
        if (rs.eof()) return;
        for (int i = 0; i < 4; ++i) txtRptTitle[i]->setText(db::text(rs.value(i)));
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()));
    }
}

void frmRpttitle::cmdRptTitleSave_Click()
{
    if (ui::MsgBox("Are you sure to save ? ", ui::Buttons::YesNo, ui::Icon::None, "Warning") != ui::Answer::Yes) return;
    bool any = false;
    // One filled line is enough to save all four, blank ones included. With all four blank nothing
    // is written: the stored titles stay and the dialog closes as accepted.
    for (QLineEdit* b : txtRptTitle) any = any || !values::IsBlank(b->text());
    if (any) {
        try {
            // Delete and insert belong together, so the table is not left empty between them;
            // nothing is final before commit.
            db::Transaction t(*MainConnection);
            MainConnection->execute(QStringLiteral("DELETE FROM rptTitle"));
            MainConnection->execute(QStringLiteral("INSERT INTO rptTitle (Title1, Title2, Title3, Title4) VALUES (?,?,?,?)"),
                                    {txtRptTitle[0]->text(), txtRptTitle[1]->text(), txtRptTitle[2]->text(),
                                     txtRptTitle[3]->text()});
            t.commit();
        } catch (const std::exception& e) {
            ui::MsgBox(QString::fromStdString(e.what()));
            return;  // the window stays open, the old titles stay stored
        }
    }
    accept();
}
