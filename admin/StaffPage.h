#pragma once
// The staff accounts page: one STAFF row at a time, stepped through, added,
// changed and deleted. Passwords are kept only as salted hashes; a Superior works
// on the accounts that are not of type Admin.
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class frmMaintence;

class StaffPage : public QWidget {
    Q_OBJECT
public:
    explicit StaffPage(frmMaintence* window);

    // Opening steps of the administration window.
    void fillUserTypes();
    void chooseQuery();
    void openList();

    enum class EditMode { None, AddNew, Modify };
    EditMode editMode() const { return mode; }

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
    void update();
    void remove();
    // The refusals that keep the installation usable; true when the save may go on.
    bool passesRules();

    frmMaintence* window;
    QString listSql;
    bool adminsHidden = false;
    QStringList fields;
    QList<QVariantList> rows;
    int position = -1;
    EditMode mode = EditMode::None;
    QString rememberedKey;
};
