#pragma once
// The report files an installation delivers beside the program: the catalogue
// "PalvexReport.INI", the three print-history reports (user, airline, wrong
// print) with their SQL text files and write-back map, their layouts under rpt/,
// and the reporter's window icon.
#include <QString>
#include <QStringList>

namespace reports {

// The delivered files, as paths relative to the program folder.
QStringList DeliveredReportFiles();
// Writes every delivered file into `programFolder` read-only (replacing an older
// copy) and the icon ICON/palvex.ico when there is none. Throws db::Error when a
// file cannot be written.
void InstallReportFiles(const QString& programFolder);

}  // namespace reports
