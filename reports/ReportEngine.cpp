/*
 * Carries report rows from a data connection to the controls on screen and into a local SQLite
 * file. For the screen, a query is opened into a record set and wrapped in a model for a grid or a
 * combo box. For the file, the fields of a record set are mapped to local definitions;
 * CreateLocalTable declares the columns from them, LocalInsert builds the matching insert, and
 * StreamedCopy sends rows through it in batches. Table and insert have to be given the same
 * definitions, and table names pass a check before they enter SQL text.
 */
#include "ReportEngine.h"

#include "platform/disk/FileModes.h"

#include "db/DeliveredDatabase.h"
#include "core/Values.h"
#include "platform/printers/Printers.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <unistd.h>

namespace reports {
namespace {

const QString TypeMismatch = QStringLiteral("Data type mismatch in criteria expression.");

// Opens a new record set in `rs` as the bound helpers do.
int openInto(const db::ConnectionPtr& conn, const QString& query, RecordsetPtr& rs, const QVariantList& params)
{
    // Replaced before anything can fail, so after an error the caller holds a new, unopened record
    // set and not the rows of an earlier query.
    rs = std::make_shared<ClientRecordset>();
    if (!conn) return -ErrConnectionUnusable;
    try {
        rs->open(conn, query, params);
    } catch (const db::Error&) {
        return -ErrEngine;
    }
    return 1;
}

// Declared type of a local column: each one reads back as the field type it was
// made from, and text compares without regard to case.
QString localDeclaration(const FieldDefinition& d)
{
    switch (d.Type) {
    case daoType::Boolean: return QStringLiteral("BOOLEAN");
    case daoType::Byte: return QStringLiteral("TINYINT");
    case daoType::Integer: return QStringLiteral("SMALLINT");
    case daoType::Long: return QStringLiteral("INTEGER");
    case daoType::BigInt: return QStringLiteral("BIGINT");
    case daoType::Currency: return QStringLiteral("CURRENCY");
    case daoType::Single: return QStringLiteral("SINGLE");
    case daoType::Double: return QStringLiteral("DOUBLE");
    case daoType::Date: return QStringLiteral("DATETIME");
    case daoType::Time: return QStringLiteral("TIME");
    case daoType::Decimal: return QStringLiteral("DECIMAL");
    // A size of 50 gives TEXT(50); zero or less is declared as 255.
    case daoType::Text: return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(d.Size > 0 ? d.Size : 255);
    case daoType::Memo: return QStringLiteral("LONGTEXT COLLATE NOCASE");
    // An empty answer means there is no local type for the field, which CreateLocalTable turns
    // into an error naming it.
    default: return QString();
    }
}

// Decimal and Time are not counted here, so localValue passes them on as trimmed text.
bool isNumberType(int dao)
{
    switch (dao) {
    case daoType::Byte: case daoType::Integer: case daoType::Long: case daoType::BigInt:
    case daoType::Single: case daoType::Double: case daoType::Currency:
        return true;
    default:
        return false;
    }
}

// The value a number column receives: null is 0; a text must be a number.
QVariant numberValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return NullToZero(v);
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (!values::IsNumeric(t)) throw db::Error(TypeMismatch);
        bool whole = false;
        // Whole numbers stay 64-bit integers, because a double holds them exactly only up to 2^53:
        // "9007199254740993" keeps its last digit, while "12.50" becomes 12.5. Digits too many for
        // 64 bits fall back to a double.
        const qlonglong n = t.toLongLong(&whole);
        return whole ? QVariant(n) : QVariant(t.toDouble());
    }
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QByteArray: case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime:
        throw db::Error(TypeMismatch);
    default: return v;
    }
}

// The value a date column receives, as ISO-8601 text; a blank date stays null.
QVariant dateValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString t = NullToEmpty(v);
    if (t.isEmpty()) return QVariant();
    // A date alone: ISO parsing also takes the day of a text that goes on with a
    // time of day, which must not be lost.
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        // A text of ten characters that is no date falls through and is refused below, since it is
        // too short to hold a time of day.
        if (d.isValid()) return d.toString(Qt::ISODate);
    }
    // A date and a time of day, read without the local time zone: a stored date
    // carries none.
    const QDate day = QDate::fromString(t.left(10), Qt::ISODate);
    // Characters 0 to 9 are the day, 10 is the separator, and the time starts at 11. Any other
    // separator leaves the time invalid, so the value is refused instead of being cut down to its
    // day. Fractions of a second are read but not written.
    const QTime time = t.size() > 11 && (t[10] == ' ' || t[10] == 'T') ? QTime::fromString(t.mid(11), Qt::ISODate) : QTime();
    if (!day.isValid() || !time.isValid()) throw db::Error(TypeMismatch);
    return day.toString(Qt::ISODate) + ' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

