#pragma once
// "Report Header Title": the four title lines every printed report carries,
// kept in rptTitle of the main database. Save rewrites the table in one
// transaction, so a failed insert keeps the old titles.
#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

class frmRpttitle : public QDialog {
    Q_OBJECT
public:
    explicit frmRpttitle(QWidget* parent = nullptr);

    std::array<QLineEdit*, 4> txtRptTitle{};  // txtRptTitle1 ... txtRptTitle4
    QPushButton* cmdRptTitleSave;
    QPushButton* cmdReturn;  // index 5 of its control array

    // The texts the boxes show while rptTitle has no row: a demo company.
    static const std::array<const char*, 4> DefaultTitles;

private:
    void Form_Load();
    void cmdRptTitleSave_Click();
};
