#include "engine/app/CrashReport.h"

#include "engine/files/DiskPath.h"
#include "engine/config/Ini.h"
#include "host/CrashHandler.h"

#include <string>

bool appSetupCrashDump(const char*, const char* dumpFolder, const char* version)
{
    // The kind only says how much memory a dump would hold; no memory image is written here, but the
    // report names the kind that was asked for.
    int kind = iniGetInt("game.ini", "main", "crash", 0);
    const char* kindName = kind == 0 ? "with data segments" : kind == 2 ? "full memory" : "normal";

    std::string name;
    if (dumpFolder && dumpFolder[0])
        name = std::string(dumpFolder) + "/";
    name += std::string("dump") + (version ? version : "") + ".0.dmp";
    std::string header = std::string("Crash report, version ") + (version ? version : "") +
                         ", requested dump kind: " + kindName;
    return host::InstallCrashHandler(fileNativePath(name.c_str()).c_str(), header.c_str());
}

bool appWriteCrashDump(int signal, const void* address)
{
    return host::WriteCrashReport(signal, address, nullptr);
}

void appSetCrashNote(const char* text)
{
    host::SetCrashNote(text);
}
