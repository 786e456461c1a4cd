/*
 * Splits the work on program groups into two parts around the copy. The names part counts the
 * icons and has the group names settled; the main part then makes the shortcuts and, if needed,
 * the group of the remote tools. The two share iconCount and HasIconGroups, so names() has to run
 * first.
 */
#include "GroupsStep.h"

#include "ProgramGroups.h"
#include "Screen.h"
#include "UiText.h"
#include "basInstavo.h"

namespace instavo {

GroupsStep::GroupsStep() : Step("groups")
{
    InstallerState& s = basInstavo;
    namesPart.then([this] { AskProgramGroups(); });
    then([this, &s] {
        if (!s.HasIconGroups && iconCount <= 0) return;
        screen().showStatus(LoadUiText(502));
        CreateIconGroups("IconGroups");
    });
    then([] { screen().showStatus(LoadUiText(502)); });
    then([&s] {
        // One tool path is enough for the group to be made; each shortcut depends on its own path
        // being set.
        if (s.AutomationManagerPath.isEmpty() && s.ConnectionManagerPath.isEmpty()) return;
        const QString group = LoadUiText(510);
        CreateProgramGroup(group, false, true, false);
        if (!s.ConnectionManagerPath.isEmpty())
            CreateShortcut(s.ConnectionManagerPath, group, QString(), LoadUiText(512), true, "$(Programs)", false);
        if (!s.AutomationManagerPath.isEmpty())
            CreateShortcut(s.AutomationManagerPath, group, QString(), LoadUiText(511), true, "$(Programs)", false);
    });
}

void GroupsStep::AskProgramGroups()
{
    InstallerState& s = basInstavo;
    iconCount = CountIcons("IconGroups");
    const int n = CountIconGroups("IconGroups");
    for (int i = 0; i < n; ++i) {
        const QString name = ReadIconGroupName("IconGroups", i);
        if (name.compare("$(Start Menu)", Qt::CaseInsensitive) != 0
            && name.compare("$(Programs)", Qt::CaseInsensitive) != 0) {
            const bool isPrivate = IconGroupIsPrivate("IconGroups", i);
            const bool underStartMenu = IconGroupUnderStartMenu("IconGroups", i);
            const QString chosen =
                screen().groupName(name, isPrivate, underStartMenu, GroupCreator(isPrivate, underStartMenu));
            if (chosen.compare(name, Qt::CaseInsensitive) != 0) RenameIconGroup("IconGroups", i, chosen);
        }
        // Set for the two fixed menus as well, so their shortcuts are still made though no name
        // was asked.
        s.HasIconGroups = true;
    }
}

}  // namespace instavo
