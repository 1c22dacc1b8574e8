/*
 * Mounts a zip pack that lies in a window of a larger file and serves its stored entries by name.
 * Mount points the unzip library at ZipWindowIo, whose callbacks receive the cZipReader as opaque
 * and keep the read position in its m_WindowPos, so every seek and read is relative to m_Base.
 * ReadDirectory walks the directory once and records each entry's data offset and size under a
 * normalised name, after which the library is closed. From then on, Contains, EntrySize and
 * OpenEntry use only that map.
 */
#include "engine/files/ZipReader.h"
#include <algorithm>
#include <cstring>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/files/DiskPath.h"
#include "engine/files/Folders.h"
#include "engine/text/Encoding.h"

#include <cstdio>
#include <unzip.h>
#include <vector>

namespace
{
// OK and Cancel; the answer is ignored.
void showPackError(const std::string& text)
{
    appMessageBox(text.c_str(), "Respack error", 1);
}

// Only 'A' to 'Z' are changed. Lookups use this alone, not NormaliseName, so a name finds a key
// only when it differs from that key in nothing but ASCII case.
std::string lowerAscii(const char* name)
{
    std::string r(name ? name : "");
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return r;
}
} // namespace

// The unzip library's view of the pack: the window [base, base + size) of the pack file, addressed from 0.
// Reads go through a buffer of the window: mounting reads a small header beside every entry, and most
// of those then come from memory already read instead of a seek and a read of the file each. Two
// buffers, as the reads move between the central directory and the entries' headers.
struct ZipWindowIo
{
    static constexpr std::uint32_t kBuffer = 1 << 16;

    struct Buffer
    {
        std::vector<std::uint8_t> bytes;
        std::uint32_t start = 0;  // window position of bytes[0]
        std::uint32_t length = 0; // bytes held
    };
    struct Stream
    {
        std::FILE* file = nullptr;
        Buffer buffers[2];
        int recent = 0; // the buffer used last; a miss refills the other
    };

    static cZipReader& Reader(voidpf opaque) { return *static_cast<cZipReader*>(opaque); }

    // The file is measured only when no size is held, which is how a size of 0 comes to mean the
    // whole file. A length that does not fit 32 bits leaves the size at 0, and Read then returns
    // nothing.
    static voidpf Open(voidpf opaque, const void* filename, int)
    {
        cZipReader& r = Reader(opaque);
        std::FILE* f = fileOpenNative(static_cast<const char*>(filename), "rb");
        if (!f)
            return nullptr;
        if (!r.m_Size && std::fseek(f, 0, SEEK_END) == 0)
        {
            long length = std::ftell(f);
            r.m_Size = length > 0 && std::uint64_t(length) <= UINT32_MAX ? std::uint32_t(length) : 0;
        }
        r.m_WindowPos = 0;
        auto* s = new Stream;
        s->file = f;
        for (Buffer& b : s->buffers)
            b.bytes.resize(kBuffer);
        return s;
    }

    // Reads at most `size` bytes of the file at window position `pos` into `out`.
    static std::size_t ReadFile(cZipReader& r, Stream& s, std::uint32_t pos, void* out, std::size_t size)
    {
        if (std::fseek(s.file, long(std::uint64_t(r.m_Base) + pos), SEEK_SET) != 0)
            return 0;
        return std::fread(out, 1, size, s.file);
    }

    static uLong Read(voidpf opaque, voidpf stream, void* buf, uLong size)
    {
        cZipReader& r = Reader(opaque);
        Stream& s = *static_cast<Stream*>(stream);
        // A position past the window (a seek from the start may put it there) reads nothing.
        std::uint32_t left = r.m_WindowPos < r.m_Size ? r.m_Size - r.m_WindowPos : 0;
        if (size > left)
            size = left;
        auto* out = static_cast<std::uint8_t*>(buf);
        uLong done = 0;
        while (done < size)
        {
            const std::uint32_t pos = r.m_WindowPos;
            Buffer* held = nullptr;
            // Both buffers are checked. When both hold the position, index 1 wins and becomes the
            // recent one.
            for (int k = 0; k < 2; ++k)
            {
                Buffer& b = s.buffers[k];
                if (pos >= b.start && pos - b.start < b.length)
                {
                    held = &b;
                    s.recent = k;
                }
            }
            if (held)
            {
                std::uint32_t n =
                    std::min<std::uint32_t>(std::uint32_t(size - done), held->length - (pos - held->start));
                std::memcpy(out + done, held->bytes.data() + (pos - held->start), n);
                done += n;
                r.m_WindowPos += n;
                continue;
            }
            // A miss with 64 KiB or more still wanted reads straight into the caller's memory.
            // Only a read of nothing ends the loop early.
            if (size - done >= kBuffer)
            {
                // Large reads pass the buffers by.
                std::size_t n = ReadFile(r, s, pos, out + done, size - done);
                if (!n)
                    break;
                done += uLong(n);
                r.m_WindowPos += std::uint32_t(n);
                continue;
            }
            // Otherwise the buffer not used last is refilled from this position, and the fill
            // stops at the window's end. With a window of 100, a read of 30 at position 90 is cut
            // to 10, refills 10 bytes at 90, and the next pass copies them from the buffer.
            s.recent = 1 - s.recent;
            Buffer& b = s.buffers[s.recent];
            b.start = pos;
            b.length = std::uint32_t(ReadFile(r, s, pos, b.bytes.data(), std::min(kBuffer, r.m_Size - pos)));
            if (!b.length)
                break;
        }
        return done;
    }

    static uLong Write(voidpf, voidpf, const void*, uLong) { return 0; }