// Converts by the type of the receiving column, not by that of the value, so a number arriving as
// text is still stored as a number.
QVariant localValue(const QVariant& v, int dao)
{
    if (dao == daoType::Boolean) return values::FieldBool(v) ? 1 : 0;
    if (isNumberType(dao)) return numberValue(v);
    if (dao == daoType::Date) return dateValue(v);
    return NullToEmpty(v);
}

// Gathers the table names once, on first use, from the CREATE TABLE statements of the delivered
// schemas, so a table added there is protected without a second list to maintain. The pattern
// steps over IF NOT EXISTS and an opening quote or bracket: CREATE TABLE IF NOT EXISTS "Tec"
// yields TEC. Names are kept in upper case, and lookups must use the same.
const QSet<QString>& programTables()
{
    static const QSet<QString> names = [] {
        QSet<QString> out;
        static const QRegularExpression create(QStringLiteral("CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?[\"\\[]?(\\w+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (const QString& schema : {delivered::mainSchema(), delivered::companySchema()}) {
            auto it = create.globalMatch(schema);
            while (it.hasNext()) out.insert(it.next().captured(1).toUpper());
        }
        return out;
    }();
    return names;
}

// Definitions up to the first empty name.
FieldDefinitions usedDefinitions(const FieldDefinitions& defs)
{
    // An empty name ends the list even when named entries follow: A, B, "", C gives A and B.
    FieldDefinitions out;
    for (const FieldDefinition& d : defs) {
        if (d.Name.isEmpty()) break;
        out << d;
    }
    return out;
}

}  // namespace

// Null for a missing grid, and also for a grid that shows some other kind of model.
RecordsetModel* BoundModel(QTableView* grid)
{
    return grid ? qobject_cast<RecordsetModel*>(grid->model()) : nullptr;
}

// A blank query binds rs as it stands; otherwise the query is opened into rs first. If that fails,
// the negative code is returned before the grid is touched, so the grid goes on showing its former
// model although rs has been replaced.
int BindGridControl(const db::ConnectionPtr& conn, RecordsetPtr& rs, QTableView* grid, const QString& query,
                    const QVariantList& params)
{
    if (!query.trimmed().isEmpty()) {
        const int opened = openInto(conn, query, rs, params);
        if (opened < 0) return opened;
    }
    if (!grid) return -ErrEngine;
    QAbstractItemModel* old = grid->model();
    QItemSelectionModel* oldSelection = grid->selectionModel();
    grid->setModel(new RecordsetModel(rs, grid));
    // setModel gives the view a new selection model but deletes neither the old one nor the old
    // model, so both would pile up with each binding. The old model is deleted only when it is a
    // RecordsetModel owned by this grid; one owned elsewhere may still be in use.
    delete oldSelection;
    if (old && old->parent() == grid && qobject_cast<RecordsetModel*>(old)) delete old;
    grid->scrollToTop();
    return 1;
}

int BindListControl(const db::ConnectionPtr& conn, RecordsetPtr& rs, QComboBox* list, const QString& query,
                    const QString& listField, const QVariantList& params)
{
    if (!query.trimmed().isEmpty()) {
        const int opened = openInto(conn, query, rs, params);
        if (opened < 0) return opened;
    }
    if (!list) return -ErrEngine;
    int column = 0;
    if (!listField.trimmed().isEmpty()) {
        // Looked up after the query is open, when the fields are known. An unknown field returns
        // the error before the combo's model is changed; with no field named, column 0 is shown.
        column = rs ? rs->fieldIndex(listField.trimmed()) : -1;
        if (column < 0) return -ErrEngine;
    }
    list->setModel(new RecordsetModel(rs, list));  // the combo deletes the model it owned
    list->setModelColumn(column);
    return 1;
}

