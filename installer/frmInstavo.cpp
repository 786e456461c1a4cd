/*
 * Carries an installation from the command line to its final report as a fixed sequence of steps.
 * Form_Load drives the sequence and hands its operations to RunStep, which offers a retry when one
 * throws. The steps pass their results on through the shared basInstavo state, so their order
 * matters: the folders come before the setup list, and the setup list before the captions and the
 * destination. The run ends by throwing InstallEnded, which RunStep lets through. The background
 * window owns the status and copy windows that the steps show and hide along the way.
 */
#include "frmInstavo.h"

#include "CabinetExtract.h"
#include "ComponentRegistration.h"
#include "Destination.h"
#include "EndInstall.h"
#include "FileInstall.h"
#include "Messages.h"
#include "ProgramGroups.h"
#include "UninstallLog.h"
#include "basLogging.h"
#include "frmBegin.h"
#include "frmCopy.h"
#include "frmDskSpace.h"
#include "frmGroup.h"
#include "frmPath.h"
#include "frmWelcome.h"
#include "PathMacros.h"
#include "SetupList.h"
#include "StartingInstallation.h"
#include "UiText.h"
#include "basInstavo.h"
#include "platform/shell/ShellFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUuid>
#include <cmath>
#include <unistd.h>

namespace instavo {

// ---- command line ----------------------------------------------------------------

namespace {

// Serves texts with and without a path in them; the path fills the "|1" placeholder. The
// InstallEnded it throws passes through the RunStep around ParseCommandLine, so a bad line is
// never offered for Retry.
[[noreturn]] void refuseCommandLine(int text, const QString& path = QString())
{
    ShowAndLogMessage(LoadUiText(text, {"|1", path}), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption,
                      LogAsError);
    EndInstall(EndFailure);
    throw InstallEnded{EndFailure};  // code 5 asks nothing, so EndInstall does not return
}

}  // namespace

// Compares the whole argument, so "/S" counts, but a path such as "/srv" does not.
bool IsSilentSwitch(const QString& a)
{
    return a.compare("/s", Qt::CaseInsensitive) == 0 || a.compare("-s", Qt::CaseInsensitive) == 0;
}

// Takes the arguments from the front of the list. With "/s log src unlog remover", the switch and
// "log" are removed first, and the remaining three are the source, the uninstall log and the
// removal program.
void ParseCommandLine(const QStringList& arguments)
{
    basInstavo.SourcePath.clear();
    basInstavo.UninstallLogPath.clear();
    QStringList rest;
    for (const QString& a : arguments) rest << a.trimmed();
    basInstavo.SilentLogEnabled = !rest.isEmpty() && IsSilentSwitch(rest.first());
    // Silent from the switch on: a bad line in an unattended run is told in the
    // silent log and ends the run, where a box would wait for a click that never comes.
    basInstavo.SilentInstall = basInstavo.SilentLogEnabled;
    if (basInstavo.SilentLogEnabled) {
        rest.removeFirst();
        // Tested before takeFirst, which must not be called on an empty list.
        if (rest.isEmpty() || rest.first().isEmpty()) refuseCommandLine(452);
        basInstavo.SilentLogPath = rest.takeFirst();
    }
    // The count is tested first because at(i) below needs three entries.
    if (rest.size() < 3) refuseCommandLine(452);
    for (int i = 0; i < 3; ++i)
        if (rest.at(i).isEmpty()) refuseCommandLine(452);
    basInstavo.SourcePath = rest.at(0);
    basInstavo.UninstallLogPath = rest.at(1);
    basInstavo.UninstallerPath = rest.at(2);
    if (!FileIsPresent(basInstavo.UninstallLogPath)) refuseCommandLine(451, basInstavo.UninstallLogPath);
    if (!FileIsPresent(basInstavo.UninstallerPath)) refuseCommandLine(453, basInstavo.UninstallerPath);
    // Surplus arguments are refused last, so a line that also names a missing file is reported
    // with text 451 or 453 instead.
    if (rest.size() > 3) refuseCommandLine(452);
}

// Tries a real file instead of reading permission bits, so a read-only file system is noticed too.
bool FolderIsWritable(const QString& folder)
{
    QString f = folder;
    EnsureSlash(f);
    QFile probe(f + "instavo-probe-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    // NewOnly makes the open fail if the name already exists, so the remove below can only delete
    // the probe made here.
    if (!probe.open(QIODevice::NewOnly | QIODevice::WriteOnly)) return false;
    probe.close();
    probe.remove();
    return true;
}

// ---- disk space --------------------------------------------------------------------

namespace {
DiskSpaceDialog diskSpaceDialog;
}

// Gives back the dialog that was set before, so a caller can restore it later. An empty function
// brings back ShowDiskSpaceDialog.
DiskSpaceDialog setDiskSpaceDialog(DiskSpaceDialog d)
{
    std::swap(diskSpaceDialog, d);
    return d;
}

int CountSpaceDrives() { return int(spaceTallies.DriveList.size()); }

// Drives are numbered from 1. Free space equal to the required space is enough. A yes is
// remembered in DiskSpaceAccepted, so the remaining short drives pass without another question.
bool CheckDiskSpace()
{
    for (int i = 1; i <= CountSpaceDrives(); ++i) {
        const DriveSpace& d = DriveSpaceAt(i);
        if (d.FreeBytes < d.RequiredBytes && !AskInstallWithoutSpace()) return false;
    }
    return true;
}

bool AskInstallWithoutSpace()
{
    if (basInstavo.DiskSpaceAccepted) return true;
    // Nobody can accept the shortage in a silent run, so it ends here, after a line in the silent
    // log if there is one.
    if (basInstavo.SilentInstall) {
        if (basInstavo.SilentLogEnabled) WriteSilentLog(LoadUiText(713));
        EndInstall(EndFailure);
        throw InstallEnded{EndFailure};
    }
    basInstavo.DialogResult = diskSpaceDialog ? diskSpaceDialog() : ShowDiskSpaceDialog();
    if (basInstavo.DialogResult != IDOK) return false;
    basInstavo.DiskSpaceAccepted = true;
    return true;
}

// ---- steps -----------------------------------------------------------------------

void RunStep(const std::function<void()>& operation)
{
    // Left only by a return after success or by an exception. The operation is repeated from its
    // beginning, so whatever it did before failing is done again; a step must bear being run
    // twice.
    for (;;) {
        QString description;
        try {
            operation();
            return;
        } catch (const InstallEnded&) {
            // Caught ahead of the general handler so that the end of the run is not shown as an
            // error with a Retry button.
            throw;
        } catch (const std::exception& e) {
            description = QString::fromUtf8(e.what());
        }
        const int answer = ShowAndLogMessage(description + LF + LF + LoadUiText(507),
                                             MB_RETRYCANCEL | MB_ICONEXCLAMATION, basInstavo.SetupCaption,
                                             LogAsError);
        // A silent run never takes Retry: with nobody to stop it, a lasting error would loop for
        // ever.
        if (answer == IDRETRY && !basInstavo.SilentInstall) continue;
        EndInstall(EndQuitAfterError);  // returns when the user declines to quit: run it again
    }
}

// ---- progress bar ------------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

// Gives the image to draw on, first brought to the widget's present size. The old drawing is kept
// from the top left corner and new area is white. A later resize replaces the image, so get it
// afresh for each drawing.
QImage& PictureBox::surface()
{
    if (image.size() != size()) {
        QImage next(size(), QImage::Format_RGB32);
        next.fill(Qt::white);
        // The temporary painter is destroyed at the end of this statement, so drawing on the new
        // image is finished before it is assigned.
        QPainter(&next).drawImage(0, 0, image);
        image = next;
    }
    return image;
}

void PictureBox::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, surface()); }
void PictureBox::resizeEvent(QResizeEvent*) { surface(); }

