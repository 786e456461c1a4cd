/*
 * Asks for the name of a program group and has the caller create it. GroupName keeps the proposal
 * and the create callback, load fills the texts and the list of existing groups, and the modal
 * dialog runs. Choosing in the list copies the name into the text box; Continue passes that text
 * to AcceptGroupName and hides the dialog only if the callback succeeds. A silent installation
 * takes the same check without showing the dialog.
 */
#include "frmGroup.h"

#include "Destination.h"
#include "DialogLayout.h"
#include "Messages.h"
#include "ProgramGroups.h"
#include "UiText.h"
#include "basInstavo.h"

#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace instavo {

frmGroup::frmGroup()
{
    setObjectName("frmGroup");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(5460), px(5250));
    lblMain = placed<QLabel>(this, "lblMain", 180, 165, 5100, 195);
    lblMain->setWordWrap(true);
    lblGroup = placed<QLabel>(this, "lblGroup", 1080, 1170);
    txtGroup = placed<QLineEdit>(this, "txtGroup", 1080, 1410, 3270, 300);
    txtGroup->setMaxLength(128);
    txtGroup->installEventFilter(this);
    lblGroups = placed<QLabel>(this, "lblGroups", 1080, 1950);
    lstGroups = placed<QListWidget>(this, "lstGroups", 1080, 2220, 3240, 2010);
    // A caption's mnemonic takes the focus to the box it names.
    lblGroup->setBuddy(txtGroup);
    lblGroups->setBuddy(lstGroups);
    lstGroups->setSortingEnabled(true);
    Frame1 = placed<QFrame>(this, "Frame1", 105, 4650, 5220, 30);
    Frame1->setFrameShape(QFrame::HLine);
    cmdContinue = placed<QPushButton>(this, "cmdContinue", 1395, 4800, 1140, 345);
    cmdContinue->setDefault(true);
    cmdCancel = placed<QPushButton>(this, "cmdCancel", 2880, 4800, 1140, 345);

    // Needed besides the next signal: a click on the item already current changes nothing there,
    // yet must bring its name back after the text was edited.
    connect(lstGroups, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item) txtGroup->setText(item->text());
    });
    connect(lstGroups, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) txtGroup->setText(item->text());
    });
    connect(txtGroup, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdContinue->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdContinue, &QPushButton::clicked, this, [this] { end.run(this, [this] { cmdContinue_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { end.run(this, [this] { EndInstall(EndUserQuit, this); }); });
}

QString frmGroup::GroupName(QWidget* /*caller*/, const QString& proposed, bool isPrivate, bool underStartMenu,
                            const std::function<bool(const QString&)>& create)
{
    createGroup = create;
    DefaultGroupName = proposed;
    GroupIsPrivate = isPrivate;
    GroupUnderStartMenu = underStartMenu;
    // Stays empty until a name is put forward, so the name from an earlier question is not
    // returned.
    ChosenGroupName.clear();
    if (basInstavo.SilentInstall) {
        ChosenGroupName = proposed;
        // Nobody can be asked for another name, so a name not accepted ends the installation as
        // failed.
        if (!AcceptGroupName()) EndInstall(EndFailure);
        return ChosenGroupName;
    }
    load();
    end.showModal(this);
    return ChosenGroupName;
}

bool frmGroup::AcceptGroupName()
{
    // The callback runs only for a valid name, and its failure gives no message here. An empty
    // callback counts as a failure, since calling it would throw.
    if (IsValidGroupName(ChosenGroupName))
        return createGroup && createGroup(ChosenGroupName);
    AskUser(LoadUiText(805, {"|1", "260", "|2", LoadUiText(2209)}), MB_OK | MB_ICONQUESTION, basInstavo.SetupCaption);
    return false;
}

void frmGroup::load()
{
    ApplyDialogFont(this);
    setWindowTitle(LoadUiText(800, {"|1", basInstavo.SetupTitle}));
    lblMain->setText(LoadUiText(801));
    lblGroup->setText(LoadUiText(802));
    lblGroups->setText(LoadUiText(803));
    cmdContinue->setText(LoadUiText(804));
    cmdCancel->setText(LoadUiText(2101));
    for (QLabel* l : {lblGroup, lblGroups}) l->adjustSize();
    // The note grows downwards to hold its whole text, keeping its width.
    lblMain->resize(lblMain->width(), lblMain->heightForWidth(lblMain->width()));
    FillGroupList();
    if (QListWidgetItem* item = lstGroups->currentItem()) txtGroup->setText(item->text());
    cmdContinue->setEnabled(!txtGroup->text().trimmed().isEmpty());
}

void frmGroup::FillGroupList()
{
    lstGroups->clear();
    QString folder = GroupListFolder();
    if (!folder.isEmpty()) {
        EnsureSlash(folder);
        // Hidden entries are listed too; FolderIsPresent then decides which of them are shown.
        for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (FolderIsPresent(folder + entry)) lstGroups->addItem(entry);
    }
    // Case is ignored, so a proposed "Tools" settles on an existing "tools" and takes over its
    // spelling.
    const auto found = lstGroups->findItems(DefaultGroupName, Qt::MatchFixedString);
    QListWidgetItem* item = nullptr;
    for (QListWidgetItem* f : found)
        if (f->text().compare(DefaultGroupName, Qt::CaseInsensitive) == 0) item = f;
    // The proposal joins the list when no group has its name, so there is an item to make current.
    if (!item) {
        item = new QListWidgetItem(DefaultGroupName);
        lstGroups->addItem(item);
    }
    lstGroups->setCurrentItem(item);
}

void frmGroup::cmdContinue_Click()
{
    ChosenGroupName = txtGroup->text();
    if (AcceptGroupName()) {
        // Hiding a QDialog ends its modal loop; no result code is needed, as GroupName returns
        // ChosenGroupName.
        hide();
        return;
    }
    txtGroup->setFocus();
}

bool frmGroup::eventFilter(QObject* watched, QEvent* event)
{
    // Put off until the event loop turns again: a mouse click that gives the focus would otherwise
    // set the cursor and drop the selection.
    if (watched == txtGroup && event->type() == QEvent::FocusIn) QTimer::singleShot(0, txtGroup, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmGroup::closeEvent(QCloseEvent* event)
{
    event->ignore();
    // The same guard as InstallerDialog's, repeated because this class derives from QDialog
    // directly.
    end.run(this, [this] { GuardDialogClose(0, this); });
}

void frmGroup::reject()
{
    // Esc is the Cancel button.
    cmdCancel->click();
}

}  // namespace instavo
