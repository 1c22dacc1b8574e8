#include "game/presentation/ParticleFileCache.h"

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/files/FileManager.h"
#include "host/particles/PyroErrors.h"
#include "host/particles/PyroFile.h"
#include "host/particles/PyroLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <string>

ParticleFileCache* gParticleFileCache = nullptr;

void ParticleFatal(const char* text)
{
    appLog("%s", text);
    std::fprintf(stderr, "%s\n", text);
    appMessageBox(text, "Particles", 0);
    std::exit(1);
}

ParticleFileCache::ParticleFileCache(host::PyroParticleLibrary* library) : library(library) {}

ParticleFileCache::~ParticleFileCache()
{
    Clear();
}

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
    std::string path(key.CStr(), size_t(key.Length()));
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // The name comes from data: it may not reach outside the game folder and the pack.
    gString resolved;
    fileResolveConfined(resolved, path.c_str());
    host::PyroFile* file = nullptr;
    try
    {
        if (!library)
            throw host::PyroException("no particle library");
        file = library->LoadPyroFile(std::string(resolved.c_str()));
    }
    catch (const host::PyroException& e)
    {
        const std::string text = "Cannot load the particle file " + std::string(name.CStr()) + ": " + e.what();
        ParticleFatal(text.c_str());
    }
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
        files.RemoveAt(i);
        --i;
    }
}

void ParticleFileCache::Clear()
{
    files.Clear();
}