// Redraws the whole box: white ground, centred figure, then the bar inverted over both. The figure
// is also stored as the box's shown text.
void UpdateProgressBar(PictureBox* box, double fraction, bool exactEnds)
{
    const QColor fore(0, 0, 128), back(Qt::white);
    const QString text = QString::number(ProgressFigure(float(fraction), exactEnds)) + '%';
    box->setShownText(text);
    QImage& img = box->surface();
    QPainter painter(&img);
    const QFontMetrics fm(box->font());
    const QRect textBox(QPoint((img.width() - fm.horizontalAdvance(text)) / 2, (img.height() - fm.height()) / 2),
                        QSize(fm.horizontalAdvance(text), fm.height()));
    // The bar is drawn inverting, so what an earlier call drew is wiped first: drawn
    // over itself the bar would vanish again.
    painter.fillRect(img.rect(), back);
    painter.setFont(box->font());
    painter.setPen(fore);
    painter.drawText(textBox, Qt::AlignCenter, text);
    // At zero the figure is painted over as well, which leaves the box blank although shownText
    // still holds it.
    if (fraction <= 0) {
        painter.fillRect(img.rect(), back);
    } else {
        // Drawn inverted over the figure, so it reads on both sides of the bar's end.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        // The bar's width is cut to whole pixels: 0.25 of a 200-pixel box fills 50.
        painter.fillRect(QRect(0, 0, int(fraction * img.width()), img.height()), fore);
    }
    // Closed before repaint, which runs paintEvent at once and reads the same image.
    painter.end();
    box->repaint();
}

