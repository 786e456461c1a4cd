#pragma once
// What every installer test starts from: a temporary staging and destination
// world (shell folders, mount points, an in-memory registry), scripted message
// boxes, a recorded end of the installation and a fresh installer state.
#include "Destination.h"
#include "EndInstall.h"
#include "PagesScreen.h"
#include "Messages.h"
#include "RegistryRoutines.h"
#include "SetupToolkit.h"
#include "TestSeams.h"
#include "UiText.h"
#include "basLogging.h"
#include "basInstavo.h"
#include "platform/disk/DiskInfo.h"
#include "platform/registry/Registry.h"
#include "platform/shell/ShellFolders.h"
#include "platform/disk/DiskTestSeams.h"
#include "platform/shell/ShellTestSeams.h"
#include "platform/registry/RegistryTestSeams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace installer_test {

struct ShownBox {
    QString prompt;
    int style;
    QString title;
};

class InstallerFixture {
public:
    QTemporaryDir tmp;
    shell::FakeFolders folders;
    disk::FakeDisks disks;
    std::unique_ptr<registry::Store> store = registry::memoryStore();
    registry::Registry reg{*store};
    QList<ShownBox> boxes;
    QList<int> answers;     // given to the boxes in turn; IDOK/IDCANCEL when empty
    QList<int> endCodes;    // every EndInstall
    bool declineQuit = false;

    InstallerFixture()
    {
        using namespace instavo;
        basInstavo = InstallerState{};
        toolkit::resetLogging();
        OpenKeyNames.clear();
        ResetSpaceTallies();
        forgetDialogFont();
        folders.windows = path("Windows/");
        folders.system = path("System/");
        folders.fonts = path("Fonts/");
        folders.programFiles = path("opt/");
        folders.temp = path("tmp/");
        for (const QString& f : {folders.windows, folders.system, folders.fonts, folders.programFiles, folders.temp})
            QDir().mkpath(f);
        basInstavo.WindowsFolder = folders.windows;
        basInstavo.SystemFolder = folders.system;
        basInstavo.FontsFolder = folders.fonts;
        basInstavo.SetupListPath = folders.windows + "SETUP.LST";
        basInstavo.SetupCaption = "Kelvane Setup";
        basInstavo.MessageTitle = "Setup Message";
        basInstavo.SourcePath = path("Windows/");
        disks.mounts = {{QDir::rootPath(), 1'000'000'000, 4096}};
        shell::setFolders(&folders);
        disk::setDisks(&disks);
        registry::setCurrent(&reg);
        setMessageBox([this](const QString& p, int style, const QString& t) {
            boxes << ShownBox{p, style, t};
            if (!answers.isEmpty()) return answers.takeFirst();
            return int((style & 7) == MB_OK ? IDOK : IDCANCEL);
        });
        setEndHandler([this](int code) {
            endCodes << code;
            return declineQuit;
        });
        // As the installer's runner puts them in place: its end, its pages.
        setInstallationEnd(EndInstallation);
        ShowStepsOnPages();
    }
    ~InstallerFixture()
    {
        instavo::setMessageBox({});
        instavo::setEndHandler({});
        instavo::setFontProbe({});
        instavo::setUserLocaleId(std::nullopt);
        instavo::toolkit::resetLogging();
        shell::setFolders(nullptr);
        disk::setDisks(nullptr);
        registry::setCurrent(nullptr);
    }

    QString path(const QString& relative) const { return tmp.path() + '/' + relative; }
    // `s` with "{dest}", "{win}", "{sys}", "{fonts}", "{pf}" standing for the
    // destination and the fixture's folders.
    QString expand(QString s) const
    {
        return s.replace("{dest}", instavo::basInstavo.DestDir).replace("{win}", folders.windows)
            .replace("{sys}", folders.system).replace("{fonts}", folders.fonts)
            .replace("{pf}", folders.programFiles);
    }

    // The desktop's menus below the temporary root: applications, merged menus and
    // their descriptions, private and common.
    void useTemporaryMenus()
    {
        folders.programsPrivate = path("home/applications/");
        folders.programsCommon = path("usr/applications/");
        folders.menusPrivate = path("config/menus/applications-merged/");
        folders.menusCommon = path("etc/menus/applications-merged/");
        folders.directoriesPrivate = path("home/desktop-directories/");
        folders.directoriesCommon = path("usr/desktop-directories/");
        QDir().mkpath(folders.programsPrivate);
    }

    void write(const QString& file, const QByteArray& content) const
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    void writeSetupList(const QByteArray& content) const { write(instavo::basInstavo.SetupListPath, content); }

    QByteArray read(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Starts the install-action log in the temporary folder.
    QString startLog()
    {
        const QString log = path("install.log");
        instavo::EnableInstallLog(log);
        return log;
    }
    QList<instavo::toolkit::LogEntry> logEntries(const QString& log) const
    {
        using namespace instavo;
        return toolkit::ReadLog(log, {LoadUiText(2002), LoadUiText(2003)}, LoadUiText(2004));
    }

    // Runs `step` and gives the end code it ended the installation with, or 0.
    template <typename F>
    int endsWith(F step)
    {
        try {
            step();
        } catch (const instavo::InstallEnded& e) {
            return e.code;
        }
        return 0;
    }
};

// With KELVANE_SCREENSHOT_DIR set, the dialog is written there as
// installer-<name>.png for review.
inline void SaveScreenshot(QWidget* dialog)
{
    const QString folder = qEnvironmentVariable("KELVANE_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    dialog->grab().save(folder + "/installer-" + dialog->objectName() + ".png");
}

}  // namespace installer_test
