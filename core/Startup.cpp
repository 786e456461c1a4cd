#include "Startup.h"

#include "Connections.h"
#include "Globals.h"
#include "KeyFile.h"
#include "PrintHistory.h"
#include "SchemaUpgrade.h"
#include "Values.h"
#include "WindowRegistry.h"
#include "platform/disk/FileModes.h"
#include "platform/disk/PlantedFiles.h"
#include "platform/disk/Secrets.h"
#include "platform/ini/IniFile.h"
#include "platform/printers/Printers.h"
#include "platform/ui/Ui.h"

#include <QFileInfo>

void ReadServerPath()
{
    const ini::ProfileString r =
        ini::GetPrivateProfileString("CONFIG", "SERVER_PATH", "-", 1024, ui::programFile(IniFileName));
    DatabaseFolder = r.value.trimmed().left(r.copied);
}

void LoadPrinterKind()
{
    db::Recordset rs = MainConnection->query("select * from tbl_setting");
    UseTecPrinter = rs.eof() ? true : values::FieldBool(rs.value("TecPrinter"));
}

bool Main()
{
    // A core dump would hold what the program read: the database key among it.
    secrets::turnOffCoreDumps();
    // What the program creates (spool file, settings, result databases) is not
    // for the other users of the computer, and neither are the databases.
    filemodes::restrictNewFiles();
    try {
        // A settings file this account may not read would read as none: the
        // database folder and the key would then be looked for where they are not.
        if (const QString unreadable = filemodes::readRefusal("settings file", ui::programFile(IniFileName));
            !unreadable.isEmpty())
            throw db::Error(unreadable);
        ReadServerPath();
        // The folder too: others who may list it see who works when, and its journals.
        // Only a folder that holds the database is the program's to change: with no
        // folder set (no settings file, or no SERVER_PATH in it) the name falls in
        // the working folder, which may be anyone's (/tmp, a home).
        const QString mainDatabase = DatabaseFolder + "zorvic2000.mdb";
        QStringList folders;
        if (QFileInfo(mainDatabase).isFile()) folders << QFileInfo(mainDatabase).absolutePath();
        const filemodes::Tightened rights =
            filemodes::tightenAll(folders, {mainDatabase, DatabaseFolder + "company.mdb"});
        // A link or a pipe under a database's name is not opened at all: the start
        // ends here, naming it, as the database's own open would.
        if (!rights.refused.isEmpty()) throw db::Error(rights.refused);
        if (!rights.tooOpen.isEmpty()) ui::MsgBox(rights.tooOpen, ui::Buttons::Ok, ui::Icon::Warning);
        {
            // The password is only held while the connection is made, and wiped then.
            const secrets::Wiped key(keyfile::read(KeyFilePath()));
            MainConnection = db::Connection::open(DatabaseFolder + "zorvic2000.mdb", key.get());
        }
        UpgradeMainDatabase(*MainConnection);
        // Runs this workstation left in doubt are recorded before anything prints.
        ResolveRunsInDoubt();
        // A label job that this workstation's program created and could not send
        // before it ended would stay held in the spooler, empty, for good.
        printers::CancelUnsentJobs();
        CompanyConnection = db::Connection::open(DatabaseFolder + "company.mdb");
        windows::show("frmLicense");
        return true;
    } catch (const std::exception& e) {
        MainConnection.reset();
        CompanyConnection.reset();
        // The database's own words first, then the program's text on a line of its own.
        const QString cause = QString::fromStdString(e.what()).trimmed();
        ui::MsgBox(cause.isEmpty() ? QString(StartupFailureText) : cause + "\n" + StartupFailureText);
        return false;
    }
}
