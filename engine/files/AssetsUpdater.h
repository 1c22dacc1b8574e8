#pragma once

#include "engine/app/Singleton.h"
#include "engine/text/gString.h"

#include <deque>
#include <string>
#include <vector>

// The hook for serving updated data folders from update archives. Nothing here ever fetches updates: the
// updater stays inactive and its list of updated folders empty, so the file manager's update step is
// skipped at once.
class AssetsUpdater : public cSingleton<AssetsUpdater>
{
public:
    static AssetsUpdater* Create() { return new AssetsUpdater(); }
    ~AssetsUpdater() override;

    bool IsActive() const { return m_Active; }
    const char* ArchiveFolder() const { return m_ArchiveFolder.c_str(); }
    bool IsPathUpdated(const char* relativePath) const;
    // The prefix rule on its own: the path, with '\' turned into '/', begins with one of the prefixes.
    static bool PathHasPrefix(const std::vector<std::string>& prefixes, const char* relativePath);

private:
    AssetsUpdater();

    bool m_Active = false;
    gString m_ArchiveFolder;
    std::vector<std::string> m_UpdatedPrefixes; // written with '/' separators
    std::deque<std::string> m_Pending;
    std::string m_Current;
};

bool updIsActive();
const char* updGetArchiveFolder();
bool updIsPathUpdated(const char* relativePath);
// MD5 of the folder path's bytes as 32 hexadecimal digits + ".zip"; valid until the next call.
const char* updArchiveName(const char* folderPath);
