/*
 * Walks RegistrationList, filled by the file installation in the order of its lines, and registers
 * each entry by the mark in RegisterWith: a toolkit call, a run of the program itself, the remote
 * registrar, or a registry merge for a plain path. The marked kinds work inside a logged action,
 * committed on success and aborted when given up. Beside this walk stand the check of protocol
 * sequences against a fixed table and the writing of the OLE link's keys.
 */
#include "ComponentRegistration.h"

#include "TestSeams.h"
#include "Destination.h"
#include "EndInstall.h"
#include "Messages.h"
#include "ProgramRunner.h"
#include "RegistryRoutines.h"
#include "RegistryScript.h"
#include "Seam.h"
#include "Screen.h"
#include "SelfRegistration.h"
#include "UiText.h"
#include "basInstavo.h"
#include "basLogging.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace instavo {

bool ProtocolErrorShown = false;

namespace {

Seam<void(const QString&)> merger;

// The extension after the last dot of the name, without the dot.
QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Backslashes are turned first because QFileInfo splits only at "/" on this desktop:
// C:\app\srv.vbr gives srv.vbr.
QString nameOf(const QString& path) { return QFileInfo(QString(path).replace('\\', '/')).fileName(); }

// A library or type library, asked again after a failure: Abort quits (code 4),
// Retry calls the toolkit again within the same action, Ignore gives the action up.
void registerByToolkit(const RegistrationEntry& e, bool library)
{
    BeginLoggedAction(library ? "DllSelfRegister" : "TLBRegister", quoted(e.FilePath));
    for (;;) {
        // Zero means success; another value is also the number of the text logged for the failure.
        // The toolkit's 3 becomes text 2203, and an unlisted code falls to 2201.
        int failure = 0;
        if (library) {
            switch (toolkit::DLLSelfRegister(e.FilePath)) {
            case 0: failure = 0; break;
            case 2: failure = 2202; break;
            case 3: failure = 2203; break;
            case 4: failure = 2204; break;
            case 5: failure = 2205; break;
            default: failure = 2201; break;
            }
        } else {
            // Here -1 is success, unlike the 0 of DLLSelfRegister.
            failure = toolkit::RegisterTLB(e.FilePath) == -1 ? 0 : 2212;
        }
        if (failure == 0) {
            CommitLoggedAction();
            return;
        }
        LogActionError(LoadUiText(failure, {"|1", e.FilePath}));
        int answer = 0;
        // EndInstall may come back when the user declines to quit, so Abort leads to the same
        // question again and not to another attempt.
        do {
            answer = ShowAndLogMessage(LoadUiText(library ? 2200 : 2212, {"|1", e.FilePath}),
                                       MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION, basInstavo.SetupCaption, LogAsError);
            if (answer == IDABORT) EndInstall(EndQuitAfterError);
        } while (answer == IDABORT);
        if (answer == IDIGNORE) {
            AbortLoggedAction();
            return;
        }
    }
}

}  // namespace

// Goes through the entries in list order and keeps one entry's exception from stopping the rest.
// The list is emptied at the end, so a second call does not register the same entries twice.
void RegisterComponents()
{
    for (const RegistrationEntry& e : std::as_const(RegistrationList)) {
        try {
            if (extensionOf(e.RegisterWith).compare("reg", Qt::CaseInsensitive) == 0) {
                // Merged when the file was copied; the script itself goes.
                if (nameOf(e.FilePath).compare(nameOf(e.RegisterWith), Qt::CaseInsensitive) == 0)
                    QFile::remove(e.RegisterWith);
                continue;
            }
            const QString mark = e.RegisterWith.toUpper();
            if (mark == "$(DLLSELFREGISTER)") {
                registerByToolkit(e, true);
            } else if (mark == "$(EXESELFREGISTER)") {
                // A file of another kind is passed over before an action is begun, so there is
                // none to close.
                if (extensionOf(e.FilePath).compare("EXE", Qt::CaseInsensitive) != 0) continue;
                BeginLoggedAction("ExeSelfRegister", quoted(e.FilePath));
                // Caught here and not by the outer handler, which does not know that an action is
                // open and would leave it so.
                try {
                    SelfRegisterExe(e.FilePath);
                } catch (const std::exception&) {
                    AbortLoggedAction();
                    continue;
                }
                CommitLoggedAction();
            } else if (mark == "$(REMOTE)") {
                BeginLoggedAction("RemoteRegister", quoted(e.FilePath));
                bool done = false;
                try {
                    done = RegisterRemoteServer(e.FilePath, e);
                } catch (const std::exception&) {
                    done = false;
                }
                if (done) CommitLoggedAction();
                else AbortLoggedAction();
            } else if (mark == "$(TLBREGISTER)") {
                registerByToolkit(e, false);
            } else {
                MergeRegistryFile(e.RegisterWith);
            }
        } catch (const std::exception&) {
            // An unexpected failure skips this entry; the walk goes on.
        }
    }
    RegistrationList.clear();
}

