#pragma once
// The start of the installation: the command line, the background window with its
// status window and progress bar, the disk-space gate and the step runner that
// turns an error in a step into Retry or Cancel.
#include <QDialog>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <stdexcept>

class QLabel;

namespace instavo {

// An error in a step of the installation that the step itself does not handle.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- command line ----------------------------------------------------------------
// Reads the installer's arguments (without the program's name): an optional "/s"
// or "-s" of its own followed by the silent log, then the source folder, the
// temporary uninstall log and the removal program, and nothing after them. Each
// argument is one path, so a path may hold "/" and blanks. A bad line shows text
// 452 (451, 453 for a missing log or removal program) and ends with code 5.
void ParseCommandLine(const QStringList& arguments);
// The silent switch ("/s" or "-s", in either case), which counts as the first argument only.
bool IsSilentSwitch(const QString& argument);

// True when a probe file can be made in the folder; the probe is removed again.
bool FolderIsWritable(const QString& folder);

// ---- disk space --------------------------------------------------------------------
int CountSpaceDrives();
// False when a drive is short of space and the user does not install anyway.
bool CheckDiskSpace();
bool AskInstallWithoutSpace();
// The dialog that shows the drives short of space; gives DialogResult (1: install
// anyway). Tests set their own; without one it is frmDskSpace.
using DiskSpaceDialog = std::function<int()>;
DiskSpaceDialog setDiskSpaceDialog(DiskSpaceDialog d);

// ---- steps -----------------------------------------------------------------------
// Runs one operation of the installation. An error it raises is shown with text 507,
// Retry and Cancel: Retry runs the operation again; Cancel ends with code 4 and,
// when the user declines to quit, the operation runs again as well. Silent mode
// answers Cancel.
void RunStep(const std::function<void()>& operation);

// ---- progress bar ------------------------------------------------------------------
// A picture box: what is drawn on it stays.
class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr);
    QImage& surface();
    const QString& shownText() const { return text; }
    void setShownText(const QString& t) { text = t; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage image;
    QString text;
};

// Draws `fraction` (0 to 1) as a bar with the per-cent figure; unless `exactEnds`,
// a running copy shows neither 0 nor 100.
void UpdateProgressBar(PictureBox* box, double fraction, bool exactEnds);

// ---- windows -----------------------------------------------------------------------
// The status window: an icon and one message.
class frmMessage : public QDialog {
public:
    explicit frmMessage(QWidget* parent = nullptr);
    QLabel* lblMsg;
    QLabel* imgMsg;
    void showText(const QString& text);
};

class frmCopy;

// Shows the folder dialog; when it ends with OK, DestDir is the folder chosen.
void ShowPathDialog();

// The background of the installation: a borderless maximised window with a colour
// fade and the shadowed setup caption.
class frmInstavo : public QWidget {
public:
    frmInstavo();
    ~frmInstavo() override;
    QLabel* lblModify;
    QLabel* lblDDE;
    QString Tag;  // the folder chosen in frmPath

    // The whole installation, from the command line (`arguments` without the
    // program's name) to the final report. It ends by throwing InstallEnded, whose
    // exit code is the program's.
    void Form_Load(const QStringList& arguments);

    // The start of the installation up to the background: the window's fonts, the
    // message title, the folders, the command line (`arguments` without the program's
    // name), silent mode and the settings of the setup list. Each operation runs as a
    // step (RunStep); a bad command line or setup list ends with code 5.
    void ReadStartUp(const QStringList& arguments);
    void LoadMessageTitle();
    void ShowBackground();
    void PaintBackground();
    void ShowWelcome();
    void ConfirmDestination();
    void ShowStatusMessage(const QString& text);
    void HideStatusMessage();
    void ShowCopyDialog();
    void HideCopyDialog();
    frmMessage* statusWindow() const { return status; }
    frmCopy* copyDialog() const { return copy; }
    const QImage& surface() const { return image; }
    // The title font: the face of lblModify, 24 points, bold and italic.
    QFont titleFont() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void AskProgramGroups();
    QImage image;
    frmMessage* status = nullptr;
    frmCopy* copy = nullptr;
    int iconCount = 0;
};

// The background window of the installation under way (null before one is made).
frmInstavo* BackgroundWindow();

// The colour flags of the background ("Color" of section "Setup"; 4 when empty).
// A value that is not a whole number is a SetupError.
int BackgroundColourFlags();

}  // namespace instavo
