#pragma once
// "Version Conflict": asked when a file being copied is not newer than the one on
// the computer. Yes (the default) and the close box keep the file, No copies it,
// No to All copies it and every later older file without asking again.
#include <QDialog>

class QLabel;
class QPushButton;

namespace instavo {

class frmOverwrite : public QDialog {
    Q_OBJECT
public:
    explicit frmOverwrite(QWidget* owner = nullptr);
    ~frmOverwrite() override;

    void setFileName(const QString& value);
    void setDescription(const QString& value);
    void setVersion(const QString& value);
    // 0 keep (Yes or the close box), 1 No, 2 No to All.
    unsigned char ReturnVal() const;

private:
    void refill();
    QString fileName, description, version;
    QLabel *lblTopInfo, *lblFileName, *lblDescription, *lblVersion, *lblCopy;
    QPushButton *cmdYes, *cmdNo, *cmdNoAll;
    bool noClicked = false, noAllClicked = false;
};

}  // namespace instavo
