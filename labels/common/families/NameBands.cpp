/*
 * Serves name-band tables from one map keyed "family/table", filled from the embedded band files.
 * The first look-up parses every file, so a malformed line or a short table anywhere throws,
 * whichever table was asked for.
 */
#include "NameBands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <stdexcept>

namespace labels {

namespace {

// The length bands as the files name them, in table order.
const char* const BandNames[] = {"1-7", "8-10", "11-13", "14-16", "17-19", "20-22", "23-25", "26-28", "29-30"};

[[noreturn]] void fault(const QString& what) { throw std::logic_error(what.toStdString()); }

// A data line holds the table's name, its band and six values, split on white space. Blank lines
// and lines starting with # are skipped.
std::map<QString, NameBandTable> readAll()
{
    std::map<QString, NameBandTable> tables;
    std::map<QString, int> filled;
    const QRegularExpression space(QStringLiteral("\\s+"));
    const QDir dir(QStringLiteral(":/bands"));
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.bands")}, QDir::Files)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) fault("name bands not readable: " + info.fileName());
        int lineNo = 0;
        while (!file.atEnd()) {
            ++lineNo;
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith('#')) continue;
            const QStringList f = line.split(space);
            const QString key = info.completeBaseName() + '/' + f.value(0);
            // Rows filled so far for this table, zero for a new key; it is both the row to write
            // and the band expected. With two rows read, the next line must name "11-13".
            const int next = filled[key];
            // The order of the tests matters: the size guards f[1], and next >= 9 stops a tenth
            // row before it indexes past BandNames.
            if (f.size() != 8 || next >= 9 || f[1] != QLatin1String(BandNames[next]))
                fault(QStringLiteral("%1 line %2: not the next band of %3").arg(info.fileName()).arg(lineNo).arg(f[0]));
            for (int i = 0; i < 6; ++i) tables[key][next][i] = f[2 + i];
            filled[key] = next + 1;
        }
    }
    // Catches a table that ends early, which the line checks above cannot see.
    for (const auto& [key, count] : filled)
        if (count != 9) fault("name bands incomplete: " + key);
    return tables;
}

}  // namespace

const NameBandTable& NameBands(const QString& family, const QString& table)
{
    // Filled whole before the first look-up and never changed, so references stay valid.
    static const std::map<QString, NameBandTable> tables = readAll();
    const auto it = tables.find(family + '/' + table);
    if (it == tables.end()) fault("no name bands " + family + '/' + table);
    return it->second;
}

}  // namespace labels
