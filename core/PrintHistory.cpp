#include "PrintHistory.h"

#include "Globals.h"
#include "Values.h"
#include "platform/ui/Ui.h"

#include <QStringList>
#include <utility>

namespace {

db::Connection& mainDb()
{
    if (!MainConnection) throw db::Error(QStringLiteral("The main database is not open."));
    return *MainConnection;
}

// Groups the rows of one writer (or of one print): a transaction of its own when
// none is open, otherwise a savepoint inside the caller's transaction.
class RowGroup {
public:
    explicit RowGroup(db::Connection& c) : conn(c), own(!c.inTransaction())
    {
        if (own) conn.begin();
        else conn.execute(QStringLiteral("SAVEPOINT print_history"));
    }
    ~RowGroup()
    {
        if (done) return;
        try {
            if (own) {
                conn.rollback();
            } else {
                conn.execute(QStringLiteral("ROLLBACK TO print_history"));
                conn.execute(QStringLiteral("RELEASE print_history"));
            }
        } catch (...) {
        }
    }
    void commit()
    {
        if (own) conn.commit();
        else conn.execute(QStringLiteral("RELEASE print_history"));
        done = true;
    }
    RowGroup(const RowGroup&) = delete;
    RowGroup& operator=(const RowGroup&) = delete;

private:
    db::Connection& conn;
    bool own;
    bool done = false;
};

using Columns = QList<std::pair<const char*, QVariant>>;

// Appends one row; the table and column names come from the fixed lists below.
void insertRow(db::Connection& c, const char* table, const Columns& columns)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << QString::fromLatin1(name);
        marks << QStringLiteral("?");
        values << value;
    }
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(QString::fromLatin1(table), names.join(", "), marks.join(", ")),
              values);
}

// The columns that a house print's PRINTREC, PRINTRECBAK and PRINTRECRPT rows share.
Columns houseKeyColumns(const QString& comName, const QString& hawb, const QString& hdest,
                        qint32 mtpcs, qint32 htpcs, qint32 pqty)
{
    Columns c{
        {"MAWB", QStringLiteral(" ")},
        {"HAWB", hawb.trimmed()},
        {"P_DATE", ui::today()},
        {"printdate", ui::now()},
        {"Printed", 0},
        {"USER", CurrentStaffName},
        {"MDEST", QStringLiteral(" ")},
        {"HDEST", hdest.trimmed()},
        {"COM_NAME", comName.trimmed()},
        {"PQTY", pqty},
        {"MTPCS", mtpcs},
    };
    if (htpcs != 0) c.append({"HTPCS", htpcs});
    return c;
}

// The columns of a house print's PRINTREC row, which its report row repeats.
Columns housePrintColumns(double labelLength, const QString& comName, const QString& hawb,
                          const QString& hdest, qint32 mtpcs, const HouseScreenValues& screen,
                          qint32 htpcs, qint32 pqty)
{
    return houseKeyColumns(comName, hawb, hdest, mtpcs, htpcs, pqty)
        << Columns{{"Label", double(screen[2]) * labelLength},
                   {"SN", screen[2]},
                   {"SCRHTPCS", screen[0]},
                   {"SCRHEXTRA", screen[1]},
                   {"PRINTONLY_QTY", screen[2]}};
}

qint64 fieldOrZero(const db::Recordset& rs, const char* name)
{
    return values::FieldInt(rs.value(QString::fromLatin1(name)));
}

}  // namespace

void AddHousePrintRecord(double labelLength, const QString& comName, const QString& hawb,
                         const QString& hdest, const QString& /*depart*/, qint32 mtpcs,
                         const HouseScreenValues& screenValues, qint32 htpcs, qint32 pqty)
{
    db::Connection& c = mainDb();
    RowGroup group(c);
    insertRow(c, "PRINTREC",
              housePrintColumns(labelLength, comName, hawb, hdest, mtpcs, screenValues, htpcs, pqty));
    // The back-up row counts the window's piece figure, not the labels.
    insertRow(c, "PRINTRECBAK",
              houseKeyColumns(comName, hawb, hdest, mtpcs, htpcs, pqty)
                  << Columns{{"Label", double(mtpcs) * labelLength}, {"SN", mtpcs}});
    group.commit();
}

void AddHousePrintReport(double labelLength, const QString& comName, const QString& hawb,
                         const QString& hdest, const QString& /*depart*/, qint32 mtpcs,
                         const HouseScreenValues& screenValues, qint32 htpcs, qint32 pqty)
{
    insertRow(mainDb(), "PRINTRECRPT",
              housePrintColumns(labelLength, comName, hawb, hdest, mtpcs, screenValues, htpcs, pqty));
}

