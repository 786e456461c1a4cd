/*
 * Lets the user pick a destination by typing, by walking a folder list or by choosing a mount
 * point, and keeps the three controls in step. A change in one list updates the others while
 * SyncEnabled is off, so that the updates do not set off further handlers. OK checks the typed
 * path and leaves it in the background window's Tag; ShowPathDialog then copies it to DestDir.
 */
#include "frmPath.h"

#include "Destination.h"
#include "Messages.h"
#include "UiText.h"
#include "basInstavo.h"
#include "frmInstavo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace instavo {
namespace {

// Mount points of real file systems, "/" first.
QStringList mountPoints()
{
    QStringList roots{"/"};
    QFile f("/proc/self/mounts");
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            // Kernel file systems such as proc or tmpfs have a source without a leading slash and
            // are dropped here, as is the empty piece after the last newline.
            if (fields.size() < 2 || !fields[0].startsWith('/')) continue;
            // The mount table writes a space as a backslash and 040, so an entry for "My Disk" is
            // turned back into its real name before it is listed or compared.
            QString root = QString::fromUtf8(fields[1]).replace("\\040", " ");
            EnsureSlash(root);
            if (!roots.contains(root)) roots << root;
        }
    }
    return roots;
}

// Turns a failed lookup into an empty string, which the callers test for or pass to setFolder and
// setDrive, where it has no effect.
QString driveRootOf(const QString& path)
{
    QString root;
    return GetDriveRoot(path, &root) ? root : QString();
}

}  // namespace

