#include "host/CrashHandler.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace host
{
namespace
{
// Fixed buffers: nothing is allocated once a crash is under way.
char g_Path[1024];
char g_Header[256];
bool g_Installed = false;
// The handler runs here, so that a stack overflow, which leaves no room on the thread's own
// stack, still writes its report.
alignas(16) char g_AltStack[64 * 1024];

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void put(int fd, const char* s)
{
    std::size_t n = std::strlen(s);
    while (n)
    {
        ssize_t w = write(fd, s, n);
        if (w <= 0)
            return;
        s += w;
        n -= std::size_t(w);
    }
}

void putNumber(int fd, unsigned long long v, int base)
{
    char buf[32];
    char* p = buf + sizeof buf;
    *--p = 0;
    do
    {
        *--p = "0123456789abcdef"[v % unsigned(base)];
        v /= unsigned(base);
    } while (v);
    put(fd, p);
}

const char* signalName(int sig)
{
    switch (sig)
    {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// Creates the report file exclusively, trying ten names.
int createReport()
{
    char path[sizeof g_Path];
    std::memcpy(path, g_Path, sizeof path);
    std::size_t len = std::strlen(path);
    char* digit = len >= 5 && std::strcmp(path + len - 4, ".dmp") == 0 ? path + len - 5 : nullptr;
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0)
            return fd;
        if (!digit || attempt == 9)
            break;
        *digit = char('1' + attempt);
    }
    return -1;
}

void restoreDefaults()
{
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
}

void onSignal(int sig, siginfo_t* info, void*)
{
    WriteCrashReport(sig, info ? info->si_addr : nullptr, nullptr);
    restoreDefaults();
    raise(sig);
}

void onTerminate()
{
    WriteCrashReport(SIGABRT, nullptr, "unhandled C++ exception");
    restoreDefaults();
    std::abort();
}
} // namespace

bool WriteCrashReport(int sig, const void* address, const char* note)
{
    if (!g_Path[0])
        return false;
    int fd = createReport();
    if (fd < 0)
        return false;
    put(fd, g_Header);
    put(fd, "\nsignal: ");
    putNumber(fd, unsigned(sig), 10);
    put(fd, " (");
    put(fd, signalName(sig));
    put(fd, ")\n");
    if (note)
    {
        put(fd, "cause: ");
        put(fd, note);
        put(fd, "\n");
    }
    put(fd, "address: 0x");
    putNumber(fd, reinterpret_cast<unsigned long long>(address), 16);
    put(fd, "\nback-trace:\n");
    void* frames[64];
    int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, fd);
    close(fd);
    return true;
}

bool InstallCrashHandler(const char* reportPath, const char* header)
{
    if (!reportPath || !reportPath[0] || std::strlen(reportPath) >= sizeof g_Path)
        return false;
    std::strncpy(g_Path, reportPath, sizeof g_Path - 1);
    std::strncpy(g_Header, header ? header : "", sizeof g_Header - 1);
    // The first back-trace loads the unwinder; do that now rather than inside a signal handler.
    void* warm[4];
    backtrace(warm, 4);
    if (!g_Installed)
    {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_sigaction = onSignal;
        stack_t alt;
        std::memset(&alt, 0, sizeof alt);
        alt.ss_sp = g_AltStack;
        alt.ss_size = sizeof g_AltStack;
        sigaltstack(&alt, nullptr);
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&sa.sa_mask);
        for (int sig : kSignals)
            sigaction(sig, &sa, nullptr);
        std::set_terminate(onTerminate);
        g_Installed = true;
    }
    return true;
}
} // namespace host
