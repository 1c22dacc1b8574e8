/*
 * Answers whether a data path falls under an updated folder, and exposes the single updater
 * instance through plain functions that forward to it.
 */
#include "engine/files/AssetsUpdater.h"

#include "engine/files/Md5.h"

// Both queues start and end empty, and nothing in this file adds to them.
AssetsUpdater::AssetsUpdater()
{
    m_Pending.clear();
    m_Current.clear();
}

AssetsUpdater::~AssetsUpdater()
{
    m_Pending.clear();
    m_Current.clear();
}

bool AssetsUpdater::IsPathUpdated(const char* relativePath) const
{
    return PathHasPrefix(m_UpdatedPrefixes, relativePath);
}

// Null or empty paths never match. The match is a plain byte prefix, so the prefix "data" also
// accepts "database/x".
bool AssetsUpdater::PathHasPrefix(const std::vector<std::string>& prefixes, const char* relativePath)
{
    if (!relativePath || !*relativePath)
        return false;
    std::string path(relativePath);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    for (const std::string& prefix : prefixes)
        if (path.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

bool updIsActive()
{
    return AssetsUpdater::GetInstance()->IsActive();
}

const char* updGetArchiveFolder()
{
    return AssetsUpdater::GetInstance()->ArchiveFolder();
}

bool updIsPathUpdated(const char* relativePath)
{
    return AssetsUpdater::GetInstance()->IsPathUpdated(relativePath);
}

const char* updArchiveName(const char* folderPath)
{
    static std::string name;
    name = md5(folderPath) + ".zip";
    return name.c_str();
}
