#pragma once
// What the steps of the installation ask the person installing and show them. A
// step only calls these; the installer's pages answer them, put behind them by the
// runner (ShowStepsOnPages), so that no step shows a window itself.
#include <QString>
#include <functional>

namespace instavo {

// The first administrator of the installed program, as asked before the copy.
struct FirstAdministrator {
    QString loginId;
    QString password;
};

struct Screen {
    // The background: the locale's dialog font, the title font, then the window shown.
    std::function<void()> applyDialogFont;
    std::function<void()> applyTitleFont;
    std::function<void()> showBackground;
    std::function<void()> showWelcome;
    // The folder dialog: when it ends with OK, DestDir is the folder chosen.
    std::function<void()> choosePath;
    // The start of the installation, where the destination may still be changed.
    std::function<void()> confirmDestination;
    // The drives short of space: DialogResult (1: install anyway).
    std::function<int()> askInstallWithoutSpace;
    // The name of a program group, proposed as `proposed`; `create` makes the group
    // under a name accepted and tells whether it now exists.
    std::function<QString(const QString& proposed, bool isPrivate, bool underStartMenu,
                          const std::function<bool(const QString& name)>& create)>
        groupName;
    std::function<FirstAdministrator()> firstAdministrator;
    // A file to be copied is not newer than the one at `file`: 0 keep it, 1 copy,
    // 2 copy it and every later older file without asking again.
    std::function<int(const QString& file, const QString& version, const QString& description)> overwrite;
    // The network address and protocol of a remote component (see
    // frmRemoteServerDetails::GetServerDetails); false when its registration stops.
    std::function<bool(const QString& vbrPath, QString& address, QString& protocol, bool& dcom)> serverDetails;
    // The status window with one message, and its end.
    std::function<void(const QString& text)> showStatus;
    std::function<void()> hideStatus;
    // The copy's progress window with its bar at 0, and at its end the bar at 100.
    std::function<void()> showCopy;
    std::function<void()> finishCopy;
};

// The screen the steps use; empty members until the pages are put behind it.
Screen& screen();

}  // namespace instavo
