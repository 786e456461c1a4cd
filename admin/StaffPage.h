#pragma once
// The staff accounts page: one STAFF row at a time, stepped through, added,
// changed and deleted. Passwords are kept only as salted hashes; a Superior works
// on the accounts that are not of type Admin.
#include "MaintenancePage.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class QComboBox;
class QLineEdit;
class QPushButton;

class StaffPage : public MaintenancePage {
    Q_OBJECT
public:
    explicit StaffPage(QWidget* parent = nullptr);

    // Opening steps of the administration window: the user types and the staff
    // query the signed-in user may see, then the staff list.
    void prepare() override;
    void read() override;
    // Update: adds or modifies the account of the boxes.
    bool save() override;

    enum class EditMode { None, AddNew, Modify };

    QLineEdit* txtStaffID;
    QLineEdit* txtStaffName;
    QLineEdit* txtLoginID;
    QComboBox* cboSuper;
    QLineEdit* txtPassWord;
    QPushButton *cmdFirst, *cmdPrevious, *cmdNext, *cmdLast, *cmdReport;
    QPushButton *cmdAddNew, *cmdModify, *cmdDelete, *cmdUpdate, *cmdCancel, *cmdReturn;

private:
    void ShowStaffRecord();
    void LockStaffFields();
    void UnlockStaffFields();
    void readList();
    void browsing(bool on);
    bool superLocked = false;  // browsing: the user type shows, takes the focus, and cannot change
    void move(int to);
    void addNew();
    void modify();
    void cancel();
    void remove();
    // The refusals that keep the installation usable; true when the save may go on.
    bool passesRules();

    QString listSql;
    bool adminsHidden = false;
    QStringList fields;
    QList<QVariantList> rows;
    int position = -1;
    EditMode mode = EditMode::None;
    QString rememberedKey;
};