// Callers compare the answer as text: CheckCriteriaConditions refuses LIKE where it reads NUMERIC,
// so the spellings have to stay as they are.
QString FieldTypeClass(int t)
{
    switch (t) {
    case adType::SmallInt: case adType::Integer: case adType::Double: case adType::Currency:
    case adType::UnsignedTinyInt: case adType::UnsignedSmallInt: case adType::UnsignedInt:
    case adType::BigInt: case adType::UnsignedBigInt:
        return QStringLiteral("NUMERIC");
    case adType::Date: case adType::DBDate: return QStringLiteral("DATE");
    case adType::DBTime: return QStringLiteral("TIME");
    case adType::DBTimeStamp: return QStringLiteral("DATETIME");
    case adType::BSTR: case adType::Char: case adType::WChar: case adType::VarChar: case adType::LongVarChar:
    case adType::VarWChar: case adType::LongVarWChar:
        return QStringLiteral("STRING");
    case adType::Boolean: return QStringLiteral("BOOLEAN");
    case adType::Binary: case adType::VarBinary: case adType::LongVarBinary: return QStringLiteral("BINARY");
    default: return QStringLiteral("UNKNOWN");
    }
}

// Takes over names, types and sizes but no rows. The fields are appended ahead of open(), so the
// target should be a fresh record set.
void CloneRecordsetShape(const ClientRecordset& source, ClientRecordset& target)
{
    for (const FieldInfo& f : source.fields()) target.appendField(f.name, f.type, f.definedSize);
    target.open();
}

// Grows defs to the number of fields but never shrinks it: named entries left beyond the last
// field would still become columns. makeLocalTables therefore starts from a new set for each
// report.
void MapFieldsToAccess(const ClientRecordset& rs, FieldDefinitions& defs)
{
    while (defs.size() < rs.fieldCount()) defs.append(FieldDefinition());
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const FieldInfo& f = rs.field(i);
        FieldDefinition& d = defs[i];
        d.Name = f.name;
        switch (f.type) {
        case adType::SmallInt: d.Type = daoType::Integer; break;
        case adType::Integer: d.Type = daoType::Long; break;
        case adType::BigInt: d.Type = daoType::BigInt; break;
        case adType::Single: d.Type = daoType::Single; break;
        case adType::Double: case adType::Currency: d.Type = daoType::Double; break;
        case adType::Date: case adType::DBDate: case adType::DBTimeStamp: d.Type = daoType::Date; break;
        case adType::DBTime: d.Type = daoType::Time; break;
        case adType::Boolean: d.Type = daoType::Boolean; break;
        case adType::Decimal: d.Type = daoType::Decimal; break;
        case adType::Char: case adType::VarChar: case adType::VarWChar: d.Type = daoType::Text; break;
        case adType::LongVarWChar: d.Type = daoType::Memo; break;
        // Type 0 has no local declaration, so such a field makes CreateLocalTable throw instead of
        // being dropped silently.
        default: d.Type = 0;
        }
        // Sizes are capped at 255: 50 stays 50, and 256 or more becomes 255. The size counts only
        // for Text columns.
        d.Size = f.definedSize < 256 ? f.definedSize : 255;
        d.AllowZeroLength = true;
    }
}

