/*
 * Keeps one loaded particle file per lower-cased name, in an array sorted by key so that lookups
 * are binary searches. Acquire loads a file on a miss and counts users, and Release only lowers
 * the count. ReleaseUnused is the step that destroys textures and deletes files whose count is
 * below one.
 */
#include "game/presentation/ParticleFileCache.h"

#include "engine/app/Log.h"
#include "engine/files/FileManager.h"
#include "game/app/GameFailure.h"
#include "host/particles/PyroErrors.h"
#include "host/particles/PyroFile.h"
#include "host/particles/PyroLibrary.h"

#include <string>

ParticleFileCache* gParticleFileCache = nullptr;

void ParticleFailure(const char* name, const std::string& reason)
{
    appLog("Cannot load the particle file %s: %s", name, reason.c_str());
    Game::NoteUnloadableFile("particle file", name);
    throw 0;
}

ParticleFileCache::ParticleFileCache(host::PyroParticleLibrary* library) : library(library) {}

ParticleFileCache::~ParticleFileCache()
{
    Clear();
}

// For keys a, c and e, key d gives 2, and a key past all of them gives the count.
int32_t ParticleFileCache::LowerBound(const PoolString& key) const
{
    int32_t low = 0;
    int32_t high = files.Count();
    while (low < high)
    {
        const int32_t middle = low + (high - low) / 2;
        if (PoolString::Compare(files.ItemAt(middle).key, key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

host::PyroFile* ParticleFileCache::Acquire(const PoolString& name)
{
    const PoolString key = name.ToLower();
    const int32_t at = LowerBound(key);
    if (at < files.Count() && PoolString::Equals(files.ItemAt(at).key, key))
    {
        ++files.ItemAt(at).count;
        return files.ItemAt(at).file;
    }
    // Backslashes become slashes before the path is confined to the game folder and the pack.
    std::string path(key.CStr(), size_t(key.Length()));
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // The name comes from data: it may not reach outside the game folder and the pack.
    gString resolved;
    fileResolveConfined(resolved, path.c_str());
    host::PyroFile* file = nullptr;
    // This reason stands when resolving fails; a missing library or a loader exception replaces
    // it.
    std::string reason = "it is not in the game folder or the pack";
    if (!resolved.IsEmpty())
        try
        {
            if (!library)
                throw host::PyroException("no particle library");
            file = library->LoadPyroFile(std::string(resolved.c_str()));
        }
        catch (const host::PyroException& e)
        {
            reason = e.what();
        }
    if (file == nullptr)
        ParticleFailure(name.CStr(), reason);
    files.InsertAt(at, Entry{key, file, 1});
    return file;
}

void ParticleFileCache::Release(const PoolString& name)
{
    const PoolString key = name.ToLower();
    const int32_t at = LowerBound(key);
    if (at < files.Count() && PoolString::Equals(files.ItemAt(at).key, key))
        --files.ItemAt(at).count;
}

void ParticleFileCache::ReleaseUnused()
{
    for (int32_t i = 0; i < files.Count(); ++i)
    {
        Entry& entry = files.ItemAt(i);
        if (entry.count >= 1)
            continue;
        if (entry.file)
        {
            entry.file->DestroyTextures();
            delete entry.file;
        }
        // Removal shifts the next entry into i, so i steps back to visit it.
        files.RemoveAt(i);
        --i;
    }
}

void ParticleFileCache::Clear()
{
    files.Clear();
}
