#include "SheetWire.h"

#include <QLocale>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

namespace sheet::wire {

// A character takes one to four bytes, and every byte that is not part of one
// shows as a replacement character of its own; a byte-order mark in front (three
// bytes) shows as nothing. So the first most + 1 characters lie in the first
// 4 * (most + 1) + 3 bytes, and only those are decoded.
Shown shown(QByteArrayView utf8, qsizetype most)
{
    const QString s = QString::fromUtf8(utf8.first(std::min(utf8.size(), (most + 2) * 4)));
    Shown out;
    qsizetype end = 0;
    for (; end < s.size() && out.characters < most; ++out.characters)
        end += s[end].isHighSurrogate() && end + 1 < s.size() && s[end + 1].isLowSurrogate() ? 2 : 1;
    out.more = end < s.size();
    out.text = s.first(end);
    return out;
}

namespace {

constexpr char signature[4] = {'K', 'V', 'S', '1'};
constexpr char endMark[4] = {'E', 'N', 'D', '.'};
// A cell of another kind than a plain value comes as Marked, its kind, then the cell.
enum Cell : char { Null = 0, Text = 1, Whole = 2, Decimal = 3, Marked = 4 };

class Writer {
public:
    Writer(char kind) { out.append(signature, 4); out.append(kind); }
    void u32(quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); }
    void byte(char c) { out.append(c); }
    void i64(qint64 v) { char b[8]; qToLittleEndian(v, b); out.append(b, 8); }
    void text(const QString& s)
    {
        const QByteArray u = s.toUtf8();
        u32(quint32(u.size()));
        out.append(u);
    }
    void texts(const QStringList& list)
    {
        u32(quint32(list.size()));
        for (const QString& s : list) text(s);
    }
    void cell(const QVariant& v) { appendCell(out, v); }
    QByteArray finish() { out.append(endMark, 4); return out; }

private:
    QByteArray out;
};

// Reads within the bytes only; the first read past their end (or any count
// larger than the bytes left could hold) marks the whole input as bad.
class Reader {
public:
    explicit Reader(const QByteArray& b) : bytes(b) {}
    bool bad = false;

    bool take(void* dst, qsizetype n)
    {
        if (bad || n < 0 || bytes.size() - at < n) { bad = true; return false; }
        std::memcpy(dst, bytes.constData() + at, size_t(n));
        at += n;
        return true;
    }
    char byte()
    {
        char c = 0;
        take(&c, 1);
        return c;
    }
    quint32 u32()
    {
        char b[4] = {};
        return take(b, 4) ? qFromLittleEndian<quint32>(b) : 0;
    }
    qint64 i64()
    {
        char b[8] = {};
        return take(b, 8) ? qFromLittleEndian<qint64>(b) : 0;
    }
    // A count of items of at least `least` bytes each, checked against what is left.
    quint32 count(qsizetype least)
    {
        const quint32 n = u32();
        if (!bad && qsizetype(n) > (bytes.size() - at) / least) bad = true;
        return bad ? 0 : n;
    }
    // A text's bytes, where they are.
    QByteArrayView raw()
    {
        const quint32 n = count(1);
        if (bad) return {};
        const QByteArrayView u(bytes.constData() + at, qsizetype(n));
        at += n;
        return u;
    }
    // Passes over one cell, checking its form; where its value begins. A cell of
    // another kind than a plain value comes marked with its kind first.
    qsizetype skipCell(CellKind& kind)
    {
        kind = CellKind::Value;
        qsizetype start = at;
        char code = byte();
        if (code == Marked) {
            const quint8 k = quint8(byte());
            if (k == 0 || k > quint8(CellKind::Error)) bad = true;
            kind = CellKind(k);
            start = at;
            code = byte();
        }
        char skipped[8];
        switch (code) {
        case Null: break;
        case Text: {
            const quint32 n = count(1);
            if (!bad) at += n;
            break;
        }
        case Whole:
        case Decimal: take(skipped, 8); break;
        default: bad = true;
        }
        return start;
    }
    bool atEnd()
    {
        char e[4] = {};
        return take(e, 4) && std::memcmp(e, endMark, 4) == 0 && at == bytes.size();
    }

private:
    const QByteArray& bytes;
    qsizetype at = 0;
};

QString grouped(qint64 n) { return QLocale(QLocale::English).toString(n); }

// A name as the reader hands it over, or "" with `beyond` set to `longer` when it
// has more than `most` characters. Its length is checked on the characters it
// shows, before the rest of it is decoded.
Shown boundedName(Reader& r, qsizetype most, const QString& longer, QString& beyond)
{
    Shown name = shown(r.raw(), most);
    if (name.more) {
        beyond = longer;
        name = {};
    }
    return name;
}

QString sheetNameLonger()
{
    return QStringLiteral("a sheet name longer than the %1 characters a workbook keeps").arg(grouped(SheetNameLimit));
}

// How many characters a sheet's name takes in a list of them: in quotes, after
// a comma and a blank unless it comes first.
qsizetype listed(qsizetype characters, bool first) { return characters + 2 + (first ? 0 : 2); }

}  // namespace

