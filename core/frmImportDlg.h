#pragma once
// The spreadsheet file chooser: names the workbook a sheet import reads. It only
// names a file (it neither opens nor checks it) and remembers the folder of the
// last workbook chosen in Excel/path.txt in the program folder. One instance for
// the run: hidden, never unloaded, so the next opening shows the last choice.
//
// A caller:   const QString file = frmImportDlg::Choose();
//             if (!file.isEmpty()) ...import the workbook...
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmImportDlg : public QDialog {
    Q_OBJECT
public:
    explicit frmImportDlg(QWidget* parent = nullptr);

    // "" until the first Import; after Import the text of txtImportFileName, after
    // Cancel "".
    QString Imp_Filename;

    QLabel* lblFilePath;
    QLineEdit* txtImportFileName;
    QPushButton* cmdCmddlg;
    QLabel* lblImpStatus;
    QPushButton* cmdCancel;
    QPushButton* cmdImport;

    // Shows the program's chooser modally (loading it the first time) and returns
    // its Imp_Filename.
    static QString Choose();
    // The file that remembers the last folder.
    static QString RememberedFolderFile();

private:
    void browse();
    QString dialogFileName;  // the file dialog keeps its last name, also when cancelled
    bool placed = false;

protected:
    void showEvent(QShowEvent* e) override;
};
