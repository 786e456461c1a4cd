/*
 * Fills the function slots of the object behind screen() with lambdas, so that steps which ask or
 * show through it reach the real dialogs. Most dialogs are locals of their lambda: each lives for
 * one question, and its answer is taken out before it is destroyed. BackgroundWindow() is looked
 * up at each call instead of being held, so the slots can be filled before that window exists and
 * outlast it.
 */
#include "PagesScreen.h"

#include "Messages.h"
#include "PictureBox.h"
#include "Screen.h"
#include "frmAdmin.h"
#include "frmBegin.h"
#include "frmCopy.h"
#include "frmDskSpace.h"
#include "frmGroup.h"
#include "frmInstavo.h"
#include "frmOverwrite.h"
#include "frmPath.h"
#include "frmRemoteServerDetails.h"
#include "frmWelcome.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>

namespace instavo {

void ShowStepsOnPages()
{
    // A reference, since the slots must be set on the very object the steps use.
    Screen& s = screen();
    s.applyDialogFont = [] {
        if (frmInstavo* b = BackgroundWindow()) ApplyDialogFont(b);
    };
    s.applyTitleFont = [] {
        if (frmInstavo* b = BackgroundWindow()) b->setFont(b->titleFont());
    };
    s.showBackground = [] {
        if (frmInstavo* b = BackgroundWindow()) b->ShowBackground();
    };
    s.showWelcome = [] {
        frmWelcome dialog;
        dialog.showModal();
    };
    s.choosePath = [] { ShowPathDialog(); };
    s.confirmDestination = [] {
        frmBegin dialog;
        dialog.showModal();
    };
    s.askInstallWithoutSpace = [] { return ShowDiskSpaceDialog(); };
    s.groupName = [](const QString& proposed, bool isPrivate, bool underStartMenu,
                     const std::function<bool(const QString&)>& create) {
        frmGroup dialog;
        return dialog.GroupName(BackgroundWindow(), proposed, isPrivate, underStartMenu, create);
    };
    s.firstAdministrator = [] {
        frmAdmin dialog;
        dialog.showModal();
        // The login loses the spaces around it; the password keeps them, as they may belong to it.
        return FirstAdministrator{dialog.txtLogin->text().trimmed(), dialog.txtPassword->text()};
    };
    s.overwrite = [](const QString& file, const QString& version, const QString& description) {
        frmOverwrite dialog;
        dialog.setFileName(file);
        dialog.setVersion(version);
        dialog.setDescription(description);
        ui::runModal(&dialog);
        // replaceDecision reads this number: 1 replaces the file, 2 also stops further questions,
        // and another value keeps it.
        return int(dialog.ReturnVal());
    };
    s.serverDetails = [](const QString& vbrPath, QString& address, QString& protocol, bool& dcom) {
        frmRemoteServerDetails details;
        return details.GetServerDetails(vbrPath, address, protocol, dcom);
    };
    s.showStatus = [](const QString& text) {
        if (frmInstavo* b = BackgroundWindow()) b->ShowStatusMessage(text);
    };
    s.hideStatus = [] {
        if (frmInstavo* b = BackgroundWindow()) b->HideStatusMessage();
    };
    s.showCopy = [] {
        frmInstavo* b = BackgroundWindow();
        if (!b) return;
        b->ShowCopyDialog();
        // Exact ends let the bar start at 0; without them the figure would be 1.
        UpdateProgressBar(b->copyDialog()->picStatus, 0, true);
    };
    s.finishCopy = [] {
        frmInstavo* b = BackgroundWindow();
        if (!b) return;
        // The copy dialog may be absent here; if present, it reaches 100 before it is hidden.
        if (b->copyDialog()) UpdateProgressBar(b->copyDialog()->picStatus, 1, true);
        b->HideCopyDialog();
    };
}

}  // namespace instavo
