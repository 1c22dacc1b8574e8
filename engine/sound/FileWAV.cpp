/*
 * Reads PCM WAVE files with stdio. Open measures the file, checks the RIFF tag, and decodes the
 * first 16 bytes of the "fmt " chunk, accepting only PCM at 8 or 16 bits. FindChunk walks chunk
 * headers from the end of the RIFF header. FindData, which Rewind also uses, locates "data",
 * resets the position and seeks to the data start, so Read can then stream with plain fread calls.
 */
#include "engine/sound/FileWAV.h"

#include "engine/files/DiskPath.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{

constexpr uint64_t kRiffHeader = 12; // "RIFF", size, form type

// Decodes little-endian byte by byte, so the host's byte order does not matter.
uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// fseek takes a long, so offsets beyond LONG_MAX are refused rather than truncated.
bool SeekTo(std::FILE* file, uint64_t offset)
{
    return offset <= static_cast<uint64_t>(LONG_MAX) &&
           std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

} // namespace

CFileWAV::~CFileWAV()
{
    Close(0);
}

int CFileWAV::Open(const char* name)
{
    Close(0);
    if (!name || !*name)
    {
        return 1;
    }
    m_File = fileOpenNative(name, "rb");
    if (!m_File)
    {
        return 1;
    }
    uint8_t header[kRiffHeader];
    // The size comes from seeking to the end. Chunk walking and the data clamp in FindData both
    // rely on it.
    if (std::fseek(m_File, 0, SEEK_END) != 0 || std::ftell(m_File) < 0)
    {
        // Close returns its argument, so this closes the file and reports 1 in one step.
        return Close(1);
    }
    m_FileSize = static_cast<uint64_t>(std::ftell(m_File));
    if (!SeekTo(m_File, 0) || std::fread(header, 1, sizeof header, m_File) != sizeof header ||
        std::memcmp(header, "RIFF", 4) != 0)
    {
        return Close(1);
    }
    Chunk fmt;
    uint8_t raw[16];
    // The 16 bytes hold, in order: format tag, channels, sample rate, byte rate, block alignment
    // and bits per sample.
    if (!FindChunk(kRiffHeader, "fmt ", fmt) || fmt.size < sizeof raw || !SeekTo(m_File, fmt.offset) ||
        std::fread(raw, 1, sizeof raw, m_File) != sizeof raw)
    {
        return Close(1);
    }
    m_Format = host::WaveFormat{};
    m_Format.formatTag = Le16(raw);
    m_Format.channels = Le16(raw + 2);
    m_Format.samplesPerSec = Le32(raw + 4);
    m_Format.avgBytesPerSec = Le32(raw + 8);
    m_Format.blockAlign = Le16(raw + 12);
    m_Format.bitsPerSample = Le16(raw + 14);
    m_Format.extraSize = 0;
    // Compressed or 24-bit data would play as noise.
    if (m_Format.formatTag != 1 || (m_Format.bitsPerSample != 8 && m_Format.bitsPerSample != 16))
    {
        return Close(1);
    }
    if (!FindData())
    {
        return Close(1);
    }
    return 0;
}

bool CFileWAV::FindChunk(uint64_t from, const char* id, Chunk& chunk)
{
    uint64_t at = from;
    while (at + 8 <= m_FileSize)
    {
        uint8_t head[8];
        if (!SeekTo(m_File, at) || std::fread(head, 1, sizeof head, m_File) != sizeof head)
        {
            return false;
        }
        const uint32_t size = Le32(head + 4);
        if (std::memcmp(head, id, 4) == 0)
        {
            chunk.offset = at + 8;
            chunk.size = size;
            return true;
        }
        // Chunks are padded to an even length, so a 17-byte chunk at 12 puts the next header at 12
        // + 8 + 17 + 1 = 38.
        at += 8 + static_cast<uint64_t>(size) + (size & 1);
    }
    return false;
}

bool CFileWAV::FindData()
{
    m_HasData = false;
    m_DataSize = 0;
    m_Position = 0;
    Chunk data;
    if (!m_File || !FindChunk(kRiffHeader, "data", data) || !SeekTo(m_File, data.offset))
    {
        return false;
    }
    // A truncated file plays what it holds.
    m_DataOffset = data.offset;
    // The FindChunk loop ensures offset <= file size, so this subtraction cannot wrap.
    m_DataSize = static_cast<uint32_t>(std::min<uint64_t>(data.size, m_FileSize - data.offset));
    m_HasData = true;
    return true;
}

void CFileWAV::Rewind()
{
    FindData();
}

int CFileWAV::Read(void* buffer, int count, bool wrap)
{
    if (count < 1 || !m_File || !m_HasData)
    {
        return 0;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    const auto wanted = static_cast<uint32_t>(count);
    uint32_t delivered = 0;
    while (delivered < wanted)
    {
        if (m_Position >= m_DataSize)
        {
            if (!wrap)
            {
                std::memset(out + delivered, 0, wanted - delivered);
                return count;
            }
            Rewind();
            if (m_DataSize == 0)
            {
                break;
            }
            continue;
        }
        const uint32_t part = std::min(wanted - delivered, m_DataSize - m_Position);
        const size_t got = std::fread(out + delivered, 1, part, m_File);
        m_Position += static_cast<uint32_t>(got);
        delivered += static_cast<uint32_t>(got);
        // A short fread ends the loop, and the caller gets fewer bytes than it asked for.
        if (got < part)
        {
            break;
        }
    }
    return static_cast<int>(delivered);
}

int CFileWAV::Close(int value)
{
    if (m_File)
    {
        std::fclose(m_File);
        m_File = nullptr;
    }
    m_HasData = false;
    return value;
}
