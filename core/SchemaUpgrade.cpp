#include "SchemaUpgrade.h"

#include <functional>

namespace {

// Step 1: one date form in every history table. Older versions stored some
// print times as "2026-12-15T09:19:11" and others as "2026-12-15 09:19:11"; the
// reports filter and sort by these columns, so every row gets the second form,
// which is also what the database's own date functions give.
void oneDateForm(db::Connection& c)
{
    for (const char* table : {"PRINTREC", "PRINTRECBAK", "PRINTRECRPT"}) {
        for (const char* column : {"printdate", "P_DATE"}) {
            c.execute(QStringLiteral("UPDATE %1 SET %2 = substr(%2, 1, 10) || ' ' || substr(%2, 12) "
                                     "WHERE %2 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T*'")
                          .arg(QString::fromLatin1(table), QString::fromLatin1(column)));
        }
    }
}

const QList<std::function<void(db::Connection&)>>& steps()
{
    static const QList<std::function<void(db::Connection&)>> list{oneDateForm};
    return list;
}

}  // namespace

int MainSchemaVersion() { return int(steps().size()); }

void UpgradeMainDatabase(db::Connection& main)
{
    const int have = main.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (have >= MainSchemaVersion()) return;
    std::unique_ptr<db::Transaction> tx;
    if (!main.inTransaction()) tx = std::make_unique<db::Transaction>(main);
    for (int i = have; i < MainSchemaVersion(); ++i) steps()[i](main);
    // The version is stored in the file header, inside the same transaction.
    main.execute(QStringLiteral("PRAGMA user_version = %1").arg(MainSchemaVersion()));
    if (tx) tx->commit();
}
