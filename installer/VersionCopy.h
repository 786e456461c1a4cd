#pragma once
// The copy of one file into its destination: written to a temporary file in the
// destination folder, flushed to the disk, then renamed over the file that stood
// there, so that the destination holds the old file or the whole new one and never
// a part. Its result carries the bits the copy questions of the file installation
// know (the version-installation result flags).
#include <QString>

namespace instavo {

enum : long {
    VIF_TEMPFILE = 0x1, VIF_SRCOLD = 0x4, VIF_DIFFLANG = 0x8, VIF_DIFFCODEPG = 0x10, VIF_DIFFTYPE = 0x20,
    VIF_WRITEPROT = 0x40, VIF_FILEINUSE = 0x80, VIF_OUTOFSPACE = 0x100, VIF_ACCESSVIOLATION = 0x200,
    VIF_SHARINGVIOLATION = 0x400, VIF_CANNOTCREATE = 0x800, VIF_CANNOTDELETE = 0x1000,
    VIF_CANNOTRENAME = 0x2000, VIF_OUTOFMEMORY = 0x8000, VIF_CANNOTREADSRC = 0x10000,
    VIF_CANNOTREADDST = 0x20000, VIF_BUFFTOOSMALL = 0x40000,
};

// The system calls the copy makes; each returns 0 or the system's error number.
// Tests put in their own to make a disk full or a write refused.
class FileOperations {
public:
    virtual ~FileOperations() = default;
    virtual int openRead(const QString& path, int* fd);
    // Creates a new file (never an existing one) with `mode`.
    virtual int createNew(const QString& path, int mode, int* fd);
    virtual int read(int fd, char* buffer, long size, long* got);
    virtual int write(int fd, const char* data, long size, long* written);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const QString& from, const QString& to);
    virtual int remove(const QString& path);
};
FileOperations& fileOperations();

// Copies sourceFolder & sourceName to destFolder & destName. `tempFile` holds the
// temporary copy's full path while the copy runs and is empty again when it returns
// (the temporary copy is gone on every failure). 0 when copied.
long InstallFileByVersion(const QString& sourceFolder, const QString& sourceName, const QString& destFolder,
                          const QString& destName, QString* tempFile);

}  // namespace instavo