QStringList namesThatFit(const QStringList& names)
{
    QStringList out;
    qsizetype taken = 0;
    for (const QString& name : names) {
        taken += listed(shown(name.toUtf8(), SheetNameLimit).characters, out.isEmpty());
        if (taken > SheetNamesLimit) break;
        out << name;
    }
    return out;
}

void appendCell(QByteArray& out, const QVariant& v)
{
    char b[8];
    const auto i64 = [&](qint64 x) {
        qToLittleEndian(x, b);
        out.append(b, 8);
    };
    if (v.isNull() || !v.isValid()) {
        out.append(char(Null));
        return;
    }
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        out.append(char(Whole));
        i64(v.toLongLong());
        return;
    case QMetaType::Double: {
        out.append(char(Decimal));
        const double d = v.toDouble();
        qint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        i64(bits);
        return;
    }
    default: {
        out.append(char(Text));
        const QByteArray u = v.toString().toUtf8();
        qToLittleEndian(quint32(u.size()), b);
        out.append(b, 4);
        out.append(u);
    }
    }
}

QVariant cellAt(const QByteArray& bytes, qsizetype at)
{
    const char* p = bytes.constData() + at;
    switch (p[0]) {
    case Text: {
        const quint32 n = qFromLittleEndian<quint32>(p + 1);
        return QVariant(QString::fromUtf8(p + 5, qsizetype(n)));
    }
    case Whole: return QVariant(qFromLittleEndian<qint64>(p + 1));
    case Decimal: {
        const qint64 bits = qFromLittleEndian<qint64>(p + 1);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return QVariant(d);
    }
    default: return QVariant();
    }
}

QByteArray encodeError(const QString& description)
{
    Writer w('E');
    w.text(description);
    return w.finish();
}

QByteArray encodeNames(const QStringList& names)
{
    Writer w('N');
    w.texts(namesThatFit(names));
    return w.finish();
}

QByteArray encodeTable(const Table& table)
{
    Writer w('T');
    w.text(table.sheetName());
    w.texts(table.columnNames());
    w.u32(quint32(table.rowCount()));
    for (int r = 0; r < table.rowCount(); ++r) {
        w.u32(quint32(table.columnCount()));
        for (int c = 0; c < table.columnCount(); ++c) {
            if (const CellKind k = table.kind(r, c); k != CellKind::Value) {
                w.byte(char(Marked));
                w.byte(char(k));
            }
            w.cell(table.value(r, c));
        }
    }
    return w.finish();
}

