// Registering the installed components: libraries through their entry point, programs
// that register themselves, type libraries, registry scripts, remote components and
// the data-access link keys.
#include "InstallerFixture.h"
#include "Recorder.h"
#include "platform/ui/UiTestSeams.h"

#include "ComponentRegistration.h"
#include "SetupList.h"
#include "frmRemoteServerDetails.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace instavo;
using installer_test::InstallerFixture;
using installer_test::Recorder;

namespace {

// Sets just the two fields that every kind of registration needs. The remote tests fill in
// address, protocol or authentication level on the result themselves.
RegistrationEntry entry(const QString& file, const QString& with)
{
    RegistrationEntry e;
    e.FilePath = file;
    e.RegisterWith = with;
    return e;
}

// The log's entries as short texts: "ACTION key data", "ERROR text" and so on.
QStringList shortLog(const InstallerFixture& f, const QString& log)
{
    QStringList out;
    for (const auto& e : f.logEntries(log)) {
        switch (e.kind) {
        case toolkit::LogEntry::Action: out << "ACTION " + e.key + ' ' + e.data; break;
        case toolkit::LogEntry::Commit: out << "COMMIT " + e.key; break;
        case toolkit::LogEntry::Abort: out << "ABORT " + e.key; break;
        // Headings are cut to the first line, so the comparisons below do not depend on the
        // further lines of a message.
        case toolkit::LogEntry::Heading: out << e.key + ' ' + e.text.section('\n', 0, 0); break;
        // Catches notes inside an action as well as those outside, so both appear as NOTE.
        default: out << "NOTE " + e.text; break;
        }
    }
    return out;
}

}  // namespace

