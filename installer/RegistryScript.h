#pragma once
// Registry scripts (.reg files, "REGEDIT4" or "Windows Registry Editor Version 5.00")
// merged into our registry by the installer itself: no outside program is started.
#include <QString>

namespace instavo {

// Reads the whole script first and merges it only when every line is understood:
// keys ("[root\path]"), the removal of a key with its subkeys ("[-root\path]"),
// and values: "name" or @ (the default value), then ="text", =dword:, =hex: or
// =hex(n):. A value removal ("name"=-) is not understood, as our registry keeps
// values until their key goes. false and `error` (the line and what is wrong) when
// the script cannot be read or merged.
bool MergeRegistryFile(const QString& path, QString* error);

}  // namespace instavo
