/*
 * Serves a zip archive held in memory to the unzip library through its 64-bit I/O callbacks.
 * zipOpenMemory packs the pointer and size into a MemoryStream on its own stack and passes it in
 * place of a file name. The open callback copies that stream to the heap, so the stack copy only
 * has to live through unzOpen2_64. The close callback deletes the copy, and reads and seeks move
 * only the copy's position.
 */
#include "engine/files/ZipMemory.h"

#include <cstring>

namespace
{
struct MemoryStream
{
    const unsigned char* data;
    std::uint32_t size;
    std::uint32_t pos;
};

// The archive's bytes reach the open callback in place of a file name.
voidpf openMemory(voidpf, const void* source, int)
{
    return new MemoryStream(*static_cast<const MemoryStream*>(source));
}

uLong readMemory(voidpf, voidpf stream, void* buf, uLong size)
{
    MemoryStream& m = *static_cast<MemoryStream*>(stream);
    std::uint32_t left = m.pos < m.size ? m.size - m.pos : 0;
    if (size > left)
        size = left;
    if (size)
        std::memcpy(buf, m.data + m.pos, size);
    m.pos += std::uint32_t(size);
    return size;
}

uLong writeMemory(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T tellMemory(voidpf, voidpf stream)
{
    return static_cast<MemoryStream*>(stream)->pos;
}

long seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    MemoryStream& m = *static_cast<MemoryStream*>(stream);
    std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                         : origin == ZLIB_FILEFUNC_SEEK_CUR ? m.pos
                         : origin == ZLIB_FILEFUNC_SEEK_END ? m.size
                                                            : UINT64_MAX;
    // The offset is bounded by the size before it is added, so base + offset cannot wrap. With a
    // size of 100 at position 60, a relative seek of 40 lands on 100, the end, and a seek of 41
    // fails.
    if (base == UINT64_MAX || offset > m.size || base + offset > m.size)
        return -1;
    m.pos = std::uint32_t(base + offset);
    return 0;
}

int closeMemory(voidpf, voidpf stream)
{
    delete static_cast<MemoryStream*>(stream);
    return 0;
}

int errorMemory(voidpf, voidpf)
{
    return 0;
}
} // namespace

unzFile zipOpenMemory(const void* data, std::uint32_t size)
{
    if (!data || !size)
        return nullptr;
    MemoryStream source{static_cast<const unsigned char*>(data), size, 0};
    zlib_filefunc64_def io{};
    io.zopen64_file = openMemory;
    io.zread_file = readMemory;
    io.zwrite_file = writeMemory;
    io.ztell64_file = tellMemory;
    io.zseek64_file = seekMemory;
    io.zclose_file = closeMemory;
    io.zerror_file = errorMemory;
    return unzOpen2_64(&source, &io);
}
