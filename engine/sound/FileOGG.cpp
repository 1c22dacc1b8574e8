/*
 * Decodes an Ogg Vorbis file, opened through the engine's file manager, into 16-bit signed
 * little-endian PCM behind the CFileSND interface. Open gives vorbisfile four static callbacks
 * that get this object as their data source and route reads, seeks, tells and closes to m_File,
 * catching every exception. After a successful Open, the format, byte size and byte rate come from
 * the first logical stream. Read then takes bytes from ov_read while m_Position counts them
 * against m_DataSize. Close clears the decoder before it closes the file.
 */
#include "engine/sound/FileOGG.h"

#include "engine/sound/SoundEnv.h"
#include "engine/files/FileManager.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>

// Rises at the end of each successful Open and falls in each Close that still finds a decoder, so
// it counts open streams across all instances.
std::atomic<int> CFileOGG::s_OpenCount{0};

struct CFileOGG::Decoder
{
    OggVorbis_File vorbis{};
};

CFileOGG::CFileOGG() = default;

CFileOGG::~CFileOGG()
{
    Close(0);
}

size_t CFileOGG::ReadCallback(void* data, size_t size, size_t count, void* source)
{
    auto* self = static_cast<CFileOGG*>(source);
    // A zero item size would make the division below divide by zero, so that case reports no
    // items, as does a missing file.
    if (size == 0 || !self->m_File)
    {
        return 0;
    }
    // The file layer takes a 32-bit count, so larger requests are capped. The result is in whole
    // items: with size 4 and 10 bytes read it reports 2.
    const size_t bytes = std::min<size_t>(size * count, UINT32_MAX);
    // Nothing may be thrown through the decoder's C frames.
    try
    {
        return self->m_File->Read(data, static_cast<uint32_t>(bytes)) / size;
    }
    catch (...)
    {
        return 0;
    }
}

int CFileOGG::SeekCallback(void* source, int64_t offset, int whence)
{
    auto* self = static_cast<CFileOGG*>(source);
    if (!self->m_File)
    {
        return -1;
    }
    cFileBase& file = *self->m_File;
    try
    {
        // Relative seeks go straight to the file, but only when the offset fits SeekRelative's
        // 32-bit argument.
        if (whence == SEEK_CUR)
        {
            if (offset < INT32_MIN || offset > INT32_MAX)
            {
                return -1;
            }
            file.SeekRelative(static_cast<int32_t>(offset));
            return 1;
        }
        // From the end: an absolute seek to size - offset.
        const int64_t target = whence == SEEK_END ? static_cast<int64_t>(file.GetSize()) - offset : offset;
        // Any other whence is taken as absolute. A target before the start, or past the 32-bit
        // range the file layer addresses, is refused.
        if (target < 0 || target > UINT32_MAX)
        {
            return -1;
        }
        file.Seek(static_cast<uint32_t>(target));
        return 1;
    }
    catch (...)
    {
        return -1;
    }
}

int CFileOGG::CloseCallback(void* source)
{
    auto* self = static_cast<CFileOGG*>(source);
    try
    {
        if (self->m_File)
        {
            self->m_File->Close();
        }
    }
    catch (...)
    {
    }
    return 1;
}

long CFileOGG::TellCallback(void* source)
{
    auto* self = static_cast<CFileOGG*>(source);
    try
    {
        return self->m_File ? static_cast<long>(self->m_File->Tell()) : 0;
    }
    catch (...)
    {
        return -1;
    }
}

