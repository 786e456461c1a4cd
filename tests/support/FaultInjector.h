#pragma once
// The test's side of the fault injector (fault_injector.c), which the test process
// carries preloaded: FaultInjector::load re-runs the test with it preloaded when it
// is not, then finds its functions. Files are watched by the end of their path
// and marked with a bit each; a fault makes the Nth call of some kinds on files of
// some marks fail, once or from then on.
#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

class FaultInjector {
public:
    enum Kind { Write = 0, Sync, Truncate, Open, Close };
    static constexpr unsigned kind(Kind k) { return 1u << k; }

    // Call first thing in main: execs the test again with `library` preloaded when
    // it is not loaded yet. False when it cannot be loaded.
    static bool load(char** argv, const char* library)
    {
        if (::dlsym(RTLD_DEFAULT, "fault_arm")) return true;
        if (qEnvironmentVariableIsSet("KELVANE_FAULTS_PRELOADED")) return false;
        QByteArray preload = library;
        const QByteArray before = qgetenv("LD_PRELOAD");
        if (!before.isEmpty()) preload += ' ' + before;
        ::setenv("LD_PRELOAD", preload.constData(), 1);
        ::setenv("KELVANE_FAULTS_PRELOADED", "1", 1);
        ::execv("/proc/self/exe", argv);
        return false;
    }

    FaultInjector()
    {
        watch_ = fn<void (*)(unsigned, const char*)>("fault_watch");
        unwatch_ = fn<void (*)()>("fault_unwatch_all");
        reset_ = fn<void (*)()>("fault_reset");
        arm_ = fn<void (*)(unsigned, unsigned, long, int, int)>("fault_arm");
        disarm_ = fn<void (*)()>("fault_disarm");
        calls_ = fn<long (*)(int, int)>("fault_calls");
        fired_ = fn<long (*)()>("fault_fired");
        skipSyncs_ = fn<void (*)(int)>("fault_skip_syncs");
    }
    ~FaultInjector()
    {
        if (!loaded()) return;
        disarm_();
        unwatch_();
        skipSyncs_(0);
    }
    bool loaded() const { return watch_ && unwatch_ && reset_ && arm_ && disarm_ && calls_ && fired_ && skipSyncs_; }

    // Files whose path ends with `suffix` carry mark bit `bit`.
    void watch(int bit, const QByteArray& suffix) { watch_(1u << bit, suffix.constData()); }
    void reset() { reset_(); }
    // The `nth` call of `kinds` on files of `marks` (bits) fails with `error` (0: a
    // short write); `persistent`: every one after it as well.
    void arm(unsigned marks, unsigned kinds, long nth, bool persistent, int error)
    {
        arm_(marks, kinds, nth, persistent ? 1 : 0, error);
    }
    void disarm() { disarm_(); }
    // Syncs of watched files that do not fail return without waiting for the disk.
    void skipSyncs(bool on) { skipSyncs_(on ? 1 : 0); }
    long calls(int bit, Kind k) const { return calls_(bit, int(k)); }
    long fired() const { return fired_(); }

private:
    template <class F>
    static F fn(const char* name)
    {
        return reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, name));
    }
    void (*watch_)(unsigned, const char*) = nullptr;
    void (*unwatch_)() = nullptr;
    void (*reset_)() = nullptr;
    void (*arm_)(unsigned, unsigned, long, int, int) = nullptr;
    void (*disarm_)() = nullptr;
    long (*calls_)(int, int) = nullptr;
    long (*fired_)() = nullptr;
    void (*skipSyncs_)(int) = nullptr;
};

// The main() of a QtTest test that carries the injector preloaded (`library`, its
// path): in place of QTEST_MAIN.
#define FAULT_INJECTOR_TEST_MAIN(TestObject, library)                                            \
    int main(int argc, char** argv)                                                              \
    {                                                                                            \
        if (!FaultInjector::load(argv, library)) {                                               \
            std::fprintf(stderr, "the fault injector %s cannot be preloaded\n", library);       \
            return 1;                                                                            \
        }                                                                                        \
        QApplication app(argc, argv);                                                            \
        TestObject t;                                                                            \
        return QTest::qExec(&t, argc, argv);                                                     \
    }
