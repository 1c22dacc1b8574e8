#pragma once

#include "core/PoolArray.h"
#include "core/PoolString.h"

#include <string>

namespace host
{
class PyroFile;
class PyroParticleLibrary;
} // namespace host

// Loads each particle file once and counts its users; files nobody uses are unloaded by
// ReleaseUnused, not at their last release.
class ParticleFileCache
{
public:
    struct Entry
    {
        PoolString key; // lower-cased, as requested
        host::PyroFile* file;
        int32_t count;
    };

    // Over the library pyroInit made.
    explicit ParticleFileCache(host::PyroParticleLibrary* library);
    ParticleFileCache(const ParticleFileCache&) = delete;
    ParticleFileCache& operator=(const ParticleFileCache&) = delete;
    ~ParticleFileCache();

    // The cached file with one user more, loaded on first use. A file the kit cannot load is
    // noted as the game's unloadable file and the int 0 thrown, as for a missing picture.
    host::PyroFile* Acquire(const PoolString& name);
    // One user less; the file stays loaded. Unknown names do nothing.
    void Release(const PoolString& name);
    // Unloads every file without users.
    void ReleaseUnused();
    // Forgets every entry without touching the loaded files (the library deletes them).
    void Clear();

    // Index of the first entry whose key is not less than the key.
    int32_t LowerBound(const PoolString& key) const;

    host::PyroParticleLibrary* library;
    PoolArray<Entry> files{16};
};

// The game's cache, made by the data load.
extern ParticleFileCache* gParticleFileCache;

// Logs why the particle file could not be loaded, notes it as the file the game could not load
// and throws the int 0: the program's entry point then names it and ends the program.
[[noreturn]] void ParticleFailure(const char* name, const std::string& reason);