void SaveMasterPrintReport(const PrintRecord& r)
{
    db::Connection& c = mainDb();
    RowGroup group(c);
    const QString mawb = r.MAWB.trimmed();
    const QString hawb = r.HAWB.trimmed();
    const bool reprint = r.Printed || r.reprint_qty > 0;
    const bool countsPrintOnly = r.reprint_qty == 0;

    QString sql = QStringLiteral(
        "SELECT rowid, MTPCS, SN, PRINTONLY_QTY, Label, reprint_qty FROM PRINTRECRPT "
        "WHERE MAWB = ? AND USER = ?");
    QVariantList params{mawb, r.USER};
    if (!hawb.isEmpty()) {
        sql += QStringLiteral(" AND HAWB = ?");
        params << hawb;
    }
    sql += QStringLiteral(" ORDER BY rowid LIMIT 1");
    bool found = false;
    qint64 rowid = 0, mtpcs = 0, sn = 0, printOnly = 0, reprinted = 0;
    QVariant oldPrintOnly;
    double label = 0;
    {
        db::Recordset rs = c.query(sql, params);
        if (!rs.eof()) {
            found = true;
            rowid = rs.value(0).toLongLong();
            mtpcs = fieldOrZero(rs, "MTPCS");
            sn = fieldOrZero(rs, "SN");
            oldPrintOnly = rs.value(QStringLiteral("PRINTONLY_QTY"));
            printOnly = values::FieldInt(oldPrintOnly);
            label = rs.value(QStringLiteral("Label")).toDouble();
            reprinted = fieldOrZero(rs, "reprint_qty");
        }
    }

    if (!found) {
        // The window has already written this print's PRINTREC row, so the highest
        // MTPCS there already holds its pieces.
        const qint64 highest = values::FieldInt(
            c.scalar(QStringLiteral("SELECT MAX(MTPCS) FROM PRINTREC WHERE MAWB = ?"), {mawb}));
        Columns row{
            {"MAWB", mawb},  // as it is looked up again
            {"P_DATE", ui::today()},
            {"printdate", ui::now()},
            {"SN", r.SN},
            {"Printed", 0},
            {"Label", qint64(r.SN) * 5},
            {"USER", r.USER},
            {"MDEST", r.MDEST},
            {"HDEST", r.HDEST.trimmed()},
            {"COM_NAME", r.COM_NAME},
            {"MTPCS", highest},
            {"SCRHEXTRA", r.SCRHEXTRA},
            {"HTPCS", r.HTPCS},
            {"SCRMTPCS", r.SCRMTPCS},
            {"SCRHTPCS", r.SCRHTPCS},
            {"SCRMEXTRA", r.SCRMEXTRA},
            {"reprint_qty", r.reprint_qty},
        };
        if (!hawb.isEmpty()) row.append({"HAWB", r.HAWB});
        if (countsPrintOnly) row.append({"PRINTONLY_QTY", r.SN});
        insertRow(c, "PRINTRECRPT", row);
    } else {
        c.execute(QStringLiteral(
                      "UPDATE PRINTRECRPT SET MTPCS = ?, SN = ?, SCRHEXTRA = ?, SCRMTPCS = ?, "
                      "SCRHTPCS = ?, SCRMEXTRA = ?, HTPCS = ?, PRINTONLY_QTY = ?, Label = ?, "
                      "reprint_qty = ? WHERE rowid = ?"),
                  {mtpcs + (reprint ? 0 : r.SN), sn + r.SN, r.SCRHEXTRA, r.SCRMTPCS, r.SCRHTPCS,
                   r.SCRMEXTRA, r.HTPCS,
                   countsPrintOnly ? QVariant(printOnly + r.SN) : oldPrintOnly,
                   label + double(r.SN) * 5, reprinted + r.reprint_qty, rowid});
    }
    group.commit();
}

void AddReprintReport(const PrintRecord& r)
{
    Columns row{
        {"MAWB", r.MAWB},
        {"HAWB", r.HAWB},
        {"Printed", r.Printed ? 1 : 0},
        {"Label", r.Label},
        {"USER", r.USER},
        {"MDEST", r.MDEST},
        {"HDEST", r.HDEST},
        {"COM_NAME", r.COM_NAME},
        {"PQTY", r.PQTY},
        {"MTPCS", r.MTPCS},
        {"SN", r.SN},
        {"reprint_qty", r.reprint_qty},
        {"SCRHTPCS", r.SCRHTPCS},
        {"SCRHEXTRA", r.SCRHEXTRA},
        {"P_DATE", ui::today()},
        {"printdate", ui::now()},
    };
    if (r.HTPCS != 0) row.append({"HTPCS", r.HTPCS});
    insertRow(mainDb(), "PRINTRECRPT", row);
}

QString PrintHistoryFailedMessage(const QString& description)
{
    return description + QStringLiteral("\n\nThe print history of this job was not recorded.");
}

namespace {
QString describe(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::Error*>(&e)) return d->description();
    return QString::fromLocal8Bit(e.what());
}
}  // namespace

bool WritePrintHistory(const std::function<void()>& writeRows)
{
    try {
        db::Connection& c = mainDb();
        RowGroup group(c);
        writeRows();
        group.commit();
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(PrintHistoryFailedMessage(describe(e)), ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

QString PrintHistoryRefusedMessage(const QString& description)
{
    return description + QStringLiteral("\n\nThe print history cannot be written, so nothing was printed.");
}

struct PendingPrintHistory::Group : RowGroup {
    using RowGroup::RowGroup;
};

PendingPrintHistory::PendingPrintHistory() = default;
PendingPrintHistory::~PendingPrintHistory() = default;

bool PendingPrintHistory::write(const std::function<void()>& writeRows)
{
    rollback();
    try {
        db::Connection& c = mainDb();
        // Taking the group waits out a short lock of another workstation.
        auto g = std::make_unique<Group>(c);
        writeRows();
        c.flushCache();
        group = std::move(g);
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(PrintHistoryRefusedMessage(describe(e)), ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

bool PendingPrintHistory::commit()
{
    if (!group) return false;
    std::unique_ptr<Group> g = std::move(group);
    try {
        g->commit();
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(PrintHistoryFailedMessage(describe(e)), ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

void PendingPrintHistory::rollback() { group.reset(); }
