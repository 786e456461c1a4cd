/*
 * Shows the layout switches as pairs of options and stores them as rows of tblPrintCheck. One
 * list, switchGroups, drives it all: the constructor builds two radio buttons for each entry and
 * keeps their pointers in it, read checks the button a stored value calls for, and save writes the
 * choices back under the entry's form and control names. A pair that no stored row belongs to is
 * left alone by read. The SAVE button asks first, and the page requests closing only after save
 * has succeeded.
 */
#include "ScreenSelectPage.h"

#include "AdminCommon.h"

#include "core/FormEntry.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Values.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ScreenSelectPage::ScreenSelectPage(QWidget* parent) : MaintenancePage(parent)
{
    const QString print = "Print", dont = "Don't Print";
    // An entry's position matters, because shownOrder below picks entries by index. The frame name
    // only places the pair on the page; the form name is what goes into the table, so one frame
    // can hold several entries of the same form, told apart by their first control.
    switchGroups = {
        {"FamMaster", "AIRLINE", "OptMasterAirlinePrint", print, "OptNotMasterAirlinePrint", dont, "frmMaster", {"chkTitlep"}},
        {"FamMaster", "Extra Print PCS", "optMasterPcsPrint", print, "optNotMasterPCSPrint", dont, "frmMaster", {"chkTotalP", "txtExtra"}},
        {"FamFull", "AIRLINE", "OptFullAirlinePrint", print, "OptNotFullAirlinePrint", dont, "frmFull", {"chkTitlep"}},
        {"FamFull", "GROSS WEIGHT", "OptFullCrossWeight", "Visible", "OptNotFullCrossWeight", "Invisible", "frmFull", {"chkCrossWeight"}},
        {"FamHouse45", "GROSS WEIGHT", "opth45Gv", "Visible", "opth45Gi", "Invisible", "frmHouse45", {"chkh45CrossWeight"}},
        {"FamFull", "Extra Print PCS", "OptFullPcsPrint", print, "OptNotFullPCSPrint", dont, "frmFull", {"chkTotalP"}},
        {"FamFull", "HOUSE Extra Print PCS", "OptFullHousePCSPrint", print, "OptNotFullHousePCSPrint", dont, "frmFull", {"chkHTOTALP", "Txthextra"}},
        {"FamHouse41", "Extra Print PCS", "OptHouse41TotalPcsPrint", print, "OptNotHouse41TotalPcsPrint", dont, "frmHouse41", {"chkHTOTALP", "txthExtra"}},
        {"FamHouse42", "Extra Print PCS", "OptHouse42TotalPcsPrint", print, "OptNotHouse42TotalPcsPrint", dont, "frmHouse42", {"chkHTOTALP", "txthExtra"}},
        {"FamHouse43", "Extra Print PCS", "OptHouse43TotalPcsPrint", print, "OptNotHouse43TotalPcsPrint", dont, "frmHouse43", {"chkHTOTALP", "txthExtra"}},
        {"FamHouse45", "Extra Print PCS", "OptHouse45TotalPcsPrint", print, "OptNotHouse45TotalPcsPrint", dont, "frmHouse45", {"chkHTOTALP", "txthExtra"}},
    };
    // Each frame named in switchGroups needs an entry here: QMap's [] returns a null pointer for
    // an unknown name, and the loop that places the pairs would then use it.
    const QList<QPair<QString, QString>> families{
        {"FamMaster", "Master Only"}, {"FamFull", "Master with House"},
        {"FamHouse41", "House Only 4\"x1.65\""}, {"FamHouse42", "House Only 4\"x2\""},
        {"FamHouse43", "House Only 4\"x3\""}, {"FamHouse45", "House Only 4\"x5\""}};
    QMap<QString, QGroupBox*> frames;
    QMap<QString, QVBoxLayout*> layouts;
    for (const auto& [name, caption] : families) {
        auto* f = new QGroupBox(caption, this);
        f->setObjectName(name);
        frames[name] = f;
        layouts[name] = new QVBoxLayout(f);
        layouts[name]->setContentsMargins(6, 2, 6, 4);
        layouts[name]->setSpacing(2);
    }
    // Shown in the families' own order: the gross weight below the extra pieces.
    const QList<int> shownOrder{0, 1, 2, 5, 6, 3, 7, 8, 9, 10, 4};
    // Each index of switchGroups must occur once in shownOrder. An entry left out would keep null
    // buttons, which read and save use without a check. For FamFull the indexes 2, 5, 6, 3 put the
    // gross weight last.
    for (int i : shownOrder) {
        // Taken by reference, so that the new buttons are stored in the member list and not in a
        // copy.
        Group& g = switchGroups[i];
        // Each switch's two options share a box of their own (one choice per box):
        // its caption above them, compact, so a family's switches fit the page.
        auto* box = new QWidget(frames[g.frame]);
        auto* caption = new QLabel(g.caption, box);
        g.yes = admin::makeOption(box, g.first, g.firstCaption);
        g.no = admin::makeOption(box, g.second, g.secondCaption);
        auto* bl = new QGridLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setVerticalSpacing(0);
        bl->addWidget(caption, 0, 0, 1, 2);
        bl->addWidget(g.yes, 1, 0);
        bl->addWidget(g.no, 1, 1);
        layouts[g.frame]->addWidget(box);
    }
    CmdSave = admin::makeButton(this, "CmdSave", "SAVE");
    cmdReturn = makeReturn(this, "cmdScreenReturn");
    auto* grid = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(frames["FamMaster"]);
    left->addWidget(frames["FamFull"]);
    left->addStretch();
    auto* right = new QVBoxLayout;
    for (const char* n : {"FamHouse41", "FamHouse42", "FamHouse43", "FamHouse45"}) right->addWidget(frames[n]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdSave);
    buttons->addWidget(cmdReturn);
    right->addLayout(buttons);
    right->addStretch();
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);

    connect(CmdSave, &QPushButton::clicked, this, [this] {
        if (ui::MsgBox("Are you sure to save ? ", ui::Buttons::YesNo, ui::Icon::None, "Warning") != ui::Answer::Yes)
            return;
        // On failure save has already shown the error, and the window stays open with the choices
        // as they were.
        if (!save()) return;
        // Saved, the window closes and the print menu comes to the front.
        emit closeRequested();
        if (QWidget* menu = windows::show("frmPrintmenu")) menu->setFocus();
    });
}

