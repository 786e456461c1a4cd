// Fuzz target of the sheet reader: the bytes as a workbook, read with FreeXL in
// this process (as the reader process reads it) and as the reader's record (as the
// program decodes it). A crash inside FreeXL here is what the reader process keeps
// away from the program: keep the input in tests/fixtures/damaged-xls, where the
// suite reads it through the reader process. A crash or a leak in our own code
// is a fault to mend.
#include "platform/sheet/SheetWire.h"
#include "platform/sheet/reader/FreexlSheet.h"

#include <QFile>
#include <QTemporaryFile>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const sheet::wire::Decoded d = sheet::wire::decode(bytes);
    if (d.ok && d.kind == sheet::wire::Decoded::Kind::Table)
        for (int r = 0; r < d.table.rowCount(); ++r)
            for (int c = 0; c < d.table.columnCount(); ++c) (void)d.table.text(r, c);

    static QTemporaryFile file;
    if (!file.isOpen() && !file.open()) return 0;
    file.resize(0);
    file.seek(0);
    file.write(bytes);
    file.flush();
    try {
        for (const QString& name : sheet::freexl::sheetNames(file.fileName())) {
            const sheet::Table t = sheet::freexl::readSheet(file.fileName(), name);
            (void)sheet::wire::decode(sheet::wire::encodeTable(t));
        }
    } catch (const sheet::Error&) {
    }
    return 0;
}
