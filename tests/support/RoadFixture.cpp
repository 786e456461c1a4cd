/*
 * Prepares an installation for printer-language jobs and stands in for the clerk. The constructor
 * fills the device map, writes it into Zorvic.ini and installs a modal runner that answers the
 * dialogs. Later device changes go into the same map, from which the ini file is written anew.
 * What a job sent is read back from a pipe printer or a plain file.
 */
#include "RoadFixture.h"
#include "PipePrinter.h"
#include "platform/ui/UiTestSeams.h"

#include "core/FrmMsgbox.h"
#include "core/frmSelLpt.h"
#include "platform/spool/Spool.h"
#include "platform/spool/SpoolTestSeams.h"
#include "platform/ui/Ui.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

void register_core();

RoadFixture::RoadFixture()
{
    // Static, so that the core windows are registered once a process, however many fixtures its
    // tests build.
    static bool registered = false;
    if (!registered) {
        register_core();
        registered = true;
    }
    devices = {{"StatusWaitMs", "150"}, {"DrainMarginMs", "300"}, {"HandOffWaitMs", "5000"}};
    writeIni();
    pickPort = [](frmSelLpt* d) { d->cmdCancel->click(); };
    ui::setModalRunner([this](QDialog* d) {
        if (auto* box = qobject_cast<FrmMsgbox*>(d)) {
            notices << box->LblMsgbox->text();
            return int(QDialog::Accepted);
        }
        if (auto* picker = qobject_cast<frmSelLpt*>(d)) {
            ++pickerShown;
            // show() does not block, so pickPort must close the picker before it returns: the
            // result is read right after.
            picker->show();
            pickPort(picker);
            return picker->result();
        }
        // qFail() records the failure but does not stop the program, so the dialog still needs a
        // result.
        QTest::qFail("unexpected dialog", __FILE__, __LINE__);
        return int(QDialog::Rejected);
    });
}

RoadFixture::~RoadFixture()
{
    // Hand-offs still running belong to this installation's files.
    for (int i = 0; i < 500 && spool::runningTransfers() > 0; ++i) QTest::qWait(2);
    ui::setModalRunner({});
}

std::function<void(frmSelLpt*)> RoadFixture::choose(int n)
{
    return [n](frmSelLpt* d) {
        d->findChild<QRadioButton*>(QString("Optlpt%1").arg(n))->click();
        d->cmdOK->click();
    };
}

void RoadFixture::writeIni()
{
    // This truncates the file, so the section appended below stands in it once, however often a
    // device changes.
    installation.writeIni(installation.databaseFolder());
    QFile f(installation.programFolder() + "Zorvic.ini");
    f.open(QIODevice::Append);
    f.write("[DEVICES]\r\n");
    for (auto it = devices.begin(); it != devices.end(); ++it)
        f.write((it.key() + "=" + it.value() + "\r\n").toLocal8Bit());
}

void RoadFixture::device(const QString& key, const QString& value)
{
    devices[key] = value;
    writeIni();
}

void RoadFixture::setTec(const QString& output, const QString& printer, bool checkCom, const QString& baud)
{
    installation.exec("UPDATE TEC SET OUTPUT = ?, PRINTER = ?, CheckCom = ?, BAUD = ?",
                      {output, printer, checkCom ? 1 : 0, baud});
}

void RoadFixture::setTecColumn(const QString& column, const QVariant& value)
{
    installation.exec(QString("UPDATE TEC SET %1 = ?").arg(column), {value});
}

void RoadFixture::setAskPort(bool on)
{
    // An UPDATE of an empty table changes no row, so a row must exist before the setting is
    // written.
    if (installation.scalar("SELECT COUNT(*) FROM tbl_Setting").toInt() == 0)
        installation.exec("INSERT INTO tbl_Setting DEFAULT VALUES");
    installation.exec("UPDATE tbl_Setting SET SetatPrinting = ?", {on ? 1 : 0});
}

QString RoadFixture::lptFile(int n)
{
    // Ports count from 1 and the pipes from 0: LPT1 goes to lp0.
    const QString path = installation.path(QString("lp%1").arg(n - 1));
    // Destroys an earlier printer of this path before the new one is built; the assignment alone
    // would build first and destroy after.
    printers.erase(path);
    printers[path] = std::make_unique<PipePrinter>(path);
    device(QString("LPT%1").arg(n), path);
    return path;
}

QByteArray RoadFixture::fileBytes(const QString& path) const
{
    if (const auto p = printers.find(path); p != printers.end()) return p->second->received();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray RoadFixture::spool() const { return fileBytes(installation.programFolder() + "temp.tmp"); }

bool RoadFixture::spoolHeldOpen() const
{
    // The links in /proc/self/fd give resolved paths, hence the canonical form; it is empty when
    // there is no spool file.
    const QString spool = QFileInfo(installation.programFolder() + "temp.tmp").canonicalFilePath();
    if (spool.isEmpty()) return false;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == spool) return true;
    return false;
}

void RoadFixture::setTemplate(const QString& column, const QString& text)
{
    installation.exec(QString("UPDATE TBLLBLFORMAT SET %1 = ?").arg(column), {text});
}