void SelfRegisterExe(const QString& path)
{
    // Neither the wait nor the program's exit code tells anything here.
    RunProgramAndWait({path, {"/REGSERVER"}}, 0, false, true);
}

// A missing script ends the installation, while one that is there but fails to merge only leaves
// note 2214.
void MergeRegistryFile(const QString& path)
{
    if (!FileIsPresent(path)) {
        ShowAndLogMessage(LoadUiText(468, {"|1", path}), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption,
                          LogAsError);
        EndInstall(EndFailure);
        return;
    }
    if (merger) {
        merger.call(path);
        return;
    }
    // A script that cannot be merged is noted and the installation goes on, as for a
    // script of the file lines.
    QString error;
    // With the error argument this is another overload, so the function does not call itself.
    if (!MergeRegistryFile(path, &error)) LogActionNote(LoadUiText(2214, {"|1", path, "|2", error}));
}

RegistryScriptMerger setRegistryScriptMerger(RegistryScriptMerger m) { return merger.set(std::move(m)); }

// An unset or relative INSTAVO_CLIREG32 gives an empty path, which RegisterRemoteServer takes as
// having no registrar to run.
QString RemoteRegistrarPath()
{
    const QString path = qEnvironmentVariable("INSTAVO_CLIREG32");
    return QDir::isAbsolutePath(path) ? path : QString();
}

static QString typeLibraryPath(const QString& vbrPath)
{
    return vbrPath.right(3).compare("VBR", Qt::CaseInsensitive) == 0 ? vbrPath.left(vbrPath.size() - 3) + "TLB"
                                                                      : vbrPath + "TLB";
}

// With DCOM, srv.vbr on the address host gives /s host /nologo /t srv.TLB /d srv.vbr. Without it,
// /p and /a with protocol and level follow the address, and /d is left out. The .vbr path stays
// last, after the /q of a silent run.
QStringList RemoteRegistrationArguments(const QString& vbrPath, const QString& address, const QString& protocol,
                                        int authLevel, bool dcom)
{
    QStringList a{"/s", address};
    if (!dcom) a << "/p" << protocol << "/a" << QString::number(authLevel);
    a << "/nologo" << "/t" << typeLibraryPath(vbrPath);
    if (dcom) a << "/d";
    if (basInstavo.SilentInstall) a << "/q";
    return a << vbrPath;
}

bool RegisterRemoteServer(const QString& vbrPath, const RegistrationEntry& entry)
{
    // Copies, as the dialog may change them while the list's entry stays as it was read.
    QString address = entry.NetworkAddress;
    QString protocol = entry.NetworkProtocol;
    bool dcom = entry.UseDcom;
    if (!screen().serverDetails(vbrPath, address, protocol, dcom)) return false;
    const ProgramCall call{RemoteRegistrarPath(),
                           RemoteRegistrationArguments(vbrPath, address, protocol, entry.AuthLevel, dcom)};
    // The empty path is tested first so that nothing is started without a registrar; a failed run
    // ends in the same message 469.
    if (!call.program.isEmpty() && RunProgramAndWait(call, 0, false, false)) return true;
    ShowAndLogMessage(LoadUiText(469, {"|1", "CLIREG32.EXE"}), MB_OK | MB_ICONEXCLAMATION, basInstavo.SetupCaption,
                      LogAsError);
    EndInstall(EndFailure);
    return false;
}

