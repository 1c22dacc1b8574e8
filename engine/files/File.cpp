/*
 * Implements two open-file kinds. cFileUsual passes each call to its stdio stream, while
 * cFileArchive keeps its own position within a byte window of a pack stream.
 */
#include "engine/files/File.h"

#include "host/FileReplace.h"

// The sum is taken in 64 bits and then cut to 32: with Tell at 10, a delta of -4 seeks to 6.
bool cFileBaseImpl::SeekRelative(std::int32_t delta)
{
    return Seek(std::uint32_t(std::int64_t(Tell()) + delta));
}

// Uses delete this, so only objects made with new may be released, and the pointer must not be
// used afterwards.
void cFileBaseImpl::Release()
{
    Close();
    delete this;
}

void cFileUsual::Close()
{
    if (m_Stream)
    {
        std::fclose(m_Stream);
        m_Stream = nullptr;
    }
}

std::uint32_t cFileUsual::Read(void* buffer, std::uint32_t count)
{
    if (!m_Stream || !count)
        return 0;
    return std::uint32_t(std::fread(buffer, 1, count, m_Stream));
}

std::uint32_t cFileUsual::Write(const void* buffer, std::uint32_t count)
{
    if (!m_Stream || !count)
        return 0;
    std::size_t n = std::fwrite(buffer, 1, count, m_Stream);
    std::fflush(m_Stream);
    return std::uint32_t(n);
}

std::uint32_t cFileUsual::GetSize()
{
    if (!m_Stream)
        return 0;
    long here = std::ftell(m_Stream);
    std::fseek(m_Stream, 0, SEEK_END);
    long end = std::ftell(m_Stream);
    std::fseek(m_Stream, here, SEEK_SET);
    return end > 0 ? std::uint32_t(end) : 0;
}

bool cFileUsual::Seek(std::uint32_t position)
{
    // The seek's own result is reported, so a failed seek is not taken for success.
    return m_Stream && std::fseek(m_Stream, long(position), SEEK_SET) == 0;
}

std::uint32_t cFileUsual::Tell()
{
    if (!m_Stream)
        return 0;
    long pos = std::ftell(m_Stream);
    return pos > 0 ? std::uint32_t(pos) : 0;
}

bool cFileUsual::IsEOF()
{
    return !m_Stream || std::feof(m_Stream);
}

void cFileUsual::Flush()
{
    if (m_Stream)
        std::fflush(m_Stream);
}

bool cFileUsual::Sync()
{
    return host::SyncFileToDisk(m_Stream);
}

void cFileArchive::Close()
{
    if (m_Stream)
    {
        std::fclose(m_Stream);
        m_Stream = nullptr;
    }
}

std::uint32_t cFileArchive::Read(void* buffer, std::uint32_t count)
{
    if (!m_Stream || m_Position >= m_Size)
        return 0;
    std::uint32_t left = m_Size - m_Position;
    if (count > left)
        count = left;
    // The stream is set to start plus position before every read, so the entry's bytes come out
    // wherever the stream was left. Example: with start 100, size 50 and position 40, a count of
    // 20 reads 10 bytes from offset 140.
    if (std::fseek(m_Stream, long(std::int64_t(m_Start) + m_Position), SEEK_SET) != 0)
        return 0;
    std::uint32_t n = std::uint32_t(std::fread(buffer, 1, count, m_Stream));
    m_Position += n;
    return n;
}

bool cFileArchive::Seek(std::uint32_t position)
{
    if (!m_Stream)
        return false;
    // Any position is accepted. One at or past the size makes Read return 0 and IsEOF return true.
    m_Position = position;
    std::fseek(m_Stream, long(std::int64_t(m_Start) + position), SEEK_SET);
    return true;
}
