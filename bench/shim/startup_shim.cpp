// Preloaded (LD_PRELOAD) into a Qt program to end it at a chosen moment of its
// start-up, so that the wall time and the peak memory of the whole process are
// those up to that moment, measured alike for every program whatever its code.
//
//   STARTUP_STOP=frame  ends the process at its first frame: the first
//                       QBackingStore::flush (a top-level window's painted
//                       contents handed to the window system), once the X
//                       server has taken the picture (a round trip after it)
//   STARTUP_STOP=loop   ends it when the event loop starts (QCoreApplication::exec)
//   STARTUP_TRACE=1     prints on stderr each time the shim is called: every
//                       flush, the loop's start and the stop, with the time
//                       since the shim was loaded
//   STARTUP_SHOT=FILE   with STARTUP_STOP=frame: saves the first frame, as the
//                       X server shows the window, as a PNG file (not for timing)
//
// Both functions are reached from other libraries through their procedure
// linkage tables (the widgets' repaint manager calls into the GUI library's
// backing store, the program's main into the core library), so a definition
// preloaded ahead of Qt's takes their calls. Nothing of Qt is included here:
// this file defines the two functions under their mangled names, and the Qt
// side of the shim (startup_shim_qt.cpp) is all that touches Qt's types.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "startup_shim.h"

namespace {

enum class Stop { None, Frame, Loop };

Stop g_stop = Stop::None;
bool g_trace = false;
double g_loaded = 0;
int g_flushes = 0;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

__attribute__((constructor)) void load()
{
    g_loaded = nowMs();
    const char* stop = getenv("STARTUP_STOP");
    if (stop && !strcmp(stop, "frame"))
        g_stop = Stop::Frame;
    else if (stop && !strcmp(stop, "loop"))
        g_stop = Stop::Loop;
    const char* trace = getenv("STARTUP_TRACE");
    g_trace = trace && *trace && strcmp(trace, "0") != 0;
    // A program that never reaches the chosen moment must not hang the benchmark.
    if (g_stop != Stop::None)
        alarm(60);
}

void trace(const char* what, const char* detail)
{
    if (g_trace)
        fprintf(stderr, "startup shim: %s%s%s at %.1f ms\n", what, *detail ? " " : "", detail, nowMs() - g_loaded);
}

[[noreturn]] void stopHere(const char* what)
{
    startup_shim::syncWithWindowSystem();
    trace("stopped at", what);
    fflush(stderr);
    _exit(0);
}

template <typename F>
F next(const char* name)
{
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "startup shim: %s not found\n", name);
        _exit(127);
    }
    return reinterpret_cast<F>(f);
}

} // namespace

// void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset)
extern "C" void startupShimFlush(void* store, const void* region, void* window, const void* offset) __asm__(
    "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint");
extern "C" void startupShimFlush(void* store, const void* region, void* window, const void* offset)
{
    using Flush = void (*)(void*, const void*, void*, const void*);
    static const Flush real = next<Flush>("_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint");
    real(store, region, window, offset);
    ++g_flushes;
    if (g_trace || g_stop == Stop::Frame) {
        // Described only when traced, so that the timed stop does no more than it must.
        char detail[512] = "";
        if (g_trace)
            snprintf(detail, sizeof detail, "%d of %s", g_flushes, startup_shim::describeFlush(store, region, window).c_str());
        if (g_stop == Stop::Frame) {
            const char* shot = getenv("STARTUP_SHOT");
            if (shot && *shot) {
                startup_shim::syncWithWindowSystem();
                if (!startup_shim::saveWindow(store, window, shot)) {
                    fprintf(stderr, "startup shim: could not save %s\n", shot);
                    _exit(1);
                }
            }
            stopHere(detail);
        }
        trace("flush", detail);
    }
}

// int QCoreApplication::exec()
extern "C" int startupShimExec() __asm__("_ZN16QCoreApplication4execEv");
extern "C" int startupShimExec()
{
    using Exec = int (*)();
    static const Exec real = next<Exec>("_ZN16QCoreApplication4execEv");
    char detail[64];
    snprintf(detail, sizeof detail, "(after %d flushes)", g_flushes);
    if (g_stop == Stop::Loop)
        stopHere(("the loop's start " + std::string(detail)).c_str());
    trace("the loop's start", detail);
    return real();
}
