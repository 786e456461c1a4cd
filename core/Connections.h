#pragma once
// The connections of the run: the main and company databases, and the report
// engine's data and local result connections. Only core, the label families and
// the administration and report windows see them; a label window reaches the
// database through the families and the history writers, and its build has no
// database include folder, so including this header there does not compile.
#include "platform/db/Database.h"

inline db::ConnectionPtr MainConnection;
inline db::ConnectionPtr CompanyConnection;

// The report engine's connections.
inline db::ConnectionPtr ReportDataConnection;
inline db::ConnectionPtr ReportLocalConnection;