// ---- status window -----------------------------------------------------------------

frmMessage::frmMessage(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmMessage");
    imgMsg = new QLabel(this);
    imgMsg->setObjectName("imgMsg");
    imgMsg->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgMsg->setFixedSize(32, 32);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName("lblMsg");
    // showText fixes the width and asks for the height, which only works for long texts when they
    // wrap.
    lblMsg->setWordWrap(true);
}

// Sizes the window around the text. The icon is 32 high, so the window is at least 64 high; a
// label 80 high gives 80 + 16 = 96, with the icon at 32 and the label at 8. The width is 12 + 32 +
// 12 + 320 + 12 = 388.
void frmMessage::showText(const QString& text)
{
    lblMsg->setText(text);
    lblMsg->resize(320, lblMsg->heightForWidth(320));
    const int icon = imgMsg->height();
    int height = 2 * icon;
    if (lblMsg->height() > height) height = lblMsg->height() + icon / 2;
    imgMsg->move(12, (height - icon) / 2);
    lblMsg->move(12 + icon + 12, (height - lblMsg->height()) / 2);
    setFixedSize(12 + icon + 12 + lblMsg->width() + 12, height);
    CenterDialog(this);
    show();
    repaint();
    // Lets the window appear before the caller goes on with work that may block the event loop.
    // User input is held back so that no click starts something in the middle of a step.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---- background ----------------------------------------------------------------------

int BackgroundColourFlags()
{
    const QString value = ReadSetupListValue(basInstavo.SetupListPath, "Setup", "Color").trimmed();
    if (value.isEmpty()) return 4;
    bool ok = false;
    const int flags = value.toInt(&ok);
    // RunStep shows this message when the background is first painted; resizeEvent swallows it.
    if (!ok) throw SetupError(("Type mismatch: Color \"" + value + "\"").toStdString());
    return flags;
}

namespace {
// Not an owner: the window's constructor sets it and its destructor clears it.
frmInstavo* background = nullptr;
}

frmInstavo* BackgroundWindow() { return background; }

void ShowPathDialog()
{
    // Cleared so that an IDOK left by an earlier dialog is not taken for this one's answer.
    basInstavo.DialogResult = 0;
    frmPath dialog(background);
    dialog.showModal();
    if (basInstavo.DialogResult == IDOK && background) basInstavo.DestDir = background->Tag;
}

frmInstavo::frmInstavo() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    background = this;
    setObjectName("frmInstavo");
    // Qt does not clear the window before painting, so paintEvent has to cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 64));
    setPalette(pal);
    lblModify = new QLabel(this);
    lblModify->setObjectName("lblModify");
    lblModify->hide();
    lblDDE = new QLabel(this);
    lblDDE->setObjectName("lblDDE");
    lblDDE->hide();
}

frmInstavo::~frmInstavo()
{
    // The copy window has no parent and must be deleted here. The status window is a child, which
    // Qt deletes with this one.
    HideCopyDialog();
    if (background == this) background = nullptr;
}

