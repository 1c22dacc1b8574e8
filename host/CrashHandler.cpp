#include "host/CrashHandler.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <typeinfo>
#include <unistd.h>

namespace host
{
namespace
{
// Fixed buffers: nothing is allocated once a crash is under way.
char g_Path[1024];
char g_Header[256];
char g_Note[512];
bool g_Installed = false;
// Set once a signal is being handled: the report then only uses calls safe there.
volatile sig_atomic_t g_InSignal = 0;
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
    g_InSignal = 1;
    WriteCrashReport(sig, info ? info->si_addr : nullptr, nullptr);
    restoreDefaults();
    raise(sig);
}

// What was thrown, in words: the type and, where it has one, its value or message.
std::string describeCurrentException()
{
    std::exception_ptr thrown = std::current_exception();
    if (!thrown)
        return "unhandled C++ exception (none active: std::terminate was called)";
    try
    {
        std::rethrow_exception(thrown);
    }
    catch (int value)
    {
        return "unhandled C++ exception: int " + std::to_string(value);
    }
    catch (const std::exception& e)
    {
        int status = 0;
        char* type = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
        std::string text =
            "unhandled C++ exception: " + std::string(status == 0 && type ? type : typeid(e).name()) + ": " +
            e.what();
        std::free(type);
        return text;
    }
    catch (...)
    {
        const std::type_info* info = abi::__cxa_current_exception_type();
        int status = 0;
        char* type = info ? abi::__cxa_demangle(info->name(), nullptr, nullptr, &status) : nullptr;
        std::string text = "unhandled C++ exception of type " + std::string(type && status == 0 ? type
                                                                            : info              ? info->name()
                                                                                                : "unknown");
        std::free(type);
        return text;
    }
}

void onTerminate()
{
    // Not a signal handler: the description may allocate.
    const std::string cause = describeCurrentException();
    WriteCrashReport(SIGABRT, nullptr, cause.c_str());
    // The engine's services may still be running: exit handlers tearing their tables down under
    // them would fault, so none run. What was written is flushed; the status says it failed.
    std::fflush(nullptr);
    _exit(kUncaughtThrowStatus);
}

// The back-trace with the function names the program exports (it is linked with them) demangled;
// raw frames when the names cannot be had. Only used outside signal handlers.
void putNamedFrames(int fd, void* const* frames, int n)
{
    char** symbols = backtrace_symbols(frames, n);
    if (!symbols)
    {
        backtrace_symbols_fd(frames, n, fd);
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        // "module(mangled+offset) [address]": the mangled name is shown demangled.
        std::string line = symbols[i];
        const std::size_t open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1)
        {
            int status = 0;
            char* name = abi::__cxa_demangle(line.substr(open + 1, plus - open - 1).c_str(), nullptr, nullptr,
                                             &status);
            if (name && status == 0)
                line = line.substr(0, open + 1) + name + line.substr(plus);
            std::free(name);
        }
        put(fd, line.c_str());
        put(fd, "\n");
    }
    std::free(symbols);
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
    if (g_Note[0])
    {
        put(fd, "while: ");
        put(fd, g_Note);
        put(fd, "\n");
    }
    put(fd, "address: 0x");
    putNumber(fd, reinterpret_cast<unsigned long long>(address), 16);
    put(fd, "\nback-trace:\n");
    void* frames[64];
    int n = backtrace(frames, 64);
    // Inside a signal handler only the raw writer is safe: the names stay as the linker gave them.
    if (g_InSignal)
        backtrace_symbols_fd(frames, n, fd);
    else
        putNamedFrames(fd, frames, n);
    close(fd);
    return true;
}

void SetCrashNote(const char* text)
{
    std::strncpy(g_Note, text ? text : "", sizeof g_Note - 1);
    g_Note[sizeof g_Note - 1] = 0;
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
