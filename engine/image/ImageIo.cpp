/*
 * Bridges the image code to the engine's allocator and file manager, with buffers freed by
 * memFree.
 */
#include "engine/image/FileImage.h"

#include "engine/files/FileManager.h"
#include "engine/app/MemAlloc.h"

#include <limits>

void imgFileBufferFree::operator()(uint8_t* p) const
{
    memFree(p);
}

imgFileBuffer imgAllocFileBuffer(size_t size)
{
    // A size of 0 still requests 1 byte.
    return imgFileBuffer(static_cast<uint8_t*>(memAlloc(size ? size : 1)));
}

bool imgReadWholeFile(const char* fileName, imgFileBuffer& data, size_t& size)
{
    void* buffer = nullptr;
    std::uint32_t got = fileLoadToMemory(fileName, &buffer);
    // A count of 0 is failure, so an empty file cannot be loaded; on success the loader's buffer
    // becomes owned by data.
    if (!got)
        return false;
    data.reset(static_cast<uint8_t*>(buffer));
    size = got;
    return true;
}

size_t imgReadFileHead(const char* fileName, uint8_t* buffer, size_t limit)
{
    cFileBase* file = fileOpen(fileName, FILE_MODE_READ);
    if (!file)
        return 0;
    size_t got = 0;
    // Reads repeat until limit bytes have arrived or a read yields nothing, so short reads still
    // fill the head.
    while (got < limit)
    {
        std::uint32_t n = fileRead(file, buffer + got, std::uint32_t(limit - got));
        if (!n)
            break;
        got += n;
    }
    fileClose(file);
    return got;
}

bool imgWriteWholeFile(const char* fileName, const uint8_t* data, size_t size)
{
    // fileWrite takes a 32-bit count, so larger buffers are refused before the file is opened.
    if (size > std::numeric_limits<std::uint32_t>::max())
        return false;
    cFileBase* file = fileOpen(fileName, FILE_MODE_WRITE);
    if (!file)
        return false;
    bool ok = fileWrite(file, data, std::uint32_t(size)) == size;
    fileClose(file);
    return ok;
}