QFont frmInstavo::titleFont() const
{
    // Only the font family is taken from the hidden label; size and style are fixed here.
    QFont f(lblModify->font().family());
    f.setPointSize(24);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

void frmInstavo::LoadMessageTitle()
{
    try {
        basInstavo.MessageTitle = LoadUiText(1);
    } catch (const MissingText&) {
        // The wording is fixed in the code because the text table is what has just failed.
        ShowAndLogMessage("An error occurred while initializing string resources used by Setup.",
                          MB_OK | MB_ICONHAND, QString(), LogAsError);
        EndInstall(EndFailure);
    }
}

// Fills basInstavo in order of dependence. Each reading is its own step, so Retry repeats that one
// alone.
void frmInstavo::ReadStartUp(const QStringList& arguments)
{
    InstallerState& s = basInstavo;
    s.NothingChangedYet = true;
    RunStep([&] { s.DaoFilesListed = false; });
    RunStep([&] { ApplyDialogFont(this); });
    RunStep([&] { setFont(titleFont()); });
    LoadMessageTitle();
    RunStep([&] {
        s.WindowsFolder = GetWindowsFolder();
        s.SystemFolder = GetSystemFolder();
        s.FontsFolder = GetFontsFolder();
        s.ForEveryUser = ::geteuid() == 0;
    });
    // A system folder outside the Windows folder that cannot be written to is replaced by the
    // Windows folder. One inside it is kept without a test.
    RunStep([&] {
        if (!s.SystemFolder.startsWith(s.WindowsFolder, Qt::CaseInsensitive) && !FolderIsWritable(s.SystemFolder))
            s.SystemFolder = s.WindowsFolder;
    });
    RunStep([&] { ParseCommandLine(arguments); });
    RunStep([&] { s.SilentInstall = s.SilentLogEnabled; });
    RunStep([&] {
        EnsureSlash(s.SourcePath);
        // The setup list is looked for in the Windows folder, not in the source folder, so the
        // folder step has to come first.
        s.SetupListPath = s.WindowsFolder + "SETUP.LST";
    });
    RunStep([&] { ReadSetupTitle(); });
    RunStep([&] {
        const QString cabs = ReadSetupListValue(s.SetupListPath, "Bootstrap", "Cabs").trimmed();
        bool ok = false;
        s.CabinetCount = cabs.toInt(&ok);
        // An empty value is an error here too, unlike the colour value, which has a default.
        if (!ok) throw SetupError(("Type mismatch: Cabs \"" + cabs + "\"").toStdString());
    });
    RunStep([&] { s.AppExeName = ReadSetupListValue(s.SetupListPath, "Setup", "AppExe"); });
    // Needs the title read by ReadSetupTitle above. The boxes of later steps use this caption.
    RunStep([&] { s.SetupCaption = LoadUiText(505, {"|1", s.SetupTitle}); });
    RunStep([&] {
        if (!s.SilentLogEnabled) return;
        WriteSilentLog(s.SetupCaption);
        WriteSilentLog(QString());
    });
    // Only puts the name together, for instance "/tmp/" + "X" + "/". The folder itself is made in
    // Form_Load, shortly before the first extraction.
    RunStep([&] {
        QString temp = shell::folders().tempFolder().left(255);
        EnsureSlash(temp);
        temp += ReadSetupListValue(s.SetupListPath, "Bootstrap", "TmpDir");
        EnsureSlash(temp);
        s.InstallTempFolder = temp;
    });
    RunStep([&] { s.CabinetPath = s.WindowsFolder + ReadSetupListValue(s.SetupListPath, "Bootstrap", "CabFile"); });
}

// Results needed after a step are kept in variables outside its lambda, and a return inside a
// lambda ends that step only, not the installation.
void frmInstavo::Form_Load(const QStringList& arguments)
{
    InstallerState& s = basInstavo;
    ReadStartUp(arguments);                                                   // steps 1-11
    RunStep([&] { ShowBackground(); });                                       // 12
    RunStep([&] { ShowWelcome(); });                                          // 13
    RunStep([&] { s.ForceDefaultDir = ReadSetupListValue(s.SetupListPath, "Setup", "ForceUseDefDir") == "1"; });
    RunStep([&] {                                                             // 15
        s.DestDir = ResolveFolderMacro(ReadSetupListValue(s.SetupListPath, "Setup", "DefaultDir"), false);
        // The macro's folder ends with "/" and the list goes on with "\": one separator.
        if (!s.DestDir.isEmpty() && s.DestDir != "?") s.DestDir = QDir::cleanPath(s.DestDir);
    });
    // Repeats until DestDir is set and does not name an existing file. Cancelling the folder
    // dialog leaves DestDir as it was, so the question comes again.
    for (;;) {                                                                // 16
        bool usable = false;
        RunStep([&] { usable = !s.DestDir.isEmpty() && !FileIsPresent(s.DestDir); });
        if (usable) break;
        RunStep([&] {
            if (ShowAndLogMessage(LoadUiText(500), MB_OKCANCEL | MB_ICONQUESTION, s.MessageTitle, LogAsError)
                == IDCANCEL)
                EndInstall(EndFailure);
            // No folder dialog can be shown in a silent run, so an unusable folder ends it.
            if (s.SilentInstall) EndInstall(EndFailure);
            ShowPathDialog();
        });
    }
    // cleanPath above removed any closing slash; it is put back once the folder is accepted.
    RunStep([&] { EnsureSlash(s.DestDir); });                                 // 17
    // Declining to install without enough space leads back to the destination dialog, where
    // another folder can be chosen.
    for (bool enough = false; !enough;) {
        RunStep([&] { ConfirmDestination(); });                               // 18
        RunStep([&] {                                                         // 19
            // The tallies start afresh on each pass, because the destination may have changed and
            // a Retry computes the space again.
            ResetSpaceTallies();
            SetMousePointer(PointerHourglass);
            ShowStatusMessage(LoadUiText(501));
            ComputeRequiredSpace("Instavo Files");
            HideStatusMessage();
            SetMousePointer(PointerDefault);
        });
        RunStep([&] { enough = CheckDiskSpace(); });                          // 20
    }
    // The first administrator is asked for before anything is made: a run that ends
    // there leaves the computer as it found it.
    const bool makeDatabase = StartingInstallationWanted();
    FirstAdministrator admin;
    if (makeDatabase) RunStep([&] { admin = AskFirstAdministrator(); });
    // Cleared before the log is enabled and the destination folder is made, so an end during those
    // steps already finds it false.
    s.NothingChangedYet = false;
    // The returned path replaces the one from the command line, and the next step opens the log
    // there. If the call throws, the old path is still in place for Retry.
    RunStep([&] { s.UninstallLogPath = TakeWorkingUninstallLog(s.UninstallLogPath); });
    RunStep([&] { EnableInstallLog(s.UninstallLogPath); });                   // 21
    RunStep([&] { CreateFolderWithRetry(s.DestDir, false); });                // 22
    RunStep([&] { AskProgramGroups(); });                                     // 23
    RunStep([&] { LetEventsRun(); });                                         // 24
    // This run's own folder for the files taken out of the cabinets, made where the
    // first extraction needs it.
    RunStep([&] {
        // The flag keeps a second folder from being made when this run already has one.
        if (!s.InstallTempFolderMade
            && !MakeInstallTempFolder(ReadSetupListValue(s.SetupListPath, "Bootstrap", "TmpDir")))
            throw SetupError(("Path not found: " + s.InstallTempFolder).toStdString());
    });
    RunStep([&] {                                                             // 25
        if (!DataAccessPackageListed()) return;
        ShowStatusMessage(LoadUiText(514));
        InstallDataAccessPackage();
        HideStatusMessage();
    });
    RunStep([&] {                                                             // 26
        SetMousePointer(PointerHourglass);
        ShowCopyDialog();
        UpdateProgressBar(copy->picStatus, 0, true);
    });
    RunStep([&] {                                                             // 27
        // Set inside the step so that Retry starts again from disk 1.
        s.CurrentDiskNumber = 1;
        InstallFileSection("Instavo Files");
    });
    RunStep([&] {                                                             // 28
        // On a repeated run of this step the copy window may already be gone, and the pointer is
        // then null.
        if (copy) UpdateProgressBar(copy->picStatus, 1, true);
        HideCopyDialog();
        SetMousePointer(PointerDefault);
    });
    RunStep([&] {                                                             // 29
        // This status window stays up through the following steps, which only change its text,
        // until the check for an open action hides it.
        ShowStatusMessage(LoadUiText(503));
        RegisterComponents();
    });
    RunStep([&] {                                                             // 30
        if (s.DaoFilesListed) RegisterAccessOleLink();
    });
    RunStep([&] {                                                             // 31
        // HasIconGroups and iconCount come from AskProgramGroups, which has to run earlier.
        if (!s.HasIconGroups && iconCount <= 0) return;
        ShowStatusMessage(LoadUiText(502));
        CreateIconGroups("IconGroups");
    });
    RunStep([&] { ShowStatusMessage(LoadUiText(502)); });                     // 32
    RunStep([&] {                                                             // 33
        // The group is made only if at least one of the two managers has a path, so it is not left
        // empty.
        if (s.AutomationManagerPath.isEmpty() && s.ConnectionManagerPath.isEmpty()) return;
        const QString group = LoadUiText(510);
        CreateProgramGroup(group, false, true, false);
        if (!s.ConnectionManagerPath.isEmpty())
            CreateShortcut(s.ConnectionManagerPath, group, QString(), LoadUiText(512), true, "$(Programs)", false);
        if (!s.AutomationManagerPath.isEmpty())
            CreateShortcut(s.AutomationManagerPath, group, QString(), LoadUiText(511), true, "$(Programs)", false);
    });
    RunStep([&] {                                                             // 34
        if (!s.AppExeName.isEmpty())
            RegisterAppPath(s.AppExeName, s.AppExeFolder, ReadSetupListValue(s.SetupListPath, "Setup", "AppPath"));
    });
    // The key file, the databases with the first administrator and Zorvic.ini, so
    // that the program started from its menu entry comes to its login.
    if (makeDatabase) {
        RunStep([&] {
            ShowStatusMessage(LoadUiText(3008));
            MakeStartingInstallation(admin);
        });
    }
    // An action still open here was begun but neither committed nor aborted. The run then ends as
    // a failure instead of finishing the log and reporting success.
    RunStep([&] {                                                             // 35
        HideStatusMessage();
        if (!WithinLoggedAction()) return;
        ShowAndLogMessage(LoadUiText(509), MB_OK | MB_ICONEXCLAMATION, s.SetupCaption, LogAsError);
        EndInstall(EndFailure);
    });
    RunStep([&] { FinishUninstallLog(); });                                   // 36
    EndInstall(EndSuccess);                                                   // 37
    // Keeps the promise that this method ends by throwing, even if EndInstall returns.
    throw InstallEnded{EndSuccess};
}

// Counts the icons and lets the user name each group before any is created. Step 31 later decides
// from these results whether there is anything to create.
void frmInstavo::AskProgramGroups()
{
    InstallerState& s = basInstavo;
    iconCount = CountIcons("IconGroups");
    const int n = CountIconGroups("IconGroups");
    for (int i = 0; i < n; ++i) {
        const QString name = ReadIconGroupName("IconGroups", i);
        // These two stand for fixed folders, so the user is not asked to name them; they still
        // count as icon groups below.
        if (name.compare("$(Start Menu)", Qt::CaseInsensitive) != 0
            && name.compare("$(Programs)", Qt::CaseInsensitive) != 0) {
            frmGroup dialog;
            const QString chosen = dialog.GroupName(this, name, IconGroupIsPrivate("IconGroups", i),
                                                    IconGroupUnderStartMenu("IconGroups", i));
            // A name that differs only in case, such as "tools" for "Tools", is not treated as a
            // change.
            if (chosen.compare(name, Qt::CaseInsensitive) != 0) RenameIconGroup("IconGroups", i, chosen);
        }
        s.HasIconGroups = true;
    }
}

void frmInstavo::ShowWelcome()
{
    if (basInstavo.SilentInstall) return;
    frmWelcome dialog;
    dialog.showModal();
}

// Sets or confirms DestDir through the dialog. In a silent run the folder is checked directly
// instead, and a bad one ends the run.
void frmInstavo::ConfirmDestination()
{
    if (basInstavo.SilentInstall) {
        if (!CheckDestinationFolder(basInstavo.DestDir)) EndInstall(EndFailure);
        return;
    }
    frmBegin dialog;
    dialog.showModal();
}

// Removes an earlier copy window first, so a repeated step does not leave two on the screen. The
// Exit button is hidden in silent runs and gets the focus only when visible.
void frmInstavo::ShowCopyDialog()
{
    HideCopyDialog();
    copy = new frmCopy;
    CenterDialog(copy);
    if (basInstavo.SilentInstall) copy->cmdExit->hide();
    copy->show();
    copy->repaint();
    if (copy->cmdExit->isVisible()) copy->cmdExit->setFocus();
}

void frmInstavo::HideCopyDialog()
{
    delete copy;
    // Set to null because Form_Load tests the pointer and ShowCopyDialog deletes through it again.
    copy = nullptr;
}

// The title must be set before painting, since PaintBackground draws the window's title as the
// caption. Painting comes after the resizing so that the fade fits the final height.
void frmInstavo::ShowBackground()
{
    setWindowTitle(basInstavo.SetupCaption);
    // Without a window manager a maximised window keeps its first size: it is given
    // the whole screen itself.
    if (const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen()) setGeometry(sc->geometry());
    showMaximized();
    PaintBackground();
    repaint();
}

// Paints a vertical fade and the caption into the image that paintEvent copies to the screen.
// Flags 1, 2 and 4 make red, green and blue fade from full to dark; 8, 16 and 32 make them rise
// instead. So 4 runs from blue to black, and 12 from blue to red.
void frmInstavo::PaintBackground()
{
    // Read before the image is replaced, so a bad value leaves the old background as it was.
    const int flags = BackgroundColourFlags();
    const int h = height(), w = width();
    image = QImage(qMax(w, 1), qMax(h, 1), QImage::Format_RGB32);
    image.fill(QColor(0, 0, 64));
    QPainter painter(&image);
    // The loop moves two rows at a time, so 510/h per pass uses up 255 over the height. With h =
    // 1020 the step is -0.5, and 510 passes bring the intensity to 0. A height of zero is kept out
    // of the division.
    const double step = h > 0 ? -510.0 / h : 0;
    double intensity = 255;
    double red = 0, green = 0, blue = 0;
    for (int y = 0; y <= h; y += 2) {
        if (flags & 4) blue = intensity;
        if (flags & 1) red = intensity;
        if (flags & 2) green = intensity;
        // The rising flags are tested after the falling ones and win when both are set for a
        // colour.
        if (flags & 32) blue = 255 - intensity;
        if (flags & 8) red = 255 - intensity;
        if (flags & 16) green = 255 - intensity;
        // Rounding errors can carry the last values slightly past 0 or 255, which QColor does not
        // accept.
        auto c = [](double v) { return qBound(0, int(std::lround(v)), 255); };
        // Each band covers four rows, y - 1 to y + 2, and the next one paints over the lower two,
        // so no gap shows between them.
        painter.fillRect(QRect(QPoint(-1, y - 1), QPoint(w, y + 2)), QColor(c(red), c(green), c(blue)));
        intensity += step;
    }
    painter.setFont(titleFont());
    // drawText places the baseline, so the ascent is added to put the top of the letters at 8 and
    // 4. The black copy, four pixels lower and to the right, is the shadow and has to be drawn
    // first.
    const int ascent = QFontMetrics(painter.font()).ascent();
    painter.setPen(Qt::black);
    painter.drawText(8, 8 + ascent, windowTitle());
    painter.setPen(Qt::white);
    painter.drawText(4, 4 + ascent, windowTitle());
    painter.end();
    update();
}

void frmInstavo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Covers the part the image does not reach, which is the whole window before the first
    // PaintBackground.
    p.fillRect(rect(), QColor(0, 0, 64));
    p.drawImage(0, 0, image);
}

void frmInstavo::resizeEvent(QResizeEvent*)
{
    // Nothing is painted before ShowBackground has made the first image, and a resize to the same
    // size does no work.
    if (!image.isNull() && image.size() != size()) {
        try {
            PaintBackground();
        } catch (const std::exception&) {
            // The flags were read when the background was first shown; a damaged value
            // then was that step's error.
        }
    }
}

void frmInstavo::ShowStatusMessage(const QString& text)
{
    // An open status window is reused, so successive messages change its text without closing it.
    // It is a child of this window.
    if (!status) status = new frmMessage(this);
    status->setWindowTitle(basInstavo.SetupCaption);
    status->showText(text);
}

void frmInstavo::HideStatusMessage()
{
    delete status;
    // Lets the next ShowStatusMessage make a new window and makes a second hide harmless.
    status = nullptr;
}

}  // namespace instavo
