// kelvane-install-reports FOLDER: lays the delivered report files and the
// reporter's icon into a program folder.
#include "reports/DeliveredReports.h"
#include "platform/db/Database.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvane-install-reports PROGRAM_FOLDER\n");
        return 2;
    }
    try {
        reports::InstallReportFiles(QString::fromLocal8Bit(argv[1]));
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
