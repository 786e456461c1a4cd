/*
 * Registers installed components: a library by opening it and running its own entry point, a type
 * library by recording its full path in our registry.
 */
#include "SelfRegistration.h"

#include "platform/registry/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace instavo::toolkit {

std::int16_t DLLSelfRegister(const QString& path)
{
    // RTLD_NOW resolves the library's symbols here, so a missing one gives 3 instead of failing
    // inside the entry point.
    void* library = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return 3;
    using EntryPoint = std::int32_t (*)();
    auto entry = reinterpret_cast<EntryPoint>(::dlsym(library, "DllRegisterServer"));
    std::int16_t result = 4;
    // Must run before dlclose, as `entry` points into the library.
    if (entry) result = entry() < 0 ? 5 : 0;
    ::dlclose(library);
    return result;
}

std::int16_t RegisterTLB(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return 0;
    registry::Registry& reg = registry::current();
    registry::HKEY key = 0;
    if (reg.createKey(registry::HKEY_CLASSES_ROOT, "TypeLib\\" + info.fileName(), &key) != registry::ERROR_SUCCESS)
        return 0;
    const bool ok = reg.setValue(key, QString(), registry::textValue(info.absoluteFilePath())) == registry::ERROR_SUCCESS;
    reg.closeKey(key);
    return ok ? -1 : 0;
}

}  // namespace instavo::toolkit
