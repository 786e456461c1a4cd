// kelvane-sheet-reader: reads one workbook with FreeXL and writes what it found
// to its standard output in the sheet reader's record form. It runs as a process
// of its own so that a workbook that crashes the library ends only this process.
//   kelvane-sheet-reader names <workbook>
//   kelvane-sheet-reader sheet <workbook> <sheet name>
#include "FreexlSheet.h"
#include "platform/sheet/SheetWire.h"

#include <sys/resource.h>

#include <QByteArray>
#include <QFile>
#include <cstdio>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVANE_HAS_ASAN 1
#endif
#endif
#ifndef KELVANE_HAS_ASAN
#define KELVANE_HAS_ASAN 0
#endif

namespace {

void limitResources()
{
    // A crash leaves no core file behind. Workbooks that declare more than the
    // largest sheet an import reads are refused before they are opened, so reading
    // any other stays well inside these bounds; a workbook that makes the library
    // allocate or loop without end fails here instead of starving the workstation.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Under the address sanitizer (a review build) the sanitizer's shadow memory
    // takes terabytes of address space; there the bound is the sanitizer's own.
#if !defined(__SANITIZE_ADDRESS__) && !KELVANE_HAS_ASAN
    const rlim_t memory = rlim_t(sheet::ReaderMemoryLimitMB) << 20;
    const rlimit space{memory, memory};
    setrlimit(RLIMIT_AS, &space);
#endif
    const rlimit cpu{rlim_t(sheet::ReaderCpuLimitSeconds), rlim_t(sheet::ReaderCpuLimitSeconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
}

int write(const QByteArray& record)
{
    const size_t n = std::fwrite(record.constData(), 1, size_t(record.size()), stdout);
    return n == size_t(record.size()) && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    limitResources();
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (!((mode == "names" && argc == 3) || (mode == "sheet" && argc == 4))) {
        std::fprintf(stderr, "usage: %s names <workbook> | sheet <workbook> <sheet name>\n", argv[0]);
        return 2;
    }
    const QString path = QFile::decodeName(argv[2]);
    try {
        if (mode == "names") return write(sheet::wire::encodeNames(sheet::freexl::sheetNames(path)));
        return write(sheet::wire::encodeTable(sheet::freexl::readSheet(path, QString::fromUtf8(argv[3]))));
    } catch (const sheet::Error& e) {
        return write(sheet::wire::encodeError(e.description()));
    } catch (const std::bad_alloc&) {
        return write(sheet::wire::encodeError(
            QStringLiteral("The workbook \"%1\" is too large to be read.").arg(path)));
    }
}
