#pragma once

#include <cstdio>
#include <string>

// The boundary between engine paths and the disk. Engine paths use '\' (or '/') and, below the program
// folder, letters in any case; on disk every '\' is '/', and each component below the program folder is
// matched without regard to ASCII case against a cached listing of its folder. A name that is not rooted
// counts from the program folder. Names are UTF-8 bytes on both sides.

bool fileIsRootedPath(const char* path);
// True when a component between slashes (either kind) is "..".
bool fileHasParentStep(const std::string& path);

std::string fileNativePath(const char* enginePath);
std::FILE* fileOpenNative(const char* enginePath, const char* mode);
// True when the path names something on disk that is not a folder.
bool fileIsDiskFile(const char* enginePath);
// Drops the cached folder listings (after the disk was changed behind the engine's back).
void fileForgetListings();

// The folder listings take in what changed on the disk at each path resolved; while one of these lives,
// they do so once, when it starts (a look-up that tries several candidate paths).
class cDiskLookup
{
public:
    cDiskLookup();
    ~cDiskLookup();
    cDiskLookup(const cDiskLookup&) = delete;
    cDiskLookup& operator=(const cDiskLookup&) = delete;
};