int CreateLocalTable(const LocalTableRef& ref, const FieldDefinitions& defs, int keepFile)
{
    const QString table = ref.TableName.trimmed();
    CheckTableName(table, QStringLiteral("local result table"), false);
    QStringList columns;
    for (const FieldDefinition& d : usedDefinitions(defs)) {
        const QString type = localDeclaration(d);
        if (type.isEmpty())
            throw db::Error(QStringLiteral("The field \"%1\" has a data type the local result table cannot hold.").arg(d.Name));
        columns << QuoteIdentifier(d.Name) + ' ' + type;
    }
    if (columns.isEmpty()) throw db::Error(QStringLiteral("The local result table \"%1\" has no fields.").arg(table));
    // The name and all columns have been accepted by now, so a definition that cannot be held
    // leaves the former result file in place. A keepFile above 0 skips the removal and adds the
    // table to the existing file, as is done for PRINT_REPORT.
    if (keepFile <= 0 && QFileInfo::exists(ref.DatabaseFile) && !QFile::remove(ref.DatabaseFile))
        throw db::Error(QStringLiteral("The local result database %1 cannot be replaced.").arg(ref.DatabaseFile));
    // The local result holds copies of the print history: only its owner reads it.
    const QString folder = QFileInfo(ref.DatabaseFile).absolutePath();
    filemodes::makeFolder(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Made new by a rename into its name, so a link standing there (one that names
    // nothing included) is replaced, never written through; one that names a file is
    // refused by the database layer.
    if (!QFileInfo::exists(ref.DatabaseFile)) {
        QString problem;
        // The descriptor serves only to create the empty file, readable and writable by its owner,
        // before any rows go in. It is closed at once, and the database is opened by name; SQLite
        // takes an empty file as a new database.
        const int fd = filemodes::createInPlaceOf(ref.DatabaseFile, 0600, &problem);
        if (fd < 0)
            throw db::Error(QStringLiteral("The local result database %1 cannot be created.").arg(ref.DatabaseFile));
        ::close(fd);
    } else if (!QFileInfo(ref.DatabaseFile).isSymLink()) {
        QFile::setPermissions(ref.DatabaseFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    db::ConnectionPtr local = db::Connection::open(ref.DatabaseFile, {}, db::Connection::Mode::Create);
    // There is no IF NOT EXISTS, so a table of this name already in a kept file is an error and
    // its old columns are not quietly reused.
    local->execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteIdentifier(table), columns.join(", ")));
    return 1;
}

db::ConnectionPtr OpenLocalResult(const QString& file)
{
    db::ConnectionPtr c = db::Connection::open(file);
    // SQLite then no longer waits for writes to reach the disk. A power cut could damage the file,
    // which is bearable because the local result is made anew from the report's data.
    c->execute(QStringLiteral("PRAGMA synchronous = OFF"));
    // The library overwrites every freed page by default: emptying a large result
    // for the next filter would write it all again. The file is nobody else's.
    c->execute(QStringLiteral("PRAGMA secure_delete = OFF"));
    // Large sorts spill to temporary files instead of filling memory.
    c->execute(QStringLiteral("PRAGMA temp_store = FILE"));
    return c;
}

// Pairs source fields with local columns by name, without regard to case, and skips a source field
// that has no column. The column list and the remembered source positions grow together, so the
// values always line up with the placeholders. Source fields A, X, B against local columns A, B
// give positions 0 and 2 and an insert with two placeholders.
LocalInsert::LocalInsert(const QStringList& sourceFields, const LocalTableRef& ref, const FieldDefinitions& defs)
{
    const QString table = ref.TableName.trimmed();
    CheckTableName(table, QStringLiteral("local result table"), false);
    const FieldDefinitions used = usedDefinitions(defs);
    QStringList columns;
    for (int i = 0; i < sourceFields.size(); ++i) {
        for (const FieldDefinition& d : used) {
            if (d.Name.compare(sourceFields[i], Qt::CaseInsensitive) == 0) {
                copied.append({i, d.Type});
                columns << QuoteIdentifier(sourceFields[i]);
                break;
            }
        }
    }
    if (copied.isEmpty())
        throw db::Error(QStringLiteral("No field of the result is a column of the local result table \"%1\".").arg(table));
    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)")
              .arg(QuoteIdentifier(table), columns.join(','), QStringList(copied.size(), QStringLiteral("?")).join(','));
}

void LocalInsert::insert(db::Connection& local, const std::function<QVariant(int)>& valueOf) const
{
    QVariantList params;
    params.reserve(copied.size());
    // valueOf is asked by the position in the source, not by the place in the insert: in a copy of
    // the first and third fields it is called with 0 and then 2.
    for (const Copied& c : copied) params << localValue(valueOf(c.field), c.type);
    local.execute(sql, params);
}

QVariant LocalValue(const QVariant& v, int daoType) { return localValue(v, daoType); }

namespace {

// Keeps the statement open between batches, so each read goes on at the row where the last one
// stopped and the whole result never has to be held in memory.
class HeldStatement : public RowSource {
public:
    explicit HeldStatement(db::Recordset r) : rows(std::move(r)) {}
    QStringList fields() const override
    {
        QStringList out;
        for (int i = 0; i < rows.fieldCount(); ++i) out << rows.fieldName(i);
        return out;
    }
    bool read(int most, const std::function<void(const db::Recordset&)>& take) override
    {
        // The row is handed over before moveNext, so take sees it as the current one and must read
        // what it needs during the call.
        for (int n = 0; n < most && !rows.eof(); ++n, rows.moveNext()) take(rows);
        // True while rows remain. Five rows read two at a time give true, true, false; with four
        // rows the second read already answers false, so no empty batch follows.
        return !rows.eof();
    }
private:
    db::Recordset rows;
};

}  // namespace

std::unique_ptr<RowSource> StatementRows(db::Recordset rows) { return std::make_unique<HeldStatement>(std::move(rows)); }

// The insert is built from the fields of rows, after source has been moved into it. Members are
// initialised in the order of their declaration, so rows has to be declared before into.
StreamedCopy::StreamedCopy(std::unique_ptr<RowSource> source, db::ConnectionPtr local, const LocalTableRef& ref,
                           const FieldDefinitions& defs)
    : rows(std::move(source)), conn(std::move(local)), table(ref.TableName.trimmed()), into(rows->fields(), ref, defs)
{
}

// Copies one batch of at most the given number of rows in its own transaction and answers whether
// more are left, so a caller repeats it until it returns false. After the end or a failure,
// further calls do nothing.
bool StreamedCopy::copy(int most)
{
    if (done) return false;
    try {
        // Declared inside the try, so the transaction object is already gone when the handler
        // starts its own DELETE.
        db::Transaction t(*conn);
        done = !rows->read(most, [this](const db::Recordset& r) {
            into.insert(*conn, [&r](int field) { return r.value(field); });
            ++count;
        });
        t.commit();
    } catch (...) {
        // A row that cannot be copied ends the copy, and the local table keeps
        // none of its rows.
        count = 0;
        done = true;
        // Earlier batches are already committed and have to be removed by hand: with batches of
        // 500, a bad row 1200 comes after 1000 stored rows. The DELETE empties the whole table,
        // including rows that stood there before the copy.
        conn->execute(QStringLiteral("DELETE FROM ") + QuoteIdentifier(table));
        throw;
    }
    return !done;
}

QVariant NullToZero(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QVariant::fromValue<qint16>(0);
    return v;
}

QString NullToEmpty(const QVariant& v) { return values::FieldText(v).trimmed(); }

bool IsProgramTable(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    // The prefix covers SQLite's internal tables, such as sqlite_master, which no CREATE TABLE
    // statement of the schemas names.
    return n.startsWith(QLatin1String("SQLITE_")) || programTables().contains(n);
}

// A work table gets dropped and made again, so with workTable set the program's own names are
// refused too. Local result tables live in a file of their own and need only a plain name. Callers
// must run this before their first change, because the message promises that nothing was changed.
void CheckTableName(const QString& name, const QString& role, bool workTable)
{
    const QString n = name.trimmed();
    if (!IsPlainIdentifier(n))
        throw db::Error(QStringLiteral("The report names \"%1\" as its %2: only a plain table name "
                                       "(letters, digits and _) can be used. Nothing was changed.").arg(n, role));
    if (workTable && IsProgramTable(n))
        throw db::Error(QStringLiteral("The report names the program's own table \"%1\" as its %2. "
                                       "Nothing was changed.").arg(n, role));
}

void DropWorkTable(db::Connection& conn, const QString& name)
{
    CheckTableName(name, QStringLiteral("work table"), true);
    // A report may give its rows as a view, which only DROP VIEW takes away; the
    // name is looked up as a statement finds it, the connection's own tables first.
    const QString kind = db::text(conn.scalar(
        QStringLiteral("SELECT type FROM (SELECT type, 0 AS n FROM sqlite_temp_master WHERE name = ? COLLATE NOCASE "
                       "UNION ALL SELECT type, 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE) "
                       "WHERE type IN ('table', 'view') ORDER BY n LIMIT 1"),
        {name.trimmed(), name.trimmed()}));
    // A name found nowhere also takes the DROP TABLE branch, where IF EXISTS makes it a step
    // without effect; the first run of a report relies on this.
    conn.execute((kind == QLatin1String("view") ? QStringLiteral("DROP VIEW IF EXISTS %1")
                                                 : QStringLiteral("DROP TABLE IF EXISTS %1"))
                     .arg(QuoteIdentifier(name.trimmed())));
}

// Makes the first installed printer whose name contains the PRINTER text of TEC the current one,
// without regard to case: "label" finds "Back Label 2". A blank text matches the first printer
// listed, and when nothing matches, the current printer stays as it was, without a message.
void SelectTecPrinter(const db::ConnectionPtr& main)
{
    try {
        // Thrown inside the function's own try, as is the error for an empty TEC, so both end in
        // the message box below and the caller carries on.
        if (!main) throw db::Error(QStringLiteral("Operation is not allowed when the object is closed."));
        db::Recordset rs = main->query(QStringLiteral("SELECT PRINTER FROM TEC ORDER BY rowid LIMIT 1"));
        if (rs.eof()) throw db::Error(NoCurrentRecordMessage());
        const QString wanted = db::text(rs.value(0)).trimmed().toUpper();
        for (const QString& name : printers::InstalledPrinters()) {
            if (name.toUpper().contains(wanted)) {
                printers::SetCurrentPrinter(name);
                return;
            }
        }
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromStdString(e.what()), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("Set Default Printer"));
    }
}

}  // namespace reports
