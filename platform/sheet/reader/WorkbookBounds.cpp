#include "WorkbookBounds.h"

#include <QtEndian>

namespace sheet::bounds {
namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 LastRegular = 0xFFFFFFFA;  // higher values are markers, not sectors

quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// The compound file: its sectors, the allocation table and the streams in it.
class Compound {
public:
    explicit Compound(const QByteArray& f) : file(f) {}

    bool load()
    {
        if (file.size() < 512 || !file.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) return false;
        const quint16 shift = u16(file, 0x1E);
        if (shift != 9 && shift != 12) return false;
        sectorSize = qsizetype(1) << shift;
        miniShift = u16(file, 0x20);
        if (miniShift < 1 || miniShift > shift) return false;
        sectorCount = quint64((file.size() - 512 + sectorSize - 1) / sectorSize) + 1;
        // The header's own counts say which allocation-table sectors there are: the
        // first of them in the header's 109 slots, the rest in the chain of extra
        // lists. Slots past the count are unused and never read; every sector the
        // counts name must lie in the file, or the file is not walked at all.
        const quint32 fatCount = u32(file, 0x2C);
        const quint32 extraCount = u32(file, 0x48);
        if (fatCount == 0 || quint64(fatCount) > sectorCount || quint64(extraCount) > sectorCount) return false;
        QList<quint32> fatSectors;
        for (quint32 i = 0; i < qMin<quint32>(fatCount, 109); ++i) fatSectors << u32(file, 0x4C + 4 * qsizetype(i));
        quint32 extra = u32(file, 0x44);
        for (quint32 steps = 0; quint32(fatSectors.size()) < fatCount; ++steps) {
            if (steps >= extraCount) return false;
            const qsizetype at = offsetOf(extra);
            if (at < 0) return false;
            for (qsizetype i = 0; i + 1 < sectorSize / 4 && quint32(fatSectors.size()) < fatCount; ++i)
                fatSectors << u32(file, at + 4 * i);
            extra = u32(file, at + sectorSize - 4);
        }
        for (quint32 s : fatSectors) {
            const qsizetype at = offsetOf(s);
            if (at < 0) return false;
            for (qsizetype i = 0; i < sectorSize / 4; ++i) fat << u32(file, at + 4 * i);
        }
        miniCutoff = u32(file, 0x38);
        return true;
    }

    // The bytes of a chain of regular sectors, at most `limit` of them.
    std::optional<QByteArray> chain(quint32 first, quint64 limit) const
    {
        QByteArray out;
        for (quint32 s = first; s != EndOfChain && quint64(out.size()) < limit;) {
            const qsizetype at = offsetOf(s);
            if (at < 0 || s >= quint32(fat.size()) || quint64(out.size()) > quint64(file.size())) return std::nullopt;
            out += file.mid(at, sectorSize);
            s = fat[s];
        }
        if (quint64(out.size()) > limit) out.truncate(qsizetype(limit));
        return out;
    }

    // The workbook stream ("Workbook", or "Book" in older files).
    // `found`: set when the directory names such a stream, readable or not.
    std::optional<QByteArray> workbook(bool* found) const
    {
        const std::optional<QByteArray> dir = chain(u32(file, 0x30), quint64(file.size()));
        if (!dir || dir->size() < 128) {
            *found = true;  // no directory to look in: the structure is broken
            return std::nullopt;
        }
        for (qsizetype at = 0; at + 128 <= dir->size(); at += 128) {
            const quint16 nameBytes = u16(*dir, at + 0x40);
            if (nameBytes < 2 || nameBytes > 64 || quint8((*dir)[at + 0x42]) != 2) continue;
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir->constData() + at),
                                                    nameBytes / 2 - 1);
            if (name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) != 0
                && name.compare(QLatin1String("Book"), Qt::CaseInsensitive) != 0)
                continue;
            *found = true;
            const quint32 start = u32(*dir, at + 0x74);
            const quint64 size = u32(*dir, at + 0x78);
            if (size >= miniCutoff) return chain(start, size);
            return miniStream(*dir, start, size);
        }
        return std::nullopt;
    }