class tst_registration : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row. RegistrationList is shared by the whole
    // program, so without this a test that stops halfway would pass its entries on to the next
    // one.
    void init() { RegistrationList.clear(); }

    void librariesByTheirEntryPoint()
    {
        InstallerFixture f;
        const QString log = f.startLog();
        const QString missing = f.path("none.so");
        // The three spellings of the macro show that its case does not matter. Each of the last
        // three entries fails at a different step: the entry point reports failure, the entry
        // point is absent, the library cannot be loaded.
        RegistrationList = {entry(SELFREG_OK, "$(DLLSelfRegister)"), entry(SELFREG_FAIL, "$(DLLSELFREGISTER)"),
                            entry(SELFREG_NONE, "$(dllselfregister)"), entry(missing, "$(DLLSELFREGISTER)")};
        // The failing one is tried again once, then every failure is ignored.
        f.answers = {IDRETRY, IDIGNORE, IDIGNORE, IDIGNORE};
        RegisterComponents();
        QVERIFY(RegistrationList.isEmpty());
        // Two boxes for the file that was retried and one each for the next two failures. The
        // successful library asks nothing.
        QCOMPARE(f.boxes.size(), 4);
        QCOMPARE(f.boxes[0].prompt, QString("An error occurred while registering the file '%1'").arg(SELFREG_FAIL));
        QCOMPARE(f.boxes[0].style, MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION);
        QCOMPARE(f.boxes[0].title, QString("Kelvane Setup"));
        const QString fail = QString("DllRegisterServer() in the file '%1' returned failure").arg(SELFREG_FAIL);
        const QString asked = QString("An error occurred while registering the file '%1'").arg(SELFREG_FAIL);
        // Each failed attempt logs two errors, first the cause and then the question put to the
        // user. Retry stays inside the open action, so there is no second ACTION line; Ignore
        // closes it with ABORT and goes on with the next entry.
        QCOMPARE(shortLog(f, log),
                 QStringList({
                     QString("ACTION DllSelfRegister \"%1\"").arg(SELFREG_OK), "COMMIT DllSelfRegister",
                     QString("ACTION DllSelfRegister \"%1\"").arg(SELFREG_FAIL),
                     "ERROR: " + fail, "ERROR: " + asked,  // Retry: the same action
                     "ERROR: " + fail, "ERROR: " + asked, "ABORT DllSelfRegister",
                     QString("ACTION DllSelfRegister \"%1\"").arg(SELFREG_NONE),
                     QString("ERROR: No entrypoint for DllRegisterServer() was found in '%1'").arg(SELFREG_NONE),
                     QString("ERROR: An error occurred while registering the file '%1'").arg(SELFREG_NONE),
                     "ABORT DllSelfRegister",
                     QString("ACTION DllSelfRegister \"%1\"").arg(missing),
                     QString("ERROR: LoadLibrary() failed while registering file '%1'").arg(missing),
                     QString("ERROR: An error occurred while registering the file '%1'").arg(missing),
                     "ABORT DllSelfRegister",
                 }));
        QVERIFY(!WithinLoggedAction());
    }

    void abortQuitsAfterTheError()
    {
        InstallerFixture f;
        f.startLog();
        RegistrationList = {entry(SELFREG_FAIL, "$(DLLSELFREGISTER)")};
        // Declining to quit asks again; silent mode answers Abort.
        f.declineQuit = true;
        // Abort calls the end handler, which declines, so the same file's question comes up again
        // and Ignore ends it. That makes two boxes but a single end code.
        f.answers = {IDABORT, IDIGNORE};
        RegisterComponents();
        QCOMPARE(f.endCodes, QList<int>({EndQuitAfterError}));
        QCOMPARE(f.boxes.size(), 2);
        f.declineQuit = false;
        // No answers are queued for this part: silent mode picks Abort without a box. As
        // declineQuit is now off, the installation really ends.
        basInstavo.SilentInstall = true;
        RegistrationList = {entry(SELFREG_FAIL, "$(DLLSELFREGISTER)")};
        QCOMPARE(f.endsWith([] { RegisterComponents(); }), EndQuitAfterError);
    }

    void programsTypeLibrariesAndScripts()
    {
        InstallerFixture f;
        const QString log = f.startLog();
        // The recorder's program takes the place of an installed program and notes the arguments
        // of each start, so the test can tell which entries were run and how.
        Recorder recorder(f.path("calls.txt"));
        const QString exe = f.path("opt/reg tool.EXE");
        // A blank in the name and an upper-case extension: the path must reach the program start
        // in one piece, and EXE must be recognised in either case.
        QVERIFY(QFile::copy(recorder.program(), exe));
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
        const QString ocx = f.path("opt/grid.ocx");
        // Asks for program registration but has no program's extension. It is not started and gets
        // no log entry, as the recorder and the log below show.
        f.write(ocx, "x");
        const QString tlb = f.path("opt/kelvane.tlb");
        f.write(tlb, "x");
        const QString script = f.path("tmp/kelvane.reg");
        f.write(script, "REGEDIT4\n");
        QStringList merged;
        // Replaces the merging step for the whole program, so it must be taken back after the run.
        // Otherwise later tests would call a lambda whose `merged` list no longer exists.
        setRegistryScriptMerger([&](const QString& p) { merged << p; });
        const QString other = f.path("tmp/extra.script");
        f.write(other, "REGEDIT4\n");
        const QString kept = f.path("tmp/kept.reg");  // merged with another file's line: stays
        f.write(kept, "REGEDIT4\n");
        // The last three entries name a script instead of a macro. kelvane.reg belongs to the
        // installed file of the same name and is deleted; extra.script is handed to the merger;
        // kept.reg, named by another.dat, is neither merged nor deleted.
        RegistrationList = {entry(exe, "$(ExeSelfRegister)"), entry(ocx, "$(EXESELFREGISTER)"),
                            entry(tlb, "$(TLBRegister)"), entry(f.path("opt/kelvane.reg"), script),
                            entry(f.path("opt/other.dat"), other),
                            entry(f.path("opt/another.dat"), kept)};
        RegisterComponents();
        setRegistryScriptMerger({});
        QCOMPARE(recorder.calls(), QList<QStringList>({{"/REGSERVER"}}));
        QCOMPARE(shortLog(f, log), QStringList({"ACTION ExeSelfRegister \"" + exe + '"', "COMMIT ExeSelfRegister",
                                                "ACTION TLBRegister \"" + tlb + '"', "COMMIT TLBRegister"}));
        // The script of its own line is deleted, not merged again; another one is merged.
        QVERIFY(!QFile::exists(script));
        QVERIFY(QFile::exists(kept));
        QCOMPARE(merged, QStringList({other}));
        HKEY k = 0;
        QString value;
        // The type library is registered under its file name, with the full path as the key's
        // unnamed default value. The empty value name in the read below fetches that default.
        QVERIFY(OpenRegistryKey(registry::HKEY_CLASSES_ROOT, "TypeLib\\kelvane.tlb", &k));
        QVERIFY(ReadRegistryText(k, QString(), &value));
        QCOMPARE(value, tlb);
        QVERIFY(f.boxes.isEmpty());

        // A script that is not there ends the installation.
        RegistrationList = {entry(f.path("opt/x.dat"), f.path("tmp/gone.reg.txt"))};
        // A script that has to be merged must exist. Its absence is fatal and offers no choice to
        // retry or ignore, unlike a library that fails to register.
        QCOMPARE(f.endsWith([] { RegisterComponents(); }), EndFailure);
        QCOMPARE(f.boxes.last().prompt,
                 "The file '" + f.path("tmp/gone.reg.txt") + "' could not be registered because it was not found.");
    }

    void quoteIfNeeded()
    {
        QCOMPARE(QuoteIfNeeded("/opt/a"), QString("/opt/a"));
        QCOMPARE(QuoteIfNeeded("/opt/a b"), QString("\"/opt/a b\""));
        // A comma calls for quotes just as a blank does.
        QCOMPARE(QuoteIfNeeded("/opt/a,b"), QString("\"/opt/a,b\""));
    }

    void remoteCommand_data()
    {
        QTest::addColumn<QString>("vbr");
        QTest::addColumn<bool>("dcom");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QStringList>("arguments");
        // Without DCOM the protocol and the authentication level are passed with /p and /a. The
        // type library's name is the component's with its extension exchanged: srv.VBR gives
        // srv.TLB.
        QTest::newRow("protocol") << "/o/srv.VBR" << false << false
                                  << QStringList{"/s", "host", "/p", "ncacn_ip_tcp", "/a", "2", "/nologo", "/t",
                                                 "/o/srv.TLB", "/o/srv.VBR"};
        // DCOM needs neither protocol nor level, so /p and /a vanish although the call still
        // supplies both; /d comes after the type library instead. The extension is matched in
        // either case.
        QTest::newRow("dcom, lower case") << "/o/srv.vbr" << true << false
                                          << QStringList{"/s", "host", "/nologo", "/t", "/o/srv.TLB", "/d",
                                                         "/o/srv.vbr"};
        // When the extension is not VBR, TLB is added to the whole name without a dot, so srv.dat
        // gives srv.datTLB. Silent mode adds /q just before the component file.
        QTest::newRow("silent, other extension")
            << "/o/srv.dat" << false << true
            << QStringList{"/s", "host", "/p", "ncacn_ip_tcp", "/a", "2", "/nologo", "/t", "/o/srv.datTLB", "/q",
                           "/o/srv.dat"};
    }
    void remoteCommand()
    {
        QFETCH(QString, vbr);
        QFETCH(bool, dcom);
        QFETCH(bool, silent);
        QFETCH(QStringList, arguments);
        InstallerFixture f;
        basInstavo.SilentInstall = silent;
        QCOMPARE(RemoteRegistrationArguments(vbr, "host", "ncacn_ip_tcp", 2, dcom), arguments);
    }

    // A remote line without address and protocol asks; the list shows only the usable
    // protocols and the registrar gets what was chosen.
    void remoteComponentAsks()
    {
        InstallerFixture f;
        const QString log = f.startLog();
        // Two protocols are offered, but ncacn_np is not usable here. It must be left out of the
        // dialog's list and turn up as a note in the log.
        f.writeSetupList("[Setup]\nTitle=Kelvane\nProtocol1=ncacn_np,Named Pipes\nProtocol2=ncacn_ip_tcp,TCP/IP\n");
        const QString vbr = f.path("opt/Rates.VBR");
        // The AppDescription line supplies the server name that the dialog shows.
        f.write(vbr, "VB5SERVERINFO\nAppDescription=Rate server\n");
        Recorder recorder(f.path("clireg.txt"));
        // The variable names the registrar program to start. It is visible to the whole process,
        // so it is removed again after the run.
        qputenv("INSTAVO_CLIREG32", recorder.program().toUtf8());
        RegistrationEntry e = entry(vbr, "$(REMOTE)");
        // Not asked for in the dialog: the level goes from the entry straight to the /a argument.
        e.AuthLevel = 4;
        RegistrationList = {e};
        QStringList seen;
        // Stands in for running the dialog modally, as nobody is there to press its buttons. The
        // previous runner is returned and must be put back, since this lambda refers to local
        // variables.
        const auto old = ui::setModalRunner([&](QDialog* d) {
            auto* address = d->findChild<QLineEdit*>("txtNetworkAddress");
            auto* protocols = d->findChild<QComboBox*>("cboNetworkProtocol");
            auto* ok = d->findChild<QPushButton*>("cmdOK");
            seen << d->windowTitle() << d->findChild<QLabel*>("lblServerName")->text();
            for (int i = 0; i < protocols->count(); ++i) seen << protocols->itemText(i);
            address->setText("rates.example");
            // The address alone is not enough: OK stays disabled until a protocol is chosen as
            // well. The protocol therefore has to be set before the click, because clicking a
            // disabled button does nothing.
            seen << (ok->isEnabled() ? "enabled" : "disabled");
            protocols->setCurrentIndex(0);
            ok->click();
            return 0;
        });
        RegisterComponents();
        ui::setModalRunner(old);
        qunsetenv("INSTAVO_CLIREG32");
        QCOMPARE(seen, QStringList({"Remote ActiveX Component Configuration", "Rate server", "TCP/IP", "disabled"}));
        // The registrar gets the address typed in the dialog and the protocol's technical name
        // ncacn_ip_tcp, not the friendly TCP/IP that was picked from the list.
        QCOMPARE(recorder.calls(), QList<QStringList>({{"/s", "rates.example", "/p", "ncacn_ip_tcp", "/a", "4",
                                                        "/nologo", "/t", f.path("opt/Rates.TLB"), vbr}}));
        const QStringList l = shortLog(f, log);
        QCOMPARE(l.first(), "ACTION RemoteRegister \"" + vbr + '"');
        QVERIFY(l.contains("NOTE The protocol sequence ncacn_np (Named Pipes) is not supported or available on this "
                           "machine"));
        QCOMPARE(l.last(), QString("COMMIT RemoteRegister"));
    }

    void remoteWithoutRegistrar()
    {
        InstallerFixture f;
        f.startLog();
        f.writeSetupList("[Setup]\nProtocol1=ncacn_ip_tcp,TCP/IP\n");
        // Makes sure that no registrar is named by the surroundings the test runs in, or the start
        // would not fail.
        qunsetenv("INSTAVO_CLIREG32");
        RegistrationEntry e = entry(f.path("opt/srv.vbr"), "$(REMOTE)");
        e.NetworkAddress = "host";
        e.NetworkProtocol = "ncacn_ip_tcp";
        RegistrationList = {e};
        QCOMPARE(f.endsWith([] { RegisterComponents(); }), EndFailure);
        QCOMPARE(f.boxes.size(), 1);  // no question: address and protocol were given
        QCOMPARE(f.boxes[0].prompt, QString("Windows was unable to run the program 'CLIREG32.EXE'. Your system may "
                                            "be low on memory, or the program may not have been found."));
    }

    void givenProtocolUnusable()
    {
        InstallerFixture f;
        f.startLog();
        f.writeSetupList("[Setup]\nProtocol1=ncacn_spx,SPX\n");
        const QString vbr = f.path("opt/srv.vbr");
        // The description is present but empty, so the message falls back on the file name
        // srv.vbr.
        f.write(vbr, "AppDescription=\n");
        frmRemoteServerDetails d;
        QString address = "host", protocol = "ncacn_spx";
        bool dcom = false;
        f.answers = {IDOK};
        // A protocol that was given but is unusable only brings a warning. OK accepts it, and the
        // details are returned as they were passed in, without opening the dialog.
        QVERIFY(d.GetServerDetails(vbr, address, protocol, dcom));
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].prompt, QString("This application will not be able to access the remote component "
                                            "'srv.vbr' until the protocol 'SPX' is installed."));
        QCOMPARE(f.boxes[0].style, MB_OKCANCEL | MB_ICONASTERISK);
        // Silent mode, a DCOM component without address: stops without a word.
        basInstavo.SilentInstall = true;
        // A DCOM component still needs an address. Silent mode cannot ask for one, so the call
        // returns false, and the box count stays at 1 from the part above.
        address.clear();
        dcom = true;
        QVERIFY(!d.GetServerDetails(vbr, address, protocol, dcom));
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(IsProtocolSequenceValid("bogus", "B"), false);
    }

    void noUsableProtocol()
    {
        InstallerFixture f;
        f.startLog();
        f.writeSetupList("[Setup]\nProtocol1=ncacn_np,Named Pipes\n");
        frmRemoteServerDetails d;
        QString address, protocol;
        bool dcom = false;
        // With no usable protocol left there is nothing to choose from, so the installation ends
        // before any dialog opens. The second box lists the friendly names of the protocols, each
        // behind a tab.
        QCOMPARE(f.endsWith([&] { d.GetServerDetails(f.path("x.vbr"), address, protocol, dcom); }), EndFailure);
        QCOMPARE(f.boxes.size(), 2);
        QCOMPARE(f.boxes[1].prompt, QString("In order to run Setup successfully, you will need to first install one "
                                            "of the following network protocol sequences: \n\n\tNamed Pipes"));
    }

    void accessOleLink()
    {
        InstallerFixture f;
        const QString log = f.startLog();
        RegisterAccessOleLink();
        const QString clsid = "CLSID\\{F7A9C6E0-EFF2-101A-8185-00DD01108C6B}";
        // Each text is the default value of its key, hence the empty value name in the read. A
        // missing key and a wrong text fail at different checks.
        for (const auto& [path, expected] : QList<QPair<QString, QString>>{
                 {clsid, "OLE 2.0 Link"}, {clsid + "\\InprocHandler", "ole2.dll"}, {clsid + "\\ProgID", "Access.OLE2Link"}}) {
            HKEY k = 0;
            QString v;
            QVERIFY(OpenRegistryKey(registry::HKEY_CLASSES_ROOT, path, &k));
            QVERIFY(ReadRegistryText(k, QString(), &v));
            QCOMPARE(v, expected);
        }
        QVERIFY(f.logEntries(log).isEmpty());  // not actions of the log
    }
};

QTEST_MAIN(tst_registration)
#include "tst_registration.moc"
