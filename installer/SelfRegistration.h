#pragma once
// The setup toolkit's registration jobs. A library registers itself through its entry
// point "DllRegisterServer" (a function without arguments returning a 32-bit status,
// negative on failure), found by opening the library and looking the name up.
#include <QString>
#include <cstdint>

namespace instavo::toolkit {

// 0 success, 3 the library could not be opened, 4 it has no entry point, 5 the entry
// point returned failure.
std::int16_t DLLSelfRegister(const QString& path);
// -1 when the type library was recorded in our registry (TypeLib\<file name>), else 0.
std::int16_t RegisterTLB(const QString& path);

}  // namespace instavo::toolkit
