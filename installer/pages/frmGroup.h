#pragma once
// The question for the name of a program group; a name accepted is handed to the
// asking step, which creates the group under it.
#include "EndInstall.h"

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace instavo {

class frmGroup : public QDialog {
    Q_OBJECT
public:
    frmGroup();
    // Returns the name under which the group's folder now exists: `create` made it
    // (false: it could not, and the question stays).
    QString GroupName(QWidget* caller, const QString& proposed, bool isPrivate, bool underStartMenu,
                      const std::function<bool(const QString& name)>& create);

    QLabel* lblMain;
    QLabel* lblGroup;
    QLineEdit* txtGroup;
    QLabel* lblGroups;
    QListWidget* lstGroups;
    QFrame* Frame1;
    QPushButton* cmdContinue;
    QPushButton* cmdCancel;

    QString DefaultGroupName;
    bool GroupIsPrivate = false;
    bool GroupUnderStartMenu = false;
    QString ChosenGroupName;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool AcceptGroupName();
    void load();
    void FillGroupList();
    void cmdContinue_Click();
    std::function<bool(const QString&)> createGroup;
    DialogEnd end;
};

}  // namespace instavo