    // The position lives on the reader, not on the stream, so every stream opened over one reader
    // shares it.
    static ZPOS64_T Tell(voidpf opaque, voidpf) { return Reader(opaque).m_WindowPos; }

    static long Seek(voidpf opaque, voidpf, ZPOS64_T offset, int origin)
    {
        cZipReader& r = Reader(opaque);
        switch (origin)
        {
        case ZLIB_FILEFUNC_SEEK_SET:
            if (offset > UINT32_MAX)
                return -1;
            r.m_WindowPos = std::uint32_t(offset);
            return 0;
        case ZLIB_FILEFUNC_SEEK_CUR:
        {
            // Cut so that the position does not pass the window's end.
            std::uint32_t room = r.m_WindowPos < r.m_Size ? r.m_Size - r.m_WindowPos : 0;
            r.m_WindowPos += offset > room ? room : std::uint32_t(offset);
            return 0;
        }
        case ZLIB_FILEFUNC_SEEK_END:
            if (offset > r.m_Size)
                return -1;
            // A seek from the end counts back from m_Size. With a window of 1000, an offset of 22
            // gives position 978, and an offset of 1001 fails.
            r.m_WindowPos = r.m_Size - std::uint32_t(offset);
            return 0;
        default:
            return -1;
        }
    }

    static int Close(voidpf, voidpf stream)
    {
        auto* s = static_cast<Stream*>(stream);
        int result = std::fclose(s->file);
        delete s;
        return result;
    }
    static int Error(voidpf, voidpf stream) { return std::ferror(static_cast<Stream*>(stream)->file); }
};

std::string cZipReader::NormaliseName(const char* name, std::size_t length)
{
    return strRegistryName(name, length);
}

// Each null or zero argument keeps the value already held, so a first Mount(nullptr, 0, 0) opens
// data.zip in the program folder as a whole file. Entries from an earlier mount are not cleared; a
// later mount adds to them or overwrites them.
void cZipReader::Mount(const char* name, std::uint32_t baseOffset, std::uint32_t size)
{
    if (name)
        m_Path = gString(name);
    if (!fileIsRootedPath(m_Path.c_str()))
        m_Path = gString::JoinPath(gString(appGetProgramFolder()), m_Path);
    if (baseOffset)
        m_Base = baseOffset;
    if (size)
        m_Size = size;

    const char* shownName = name ? name : m_Path.c_str();
    zlib_filefunc64_def io{};
    io.zopen64_file = ZipWindowIo::Open;
    io.zread_file = ZipWindowIo::Read;
    io.zwrite_file = ZipWindowIo::Write;
    io.ztell64_file = ZipWindowIo::Tell;
    io.zseek64_file = ZipWindowIo::Seek;
    io.zclose_file = ZipWindowIo::Close;
    io.zerror_file = ZipWindowIo::Error;
    io.opaque = this;
    unzFile zip = unzOpen2_64(m_Path.c_str(), &io);
    if (!zip)
    {
        appLog("Failed to initialize resource pack: %s", shownName);
        showPackError(std::string("Failed to initialize resource pack: ") + shownName);
        return;
    }
    ReadDirectory(zip, shownName);
    unzClose(zip);
}

// An entry that cannot be opened or described is skipped. The first compressed entry stops the
// walk with a message, and the entries registered before it stay. The data position is asked for
// after the entry is opened, so it lies past the local header, relative to the window.
void cZipReader::ReadDirectory(void* handle, const char* shownName)
{
    unzFile zip = static_cast<unzFile>(handle);
    std::vector<char> nameBuffer;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip))
    {
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            continue;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        {
            unzCloseCurrentFile(zip);
            continue;
        }
        if (info.compression_method != 0)
        {
            unzCloseCurrentFile(zip);
            showPackError(std::string("Respack ") + shownName + " must be an archive with NO COMPRESSION");
            return;
        }
        // The name is fetched in a second call into a zero-filled buffer one byte longer than its
        // length, so it always ends with a terminator.
        nameBuffer.assign(info.size_filename + 1, 0);
        unzGetCurrentFileInfo64(zip, nullptr, nameBuffer.data(), uLong(nameBuffer.size()), nullptr, 0,
                                nullptr, 0);
        ZPOS64_T data = unzGetCurrentFileZStreamPos64(zip);
        // Data that would run past the window (a damaged or hostile directory) is not registered.
        bool inWindow = data <= m_Size && info.uncompressed_size <= m_Size - data;
        // Empty entries are not registered, so Contains reports them absent. A repeated name
        // overwrites the earlier entry.
        if (info.uncompressed_size && inWindow)
            m_Entries[NormaliseName(nameBuffer.data(), info.size_filename)] = {
                std::uint32_t(data), std::uint32_t(info.uncompressed_size)};
        unzCloseCurrentFile(zip);
    }
}

const cZipReader::Entry* cZipReader::Find(const char* name) const
{
    auto it = m_Entries.find(lowerAscii(name));
    return it == m_Entries.end() ? nullptr : &it->second;
}

bool cZipReader::Contains(const char* name) const
{
    return Find(name) != nullptr;
}

std::uint32_t cZipReader::EntrySize(const char* name) const
{
    const Entry* e = Find(name);
    return e ? e->size : 0;
}

// Each call opens its own handle on the pack, so open entries do not share a file position. The
// archive file gets the entry's absolute start, which is m_Base plus the stored offset.
cFileBase* cZipReader::OpenEntry(const char* name)
{
    const Entry* e = Find(name);
    if (!e)
        return nullptr;
    std::FILE* f = fileOpenNative(m_Path.c_str(), "rb");
    if (!f)
        return nullptr;
    return new cFileArchive(f, m_Base + e->offset, e->size);
}
