/*
 * Copies a file through a temporary neighbour that is flushed and then renamed into place.
 * InstallFileByVersion makes its opening, reading, writing and renaming calls through the current
 * FileOperations object, which setFileOperations can replace. Those calls return error numbers,
 * which become VIF flags according to the step that failed.
 */
#include "VersionCopy.h"

#include "TestSeams.h"
#include "FolderServices.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace instavo {
namespace {

FileOperations systemOperations;
// Not owned: an object set here must outlive its use. Null selects systemOperations.
FileOperations* current = nullptr;

// errno is read only after a negative result, since a successful call may leave an old value in
// it.
int errorOf(int result) { return result < 0 ? errno : 0; }

// What a failed creation, write or flush of the temporary copy means.
long writeFailure(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return VIF_OUTOFSPACE;
    case EACCES:
    case EPERM:
    case EROFS: return VIF_WRITEPROT;
    case ENOMEM: return VIF_OUTOFMEMORY;
    case ETXTBSY:
    case EBUSY: return VIF_FILEINUSE;
    default: return VIF_CANNOTCREATE;
    }
}

// Differs from writeFailure in its default, so an error not listed is reported as a failed rename,
// not a failed creation.
long renameFailure(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return VIF_WRITEPROT;
    case ETXTBSY:
    case EBUSY: return VIF_FILEINUSE;
    case ENOSPC:
    case EDQUOT: return VIF_OUTOFSPACE;
    default: return VIF_CANNOTRENAME;
    }
}

}  // namespace

int FileOperations::openRead(const QString& path, int* fd)
{
    *fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    return errorOf(*fd);
}

int FileOperations::createNew(const QString& path, int mode, int* fd)
{
    *fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    return errorOf(*fd);
}

// Returning 0 with `got` at 0 means the end of the file; a failure also sets `got` to 0 but
// returns the error number.
int FileOperations::read(int fd, char* buffer, long size, long* got)
{
    const ssize_t n = ::read(fd, buffer, size_t(size));
    *got = n < 0 ? 0 : long(n);
    return errorOf(int(n < 0 ? -1 : 0));
}

int FileOperations::write(int fd, const char* data, long size, long* written)
{
    const ssize_t n = ::write(fd, data, size_t(size));
    *written = n < 0 ? 0 : long(n);
    return errorOf(int(n < 0 ? -1 : 0));
}

int FileOperations::sync(int fd) { return errorOf(::fsync(fd)); }
int FileOperations::close(int fd) { return errorOf(::close(fd)); }

int FileOperations::rename(const QString& from, const QString& to)
{
    return errorOf(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()));
}

int FileOperations::remove(const QString& path) { return errorOf(::unlink(QFile::encodeName(path).constData())); }

FileOperations& fileOperations() { return current ? *current : systemOperations; }
void setFileOperations(FileOperations* ops) { current = ops; }

// Compares no versions itself; it replaces whatever stands at the destination. Both folders must
// end with a slash, as the names are simply appended.
long InstallFileByVersion(const QString& sourceFolder, const QString& sourceName, const QString& destFolder,
                          const QString& destName, QString* tempFile)
{
    FileOperations& ops = fileOperations();
    tempFile->clear();
    const QString source = sourceFolder + sourceName;
    const QString destination = destFolder + destName;
    int in = -1;
    if (ops.openRead(source, &in) != 0) return VIF_CANNOTREADSRC;
    struct stat st {};
    // Only the permission bits carry over: 0755 stays 0755, and 04755 loses its set-user-ID bit.
    const int mode = ::fstat(in, &st) == 0 ? int(st.st_mode & 0777) : 0644;
    if (FileIsPresent(destination) && FileIsInUse(destination)) {
        ops.close(in);
        return VIF_FILEINUSE;
    }

    // A hidden name of its own in the destination folder: the rename that puts it in
    // place then never crosses a file system.
    int out = -1;
    // Starting with EEXIST lets the loop begin. Only a name already taken leads to another try, up
    // to 100; any other error stops at once.
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        *tempFile = destFolder + '.' + destName + '.' + QString::number(QRandomGenerator::global()->generate(), 36);
        error = ops.createNew(*tempFile, mode, &out);
    }
    if (error != 0) {
        ops.close(in);
        // Nothing was created under this name, so it is cleared without removing a file.
        tempFile->clear();
        return writeFailure(error);
    }

    long result = 0;
    char buffer[65536];
    for (;;) {
        long got = 0;
        if (ops.read(in, buffer, sizeof buffer, &got) != 0) {
            result = VIF_CANNOTREADSRC;
            break;
        }
        if (got == 0) break;
        // A write may be partial: if 40000 of 65536 bytes are taken, the next call sends 25536
        // from offset 40000.
        for (long done = 0; done < got && result == 0;) {
            long written = 0;
            error = ops.write(out, buffer + done, got - done, &written);
            // A write that takes nothing and reports no error would repeat forever, so it counts
            // as a full disk.
            if (error == 0 && written <= 0) error = ENOSPC;
            if (error != 0) result = writeFailure(error);
            done += written;
        }
        if (result != 0) break;
    }
    ops.close(in);
    if (result == 0) ::fchmod(out, mode_t(mode));
    // Flushing comes before the rename, so the final name is not given to data that failed to
    // reach the disk.
    if (result == 0 && (error = ops.sync(out)) != 0) result = writeFailure(error);
    // The file is closed whatever happened, but an earlier failure keeps its result.
    if ((error = ops.close(out)) != 0 && result == 0) result = writeFailure(error);
    if (result == 0 && (error = ops.rename(*tempFile, destination)) != 0) result = renameFailure(error);
    if (result != 0) ops.remove(*tempFile);
    tempFile->clear();
    return result;
}

}  // namespace instavo
