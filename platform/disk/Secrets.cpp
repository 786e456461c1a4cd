#include "Secrets.h"

#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace secrets {

void wipe(QByteArray& secret)
{
    // Through the array's own pointer: data() would detach a shared array and wipe
    // only the fresh copy. Bytes the array does not own (raw data) are left alone.
    QByteArray::DataPointer& d = secret.data_ptr();
    if (d.isMutable() && secret.capacity() > 0) {
        char* allocation = d.data() - d.freeSpaceAtBegin();
        explicit_bzero(allocation, size_t(secret.capacity()));
    }
    secret.clear();
}

void turnOffCoreDumps()
{
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

}  // namespace secrets
