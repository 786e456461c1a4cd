#pragma once
// Creates the two databases an installation starts with: the encrypted main label
// database and the plain company database, with their single rows and label
// templates, a first "Admin" staff user and, on request, the demo reference data.
#include "platform/db/Database.h"

#include <QString>

namespace delivered {

inline constexpr const char* MainFile = "zorvic2000.mdb";
inline constexpr const char* CompanyFile = "company.mdb";

struct Options {
    QString folder;          // where both files are created
    QByteArray mainKey;      // database password of the main file (never empty)
    QString adminLoginId = QStringLiteral("admin");
    QString adminName = QStringLiteral("Admin");
    QString adminPassword;   // never empty
    bool demoData = false;
    // With the demo data: Screen Select switches and remembered ticks that print
    // the airline title, the totals and the extra pieces on the first label.
    bool firstLabelDefaults = false;
};

// Creates both files; refuses to overwrite existing ones. Throws db::Error.
void create(const Options& options);

// The SQL of the schema and single rows (main or company), in file order.
QString mainSchema();
QString companySchema();
// Fills the single TBLLBLFORMAT row with every delivered template.
void loadTemplates(db::Connection& main);
// The delivered template of one column, "" when none is delivered.
QString deliveredTemplate(const QString& column);

}  // namespace delivered
