/*
 * Holds the steps shared by the pages that edit a reference table: choosing a logo file, showing
 * an error, and confirming and running a delete. deleteSelected takes the row and key from the
 * grid helpers and leaves the deletion itself to the function the page passes in. It does not list
 * the grid again, so a page must do that itself when the result is true.
 */
#include "ReferencePage.h"

#include "ReferenceGrid.h"

#include "core/Activity.h"
#include "core/Globals.h"
#include "core/StaffAccount.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>

namespace admin {

ReferencePage::ReferencePage(QWidget* parent) : QWidget(parent) {}

bool ReferencePage::importsLogos() { return RoleOf(CurrentUserType) == UserRole::Admin; }

void ReferencePage::showError(const QString& text) { ui::MsgBox(text, ui::Buttons::Ok, ui::Icon::Critical, "Error!"); }

void ReferencePage::chooseLogoFile(QLineEdit* pathBox)
{
    MarkActivity();
    pathBox->setVisible(true);
    ui::FileRequest r;
    r.parent = this;
    r.caption = "File...";
    // The first entry is captioned "*.prn" and lists both kinds of logo file.
    r.filter = "*.prn (*.prn *.KNB);;All Files (*.*) (*);;Text Files (*.txt) (*.txt);;Batch Files (*.bat) (*.bat)";
    const QString path = ui::chooseOpenFile(r);
    // An empty path means no file was chosen, and the box keeps its earlier text.
    if (!path.isEmpty()) pathBox->setText(path);
}

bool ReferencePage::deleteSelected(QTableWidget* grid, int column, const QString& what,
                                   const std::function<void(const QString& key)>& remove)
{
    MarkActivity();
    const int row = selectedRow(grid);
    if (row < 0) return false;
    const QString key = cell(grid, row, column).trimmed();
    if (ui::MsgBox("Are you sure Delete " + what + " " + key + " ?", ui::Buttons::YesNo, ui::Icon::None, "Warning") !=
        ui::Answer::Yes) {
        MarkActivity();
        entryBox()->setFocus();
        return false;
    }
    MarkActivity();
    try {
        remove(key);
    } catch (const db::Error& e) {
        showError(e.description());
        return false;
    }
    return true;
}

}  // namespace admin