private:
    qsizetype offsetOf(quint32 sector) const
    {
        if (sector > LastRegular || quint64(sector) + 1 >= sectorCount) return -1;
        const qsizetype at = (qsizetype(sector) + 1) * sectorSize;
        return at + sectorSize <= file.size() ? at : -1;
    }

    // A small stream kept in the root entry's mini stream, in mini sectors.
    std::optional<QByteArray> miniStream(const QByteArray& dir, quint32 first, quint64 size) const
    {
        const std::optional<QByteArray> mini = chain(u32(dir, 0x74), quint64(file.size()));
        const std::optional<QByteArray> miniFat = chain(u32(file, 0x3C), quint64(file.size()));
        if (!mini || !miniFat) return std::nullopt;
        const qsizetype miniSize = qsizetype(1) << miniShift;
        QByteArray out;
        for (quint32 s = first; s != EndOfChain && quint64(out.size()) < size;) {
            const qsizetype at = qsizetype(s) * miniSize;
            if (s > LastRegular || at + miniSize > mini->size() || qsizetype(s) * 4 + 4 > miniFat->size()
                || out.size() > mini->size())
                return std::nullopt;
            out += mini->mid(at, miniSize);
            s = u32(*miniFat, qsizetype(s) * 4);
        }
        out.truncate(qsizetype(qMin<quint64>(size, quint64(out.size()))));
        return out;
    }

    const QByteArray& file;
    qsizetype sectorSize = 512;
    quint16 miniShift = 6;
    quint64 sectorCount = 0;
    quint32 miniCutoff = 4096;
    QList<quint32> fat;
};

}  // namespace

Survey survey(const QByteArray& file)
{
    Compound compound(file);
    if (!compound.load()) return {};
    bool found = false;
    const std::optional<QByteArray> stream = compound.workbook(&found);
    if (!stream) return {found ? Walk::NotWalkable : Walk::NoWorkbook, {}, {}};
    QList<Declared> out;
    // Where each sheet listed by the workbook begins in the stream, and the records
    // the walk is in: the workbook's own, a sheet's, or a chart's inside a sheet
    // (-1 for all but a sheet's).
    QList<quint32> sheetStarts;
    QList<QList<StoredCell>> stored;
    QList<qsizetype> within;
    // Records: a type and a length of two bytes each, then the record's bytes.
    for (qsizetype at = 0; at + 4 <= stream->size();) {
        const quint16 type = u16(*stream, at);
        const quint16 length = u16(*stream, at + 2);
        const qsizetype body = at + 4;
        if (body + length > stream->size()) break;
        if (type == 0x0085 && length >= 4) {  // a sheet of the workbook: where its records begin
            sheetStarts << u32(*stream, body);
            stored.append(QList<StoredCell>());
        }
        const qsizetype current = within.isEmpty() ? -1 : within.last();
        if (type == 0x0809) {  // the beginning of the workbook's, a sheet's or a chart's records
            within << sheetStarts.indexOf(quint32(at));
        } else if (type == 0x000A) {  // their end
            if (!within.isEmpty()) within.removeLast();
        } else if (current >= 0 && qsizetype(stored[current].size()) < qsizetype(MaxCells)) {
            // No sheet an import reads holds more cells than that.
            if (type == 0x0205 && length >= 8) {  // a true/false or error value
                const bool error = (*stream)[body + 7] != 0;
                stored[current] << StoredCell{u16(*stream, body), u16(*stream, body + 2),
                                              error ? StoredCell::Kind::Error : StoredCell::Kind::Boolean};
            } else if (type == 0x0006 && length >= 20) {  // a formula
                stored[current] << StoredCell{u16(*stream, body), u16(*stream, body + 2), StoredCell::Kind::Formula};
            }
        }
        if (type == 0x0200 && length == 14)  // Excel 97-2003: rows in four bytes
            out << Declared{u32(*stream, body + 4), u16(*stream, body + 10)};
        else if (type == 0x0200 && length == 10)  // Excel 5 and 95: rows in two bytes
            out << Declared{u16(*stream, body + 2), u16(*stream, body + 6)};
        else if (type == 0x0200)  // a dimensions record of no known form: the library would read beyond it
            return {};
        at = body + length;
    }
    return {Walk::Walked, out, stored};
}

Declared largest(const QList<Declared>& sheets)
{
    Declared most;
    for (const Declared& d : sheets) {
        most.rows = qMax(most.rows, d.rows);
        most.columns = qMax(most.columns, d.columns);
    }
    return most;
}

bool fits(const QList<Declared>& sheets, quint64 fileSize)
{
    quint64 cells = 0;
    for (const Declared& d : sheets) {
        if (d.rows > MaxRows || d.columns > MaxColumns) return false;
        cells += d.rows * d.columns;
    }
    return cells <= MaxCells && cells <= fileSize * CellsPerFileByte;
}

}  // namespace sheet::bounds
