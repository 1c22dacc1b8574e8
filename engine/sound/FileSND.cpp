/*
 * Gives sound readers default behaviour that opens nothing and reads nothing, plus the extension
 * test and the factory that picks a reader type from a file name.
 */
#include "engine/sound/FileSND.h"

#include "engine/sound/FileOGG.h"
#include "engine/sound/FileWAV.h"

#include <cstring>

int CFileSND::Open(const char*)
{
    return 1;
}

void CFileSND::Rewind() {}

int CFileSND::Read(void*, int, bool)
{
    return 0;
}

int CFileSND::Close(int value)
{
    return value;
}

bool sndHasExtension(const char* name, const char* extension)
{
    if (!name || !extension)
    {
        return false;
    }
    const char* dot = std::strrchr(name, '.');
    if (!dot)
    {
        return false;
    }
    const char* a = dot + 1;
    const char* b = extension;
    // The comparison starts after the last dot and lowercases only A-Z. "Theme.OGG" matches "ogg",
    // while "a.ogg.bak" and "a.og" do not.
    for (; *a && *b; ++a, ++b)
    {
        const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a + 32) : *a;
        const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b + 32) : *b;
        if (x != y)
        {
            return false;
        }
    }
    return *a == 0 && *b == 0;
}

std::unique_ptr<CFileSND> sndCreateReader(const char* name)
{
    if (sndHasExtension(name, "wav"))
    {
        return std::make_unique<CFileWAV>();
    }
    if (sndHasExtension(name, "ogg"))
    {
        return std::make_unique<CFileOGG>();
    }
    return nullptr;
}