// Writes the default value of three keys, the parent first, and ends the installation at the first
// that cannot be created or written.
void RegisterAccessOleLink()
{
    static const char* const clsid = "CLSID\\{F7A9C6E0-EFF2-101A-8185-00DD01108C6B}";
    const struct { QString path, value; } keys[] = {
        {clsid, "OLE 2.0 Link"},
        {QString(clsid) + "\\InprocHandler", "ole2.dll"},
        {QString(clsid) + "\\ProgID", "Access.OLE2Link"},
    };
    for (const auto& k : keys) {
        HKEY key = 0;
        if (!CreateRegistryKey(registry::HKEY_CLASSES_ROOT, k.path, QString(), &key)) {
            EndInstall(EndFailure);
            return;
        }
        const bool written = WriteRegistryText(key, QString(), k.value, false);
        // Closed before the result is looked at, so that a failed write does not leave the key
        // open.
        CloseRegistryKey(key);
        if (!written) {
            EndInstall(EndFailure);
            return;
        }
    }
}

// ---- protocols -----------------------------------------------------------------------

long RpcNetworkIsProtseqValid(const QString& sequence)
{
    // What this desktop's network offers: IP only.
    static const struct { const char* name; long result; } table[] = {
        {"ncacn_ip_tcp", 0},    {"ncadg_ip_udp", 0},    {"ncacn_http", 0},     {"ncalrpc", 0},
        {"ncacn_np", 1703},     {"ncacn_spx", 1703},    {"ncadg_ipx", 1703},   {"ncacn_nb_tcp", 1703},
        {"ncacn_nb_ipx", 1703}, {"ncacn_nb_nb", 1703},  {"ncacn_dnet_nsp", 1703}, {"ncacn_at_dsp", 1703},
        {"ncacn_vns_spp", 1703}, {"ncadg_mq", 1703},
    };
    for (const auto& t : table)
        if (sequence.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) return t.result;
    // A name outside the table ends here: "NCACN_IP_TCP" gives 0 whatever its case, "ncacn_np"
    // gives 1703 and "tcp" gives 1704.
    return 1704;
}

// Only the result 0 counts as valid. A known but unsupported sequence is merely noted, an unknown
// one is logged as a warning, and neither shows a message.
bool IsProtocolSequenceValid(const QString& sequence, const QString& friendlyName)
{
    const QStringList values{"|1", sequence, "|2", friendlyName};
    switch (RpcNetworkIsProtseqValid(sequence)) {
    case 0: return true;
    case 1703: LogActionNote(LoadUiText(906, values)); return false;
    case 1704: LogActionWarning(LoadUiText(907, values)); return false;
    default:
        if (!ProtocolErrorShown) {
            ShowAndLogWarning(LoadUiText(908), MB_OK | MB_ICONASTERISK, basInstavo.SetupCaption);
            if (basInstavo.SilentInstall) EndInstall(EndFailure);
        }
        ProtocolErrorShown = true;
        return false;
    }
}


void CheckGivenProtocol(const QString& sequence, const QString& description)
{
    // The friendly name serves only the messages; without a matching entry in the protocol list
    // the sequence itself stands in.
    QString friendly = sequence;
    if (ReadProtocolList(basInstavo.SetupListPath, "Setup"))
        for (const ProtocolEntry& p : std::as_const(ProtocolList))
            if (p.ProtocolSequence.compare(sequence, Qt::CaseInsensitive) == 0) {
                friendly = p.FriendlyName;
                break;
            }
    if (IsProtocolSequenceValid(sequence, friendly)) return;
    for (;;) {
        const int answer = ShowAndLogMessage(LoadUiText(912, {"|1", description, "|2", friendly}),
                                             MB_OKCANCEL | MB_ICONASTERISK, basInstavo.SetupCaption, LogAsError);
        // OK accepts the sequence in spite of the check, but not in a silent run, where no user
        // gave that answer. Otherwise the installation ends, and the question returns if
        // EndInstall does.
        if (answer == IDOK && !basInstavo.SilentInstall) return;
        EndInstall(EndUserQuit);
    }
}

// A file that cannot be opened gives an empty string; one without a description gives its own file
// name.
QString ReadServerDescription(const QString& vbrPath)
{
    QFile f(vbrPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    QString result = nameOf(vbrPath);
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.startsWith("AppDescription=", Qt::CaseInsensitive)) continue;
        // "AppDescription=" is 15 characters long. The search stops at the first such line, and an
        // empty value there leaves the file name.
        const QString value = line.mid(15);
        if (!value.isEmpty()) result = value;
        break;
    }
    return result;
}

}  // namespace instavo
