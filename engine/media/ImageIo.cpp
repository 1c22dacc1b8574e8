#include "engine/media/FileImage.h"

// Placeholder until the file manager is available: nothing can be read or written.
bool imgReadWholeFile(const char*, imgFileBuffer&, size_t&)
{
    return false;
}

size_t imgReadFileHead(const char*, uint8_t*, size_t)
{
    return 0;
}

bool imgWriteWholeFile(const char*, const uint8_t*, size_t)
{
    return false;
}
