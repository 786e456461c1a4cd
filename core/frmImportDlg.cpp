#include "frmImportDlg.h"

#include "TextFiles.h"
#include "TwipsLayout.h"
#include "WindowRegistry.h"
#include "platform/ui/Ui.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

QFont boldFont(double points)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}
}  // namespace

frmImportDlg::frmImportDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmImportDlg");
    setWindowTitle("Import Label Data File");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The designed size as the area below the caption bar: the buttons reach down to
    // 1455 twips, below a client area that lost the caption's height.
    setFixedSize(layout::px(6165), layout::px(1605));
    setFont(boldFont(8.25));

    lblFilePath = new QLabel("Import File Name:", this);
    lblFilePath->setObjectName("lblFilePath");
    lblFilePath->setGeometry(layout::px(180), layout::px(120), layout::px(2175), layout::px(255));
    txtImportFileName = new QLineEdit(this);
    txtImportFileName->setObjectName("txtImportFileName");
    txtImportFileName->setGeometry(layout::px(120), layout::px(420), layout::px(5295), layout::px(315));
    cmdCmddlg = new QPushButton("&...", this);
    cmdCmddlg->setObjectName("cmdCmddlg");
    cmdCmddlg->setGeometry(layout::px(5520), layout::px(360), layout::px(435), layout::px(375));
    lblImpStatus = new QLabel("Waiting", this);
    lblImpStatus->setObjectName("lblImpStatus");
    lblImpStatus->setGeometry(layout::px(120), layout::px(960), layout::px(1695), layout::px(435));
    lblImpStatus->setFont(boldFont(13.5));
    lblImpStatus->setStyleSheet("color: rgb(255, 0, 0);");
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setGeometry(layout::px(2100), layout::px(960), layout::px(1875), layout::px(495));
    cmdImport = new QPushButton("&Import", this);
    cmdImport->setObjectName("cmdImport");
    cmdImport->setGeometry(layout::px(4200), layout::px(960), layout::px(1875), layout::px(495));
    for (QPushButton* b : {cmdCmddlg, cmdCancel, cmdImport}) b->setAutoDefault(false);

    connect(cmdCmddlg, &QPushButton::clicked, this, &frmImportDlg::browse);
    connect(cmdImport, &QPushButton::clicked, this, [this] {
        Imp_Filename = txtImportFileName->text();
        hide();
        done(QDialog::Accepted);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Imp_Filename = QString("");
        hide();
        done(QDialog::Rejected);
    });
}

QString frmImportDlg::RememberedFolderFile() { return ui::programFile(QStringLiteral("Excel/path.txt")); }

void frmImportDlg::browse()
{
    const QString folder = ReadWholeFile(RememberedFolderFile());
    ui::FileRequest request;
    request.parent = this;
    request.folder = folder.isEmpty() ? ui::programFolder() + QStringLiteral("Excel/") : folder;
    request.filter = QStringLiteral("(*.xls) (*.xls)");
    const QString chosen = ui::chooseOpenFile(request);
    if (!chosen.trimmed().isEmpty()) dialogFileName = chosen;
    const QString name = dialogFileName.trimmed();
    if (name.isEmpty()) return;
    txtImportFileName->setText(name);
    WriteTextFile(RememberedFolderFile(), ExtractFolder(name));  // a folder not remembered is no failure
}

void frmImportDlg::showEvent(QShowEvent* e)
{
    if (!placed) {
        placed = true;
        if (QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(e);
    // The chooser takes the keyboard at every opening, also where no window manager
    // hands it over, and the path box has it with the last choice selected: what the
    // clerk types goes into the box and replaces the workbook of the run before, so
    // Import never runs that one by a path typed elsewhere or only half replaced.
    txtImportFileName->setFocus(Qt::ActiveWindowFocusReason);
    txtImportFileName->selectAll();
    raise();
    activateWindow();
}

QString frmImportDlg::Choose()
{
    auto* dlg = windows::get<frmImportDlg>(QStringLiteral("frmImportDlg"));
    if (!dlg) return QString("");
    // Closing the window through its frame counts as Cancel.
    dlg->Imp_Filename = QString("");
    ui::runModal(dlg);
    return dlg->Imp_Filename;
}
