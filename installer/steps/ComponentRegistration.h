#pragma once
// Registering the installed components, in the order of their file lines: libraries
// and programs that register themselves, type libraries, remote components (through
// the remote registrar) and registry scripts; and the data-access components' link
// keys.
#include "SetupList.h"

#include <QString>
#include <functional>

namespace instavo {

void RegisterComponents();
void RegisterAccessOleLink();
void SelfRegisterExe(const QString& path);
void MergeRegistryFile(const QString& path);
// False when the registration stopped early (a silent DCOM component without an address).
bool RegisterRemoteServer(const QString& vbrPath, const RegistrationEntry& entry);

// The remote registrar's arguments.
QStringList RemoteRegistrationArguments(const QString& vbrPath, const QString& address, const QString& protocol,
                                        int authLevel, bool dcom);
// The remote registrar CLIREG32.EXE is a program of its own that this desktop does not
// have: it is used only when INSTAVO_CLIREG32 names it by an absolute path.
QString RemoteRegistrarPath();

// Protocol sequences of the remote components.
bool IsProtocolSequenceValid(const QString& sequence, const QString& friendlyName);
void CheckGivenProtocol(const QString& sequence, const QString& description);
QString ReadServerDescription(const QString& vbrPath);
// The protocol sequence check: 0 available, 1703 not supported here, 1704 not a
// protocol sequence, by the table of this desktop.
long RpcNetworkIsProtseqValid(const QString& sequence);
extern bool ProtocolErrorShown;

}  // namespace instavo
