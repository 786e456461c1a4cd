// A library that registers itself, built three times: answering success, answering
// failure, and without the entry point.
#include <cstdint>

#if defined(REG_ANSWER)
extern "C" __attribute__((visibility("default"))) std::int32_t DllRegisterServer()
{
    return REG_ANSWER;
}
#else
extern "C" __attribute__((visibility("default"))) std::int32_t DllUnregisterServer() { return 0; }
#endif
