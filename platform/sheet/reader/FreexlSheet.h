#pragma once
// The workbook read in this process with FreeXL. Only the sheet reader process
// (and the fuzz target that tries it) calls this: a damaged workbook can make
// FreeXL itself crash, and that must never end the program.
#include "platform/sheet/Sheet.h"

namespace sheet::freexl {

QStringList sheetNames(const QString& path);
Table readSheet(const QString& path, const QString& sheetName);

}  // namespace sheet::freexl