int CFileOGG::Open(const char* name)
{
    // Reopening first releases the previous stream, which keeps the open count balanced.
    Close(0);
    if (!name || !*name)
    {
        return 1;
    }
    m_File = fileOpen(name, FILE_MODE_READ);
    if (!m_File)
    {
        return 1;
    }
    auto decoder = std::make_unique<Decoder>();
    // The lambda converts to the seek pointer type ov_callbacks expects, whose offset is
    // ogg_int64_t; that type need not be the same as the int64_t in SeekCallback's signature.
    const ov_callbacks callbacks{&ReadCallback,
                                 [](void* source, ogg_int64_t offset, int whence)
                                 { return SeekCallback(source, offset, whence); },
                                 &CloseCallback, &TellCallback};
    // The decoder moves into m_Decoder only on success, so a failed open leaves no decoder for
    // Close to clear and the open count untouched.
    if (ov_open_callbacks(this, &decoder->vorbis, nullptr, 0, callbacks) < 0)
    {
        fileClose(m_File);
        m_File = nullptr;
        return 2;
    }
    m_Decoder = std::move(decoder);
    OggVorbis_File* vorbis = &m_Decoder->vorbis;

    // Output is always 16-bit, so a frame is two bytes per channel: stereo at 44100 Hz gives
    // blockAlign 4 and 176400 bytes a second.
    const vorbis_info* info = ov_info(vorbis, -1);
    m_Format = host::WaveFormat{};
    m_Format.channels = static_cast<uint16_t>(info ? info->channels : 0);
    m_Format.samplesPerSec = static_cast<uint32_t>(info ? info->rate : 0);
    m_Format.bitsPerSample = 16;
    m_Format.blockAlign = static_cast<uint16_t>(m_Format.channels * 2);
    m_Format.avgBytesPerSec = m_Format.samplesPerSec * m_Format.blockAlign;
    // A negative error code from ov_pcm_total becomes 0 samples.
    const ogg_int64_t samples = std::max<ogg_int64_t>(ov_pcm_total(vorbis, 0), 0);
    // The byte count keeps the low 32 bits of samples x frame size; taken unsigned, a damaged
    // sample count wraps there instead of overflowing.
    m_DataSize = static_cast<uint32_t>(uint64_t(samples) * 2u * m_Format.channels);

    // Cross-check: a 10-second stereo 44100 Hz stream has 441000 samples, or 1764000 bytes, and
    // 1764000 / 10 = 176400 matches. A differing measured rate replaces the computed one.
    const double seconds = ov_time_total(vorbis, 0);
    if (seconds > 0)
    {
        const double measured = std::round(m_DataSize / seconds);
        const auto rate = static_cast<uint32_t>(std::clamp(measured, 0.0, 4294967295.0));
        if (rate != m_Format.avgBytesPerSec)
        {
            sndLog("CFileOGG::Open Warning: 2 different values of AvgBytesPerSec detected! %d %d",
                   static_cast<int>(rate), static_cast<int>(m_Format.avgBytesPerSec));
            m_Format.avgBytesPerSec = rate;
        }
    }
    Rewind();
    ++s_OpenCount;
    return 0;
}

void CFileOGG::Rewind()
{
    m_Position = 0;
    if (m_Decoder)
    {
        ov_raw_seek(&m_Decoder->vorbis, 0);
    }
}

int CFileOGG::Read(void* buffer, int count, bool wrap)
{
    if (count < 1 || !m_Decoder)
    {
        return 0;
    }
    auto* out = static_cast<char*>(buffer);
    int delivered = 0;
    while (delivered < count)
    {
        // Past the end of the data, wrap restarts the stream. A stream with no data ends the loop
        // instead, since it could never advance.
        if (m_Position >= m_DataSize)
        {
            if (!wrap)
            {
                std::memset(out + delivered, 0, static_cast<size_t>(count - delivered));
                return count;
            }
            Rewind();
            if (m_DataSize == 0)
            {
                break;
            }
            continue;
        }
        // Stay within the first logical stream so the format never changes mid-read.
        const int wanted = static_cast<int>(std::min<uint32_t>(count - delivered, m_DataSize - m_Position));
        long got = 0;
        try
        {
            int section = 0;
            // Arguments ask for little-endian (0), 16-bit (2), signed (1) samples. A return of 0
            // (end of stream) or a negative error ends the read with a short count.
            got = ov_read(&m_Decoder->vorbis, out + delivered, wanted, 0, 2, 1, &section);
        }
        catch (...)
        {
            got = 0;
        }
        if (got <= 0)
        {
            break;
        }
        m_Position += static_cast<uint32_t>(got);
        delivered += static_cast<int>(got);
    }
    return delivered;
}

int CFileOGG::Close(int value)
{
    // Decoder first, file second: ov_clear can still reach m_File through CloseCallback.
    if (m_Decoder)
    {
        ov_clear(&m_Decoder->vorbis);
        m_Decoder.reset();
        --s_OpenCount;
    }
    if (m_File)
    {
        fileClose(m_File);
        m_File = nullptr;
    }
    return value;
}
