#pragma once
// The choice of the destination folder: a typed path, the folders of the chosen
// mount point (the "drives" of this desktop) and the mount points themselves.
#include "DialogLayout.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace instavo {

class frmInstavo;

class frmPath : public InstallerDialog {
public:
    // `background` receives the chosen folder in its Tag.
    explicit frmPath(frmInstavo* background);
    QLabel* lblPrompt;
    QLabel* lblPath;
    QLineEdit* txtPath;
    QLabel* lblDirs;
    QListWidget* dirDirs;  // the folder shown, its parents above it, its subfolders below
    QLabel* lblDrives;
    QComboBox* drvDrives;  // mount points
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    bool SyncEnabled = false;
    QString LastGoodDrive;

    // The folder dirDirs shows; false (and nothing changes) when it is not a folder.
    bool setFolder(const QString& folder);
    QString folder() const { return shownFolder; }
    // Chooses the mount point in the drive list, adding it when it is not listed.
    void setDrive(const QString& root);

    void dirDirs_Change();
    void drvDrives_Change();
    void cmdOK_Click();

protected:
    void closedByUser() override;

private:
    void cmdCancel_Click();
    frmInstavo* background;
    QString shownFolder;
};

// Shows the folder dialog over the background; when it ends with OK, DestDir is the
// folder chosen.
void ShowPathDialog();

}  // namespace instavo