void ScreenSelectPage::read()
{
    // Rows come in rowid order, so if a form and control are stored twice, the later row decides
    // the choice.
    db::Recordset rs = MainConnection->query("SELECT Formname, ControlName, Value FROM tblPrintCheck ORDER BY rowid");
    for (; !rs.eof(); rs.moveNext()) {
        const QString form = values::FieldText(rs.value("Formname"));
        const QString control = values::FieldText(rs.value("ControlName"));
        for (Group& g : switchGroups) {
            // The page knows its rows by their exact spelling.
            if (g.form != form || g.controls.first() != control) continue;
            (values::FieldBool(rs.value("Value")) ? g.yes : g.no)->setChecked(true);
        }
    }
}

bool ScreenSelectPage::save()
{
    try {
        db::Transaction t(*MainConnection);
        // The old rows go first, in the same transaction as the new ones, and the commit comes
        // only after the last entry is written.
        MainConnection->execute("DELETE FROM tblPrintCheck");
        for (const Group& g : switchGroups) {
            // A pair without a choice writes no rows, and as the table was just emptied, its
            // earlier rows are gone too.
            if (!g.yes->isChecked() && !g.no->isChecked()) continue;
            // All controls of an entry get the same value: Print for the master's extra pieces
            // stores "1" for both chkTotalP and txtExtra. With a choice in all 11 pairs, 17 rows
            // are written.
            for (const QString& c : g.controls) SavePrintCheck(g.form, c, g.yes->isChecked() ? "1" : "0");
        }
        t.commit();
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::Buttons::Ok, ui::Icon::Critical, "Error!");
        return false;
    }
    return true;
}