Decoded decode(const QByteArray& bytes)
{
    Decoded d;
    Reader r(bytes);
    char sig[4] = {};
    if (!r.take(sig, 4) || std::memcmp(sig, signature, 4) != 0) return d;
    switch (r.byte()) {
    case 'E': {
        d.kind = Decoded::Kind::Error;
        const QByteArrayView u = r.raw();
        if (r.bad || u.isEmpty()) return d;
        // A message box lays out all it is given: a longer text is cut, never shown whole.
        const Shown message = shown(u, ReaderMessageLimit);
        if (message.more) {
            d.beyond = QStringLiteral("a message longer than the %1 characters a message shows, which begins \"%2…\"")
                           .arg(grouped(ReaderMessageLimit), message.text);
            return d;
        }
        d.error = message.text;
        break;
    }
    case 'N': {
        d.kind = Decoded::Kind::Names;
        // As many names as a list of them shows in a message: the program needs no
        // more, and the reader hands back no more.
        const quint32 n = r.count(4);
        qsizetype taken = 0;
        for (quint32 i = 0; i < n && !r.bad; ++i) {
            const Shown name = boundedName(r, SheetNameLimit, sheetNameLonger(), d.beyond);
            if (!d.beyond.isEmpty()) return d;
            taken += listed(name.characters, i == 0);
            if (taken > SheetNamesLimit) {
                d.beyond = QStringLiteral("%1 sheet names, more than fit in the %2 characters a list of them shows")
                               .arg(grouped(n), grouped(SheetNamesLimit));
                return d;
            }
            d.names << name.text;
        }
        break;
    }
    case 'T': {
        d.kind = Decoded::Kind::Table;
        const QString name = boundedName(r, SheetNameLimit, sheetNameLonger(), d.beyond).text;
        if (!d.beyond.isEmpty()) return d;
        const quint32 columnCount = r.count(4);
        if (r.bad) return d;
        if (columnCount > quint32(SheetColumnLimit)) {
            d.beyond = QStringLiteral("%1 columns, more than the %2 an Excel 97-2003 sheet has")
                           .arg(grouped(columnCount), grouped(SheetColumnLimit));
            return d;
        }
        QStringList columns;
        columns.reserve(columnCount);
        for (quint32 c = 0; c < columnCount && !r.bad; ++c) {
            columns << boundedName(r, ColumnNameLimit, QStringLiteral("a column name longer than %1 characters")
                                                           .arg(grouped(ColumnNameLimit)), d.beyond).text;
            if (!d.beyond.isEmpty()) return d;
        }
        const quint32 n = r.count(4);
        if (r.bad) return d;
        // The header is the sheet's first row; the rows counted here are those below it.
        if (qint64(n) >= SheetRowLimit) {
            d.beyond = QStringLiteral("%1 rows below its header, more than the %2 an Excel 97-2003 sheet has below "
                                      "its header")
                           .arg(grouped(n), grouped(SheetRowLimit - 1));
            return d;
        }
        if (qint64(n) * columnCount > SheetCellLimit) {
            d.beyond = QStringLiteral("%1 cells, more than the %2 of the largest sheet an import reads")
                           .arg(grouped(qint64(n) * columnCount), grouped(SheetCellLimit));
            return d;
        }
        // The cells stay where they are, in the reader's output; the table keeps
        // where each begins.
        QList<quint32> starts;
        struct Mark { int row, column; CellKind kind; };
        QList<Mark> marked;
        starts.reserve(qsizetype(n) * columns.size());
        for (quint32 i = 0; i < n && !r.bad; ++i) {
            const quint32 cells = r.count(1);
            if (cells != quint32(columns.size())) r.bad = true;
            for (quint32 c = 0; c < cells && !r.bad; ++c) {
                CellKind k;
                starts << quint32(r.skipCell(k));
                if (k != CellKind::Value) marked.append({int(i), int(c), k});
            }
        }
        if (r.bad || bytes.size() > qsizetype(std::numeric_limits<quint32>::max())) return d;
        d.table = Table(name, columns, bytes, std::move(starts));
        for (const Mark& m : marked) d.table.setKind(m.row, m.column, m.kind);
        break;
    }
    default:
        return d;
    }
    d.ok = !r.bad && r.atEnd();
    return d;
}

}  // namespace sheet::wire