frmPath::frmPath(frmInstavo* owner) : InstallerDialog("frmPath", 5955, 4710), background(owner)
{
    lblPrompt = placed<QLabel>(this, "lblPrompt", 240, 150, 5475, 255);
    lblPath = placed<QLabel>(this, "lblPath", 240, 525, 5475, 225);
    txtPath = placed<QLineEdit>(this, "txtPath", 240, 765, 5475, 315);
    txtPath->setMaxLength(240);
    lblDirs = placed<QLabel>(this, "lblDirs", 240, 1200, 3255, 225);
    dirDirs = placed<QListWidget>(this, "dirDirs", 240, 1440, 3255, 2505);
    lblDrives = placed<QLabel>(this, "lblDrives", 3720, 1200, 2000, 225);
    drvDrives = placed<QComboBox>(this, "drvDrives", 3720, 1440, 2000, 315);
    cmdOK = placed<QPushButton>(this, "cmdOK", 3720, 3060, 2000, 375);
    cmdCancel = placed<QPushButton>(this, "cmdCancel", 3720, 3570, 2000, 375);
    cancelButton = cmdCancel;
    // A caption's mnemonic takes the focus to the box it names.
    lblPath->setBuddy(txtPath);
    lblDirs->setBuddy(dirDirs);
    lblDrives->setBuddy(drvDrives);

    // Every failure while the window loads is passed over.
    SetMousePointer(PointerHourglass);
    ApplyDialogFont(this);
    setWindowTitle(LoadUiText(304));
    lblPrompt->setText(LoadUiText(301));
    lblPath->setText(LoadUiText(717));
    lblDirs->setText(LoadUiText(716));
    lblDrives->setText(LoadUiText(715));
    cmdOK->setText(LoadUiText(714));
    cmdOK->setDefault(true);
    cmdCancel->setText(LoadUiText(705));
    for (const QString& root : mountPoints()) drvDrives->addItem(root);
    SyncEnabled = false;
    // The destination often does not exist yet, so the list falls back to the root of its mount
    // point, then to that of the running program. With /opt/app missing on the root file system,
    // the list shows "/" while the text box still offers /opt/app.
    if (!setFolder(basInstavo.DestDir)) {
        const QString root = driveRootOf(basInstavo.DestDir);
        if (root.isEmpty() || !setFolder(root)) setFolder(driveRootOf(QCoreApplication::applicationDirPath()));
    }
    // Read from shownFolder, so it must follow the setFolder calls; drvDrives_Change returns to
    // this drive when another cannot be read.
    LastGoodDrive = driveRootOf(shownFolder);
    setDrive(LastGoodDrive);
    SyncEnabled = true;
    txtPath->setText(basInstavo.DestDir);
    SetMousePointer(PointerDefault);
    CenterDialog(this);
    txtPath->selectAll();
    txtPath->setFocus();

    // The signals are connected last, so filling the controls above runs none of these handlers.
    connect(dirDirs, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // setFolder clears the list and deletes this item with it, so the target is read out first
        // and the item must not be used afterwards.
        if (item && setFolder(item->data(Qt::UserRole).toString())) dirDirs_Change();
    });
    connect(drvDrives, &QComboBox::currentIndexChanged, this, [this] { end.run(this, [this] { drvDrives_Change(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { end.run(this, [this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

bool frmPath::setFolder(const QString& path)
{
    // Tested before anything is touched, so a failed call leaves both the list and shownFolder as
    // they were.
    if (path.isEmpty() || !QFileInfo(path).isDir()) return false;
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    shownFolder = full;
    EnsureSlash(shownFolder);
    dirDirs->clear();
    // The parents from the root down, then the folder itself, then its subfolders.
    QString at = "/";
    const QStringList names = full.split('/', Qt::SkipEmptyParts);
    auto add = [this](const QString& text, const QString& target) {
        auto* item = new QListWidgetItem(text, dirDirs);
        item->setData(Qt::UserRole, target);
    };
    add("/", "/");
    for (const QString& n : names) {
        at += n + '/';
        add(at, at);
    }
    // Must come before the subfolders are added, while the last row is still the folder itself.
    // For /usr/share the rows are "/", "/usr/" and "/usr/share/", and the third is selected.
    dirDirs->setCurrentRow(dirDirs->count() - 1);
    for (const QString& sub : QDir(full).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add("    " + sub, shownFolder + sub + '/');
    return true;
}

void frmPath::setDrive(const QString& root)
{
    // The old state is put back rather than simply set to true, because the change handlers call
    // this with the flag already off and still need it off.
    const bool was = SyncEnabled;
    SyncEnabled = false;
    if (!root.isEmpty()) {
        int i = drvDrives->findText(root);
        if (i < 0) {
            drvDrives->addItem(root);
            i = drvDrives->count() - 1;
        }
        drvDrives->setCurrentIndex(i);
    }
    SyncEnabled = was;
}

void frmPath::dirDirs_Change()
{
    if (!SyncEnabled) return;
    SyncEnabled = false;
    txtPath->setText(shownFolder);
    setDrive(driveRootOf(shownFolder));
    SyncEnabled = true;
}

void frmPath::drvDrives_Change()
{
    if (!SyncEnabled) return;
    SyncEnabled = false;
    const QString root = driveRootOf(drvDrives->currentText());
    if (!root.isEmpty() && CheckDriveReadable(root, windowTitle())) {
        LastGoodDrive = root;
        setFolder(root);
        txtPath->setText(shownFolder);
    } else {
        // The drive was refused: the box goes back to the last good one, while the folder list and
        // the typed path stay untouched.
        setDrive(LastGoodDrive);
    }
    SyncEnabled = true;
}

void frmPath::cmdOK_Click()
{
    SetMousePointer(PointerHourglass);
    // The destructor restores the arrow on every way out of this method, including the early
    // returns and an exception.
    struct Pointer {
        ~Pointer() { SetMousePointer(PointerDefault); }
    } pointer;
    const QString path = ValidateFolderPath(txtPath->text(), true);
    if (path.isEmpty()) {
        txtPath->setFocus();
        return;
    }
    // Only a path that differs from DestDir by more than letter case is questioned and checked.
    // The user is asked just when the folder is missing; a No or a failed check leaves the dialog
    // open with the focus on the path.
    if (path.compare(basInstavo.DestDir, Qt::CaseInsensitive) != 0) {
        if (!FolderIsPresent(path)
            && AskUser(LoadUiText(302) + LF + LF + path + LF + LF + LoadUiText(303), MB_YESNO | MB_ICONQUESTION,
                       basInstavo.SetupCaption)
                   == IDNO) {
            txtPath->setFocus();
            return;
        }
        if (!CheckDestinationFolder(path)) {
            txtPath->setFocus();
            return;
        }
    }
    // Must be set before the dialog ends, since ShowPathDialog reads it as soon as the modal call
    // returns.
    if (background) background->Tag = path;
    basInstavo.DialogResult = IDOK;
    accept();
}

void frmPath::cmdCancel_Click()
{
    basInstavo.DialogResult = IDCANCEL;
    // The qualified call goes straight to QDialog, past any override of reject.
    QDialog::reject();
}

void frmPath::closedByUser() { cmdCancel_Click(); }

// Callers tell the outcome from DialogResult. It is cleared first so that an earlier answer cannot
// pass for this one, and on Cancel DestDir keeps its value.
void ShowPathDialog()
{
    basInstavo.DialogResult = 0;
    frmPath dialog(BackgroundWindow());
    dialog.showModal();
    if (basInstavo.DialogResult == IDOK && BackgroundWindow()) basInstavo.DestDir = BackgroundWindow()->Tag;
}


}  // namespace instavo
