/*
 * Implements the data-file stream over either an engine file or a caller's memory block, with a
 * 4096-byte read-ahead for files. position_ is the logical position, and for files the engine file
 * stands bufferLen_ - bufferPos_ bytes past it. Read, Seek and ReadLine keep that relation by
 * reading through the buffer, moving within it, or dropping it before going to the file. Each open
 * first closes the stream, and failures throw the int 0.
 */
#include "engine/data/FileStream.h"

#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "engine/text/gString.h"

#include <cstring>
#include <string>

void FileStream::FromMemory(const void* data, int32_t size)
{
    Close();
    // A negative size, or a positive size with no data, is rejected.
    if (size < 0 || (size > 0 && !data))
        throw 0;
    // A zero-length block still makes an open (empty) memory stream.
    static const uint8_t kEmpty[1] = {};
    // kEmpty keeps memory_ non-null, so IsOpen holds for an empty block.
    memory_ = size > 0 ? static_cast<const uint8_t*>(data) : kEmpty;
    size_ = size;
    position_ = 0;
}

int32_t FileStream::Open(const PoolString& path, bool inUserFolder)
{
    Close();
    path_ = path;
    gString name(path.CStr());
    if (inUserFolder)
        name = gString::JoinPath(gString(appGetUserFolder()), name);
    cFileBase* file = fileOpen(name.c_str(), FILE_MODE_READ);
    if (!file)
    {
        path_.Clear();
        throw 0;
    }
    const uint32_t size = fileGetSize(file);
    // Positions and sizes are int32_t, so a file larger than INT32_MAX bytes cannot be addressed
    // and is refused.
    if (size > uint32_t(INT32_MAX))
    {
        fileClose(file);
        path_.Clear();
        throw 0;
    }
    file_ = file;
    size_ = int32_t(size);
    position_ = 0;
    return size_;
}

void FileStream::OpenWrite(const PoolString& path)
{
    Close();
    path_ = path;
    const gString name = gString::JoinPath(gString(appGetUserFolder()), gString(path.CStr()));
    cFileBase* file = fileOpen(name.c_str(), FILE_MODE_WRITE);
    if (!file)
    {
        path_.Clear();
        throw 0;
    }
    file_ = file;
    size_ = 0;
    position_ = 0;
}

void FileStream::Close()
{
    if (file_)
        fileClose(file_);
    file_ = nullptr;
    memory_ = nullptr;
    buffer_.reset();
    DropBuffer();
    size_ = 0;
    position_ = 0;
    path_.Clear();
}

void FileStream::TakeOver(FileStream& other)
{
    if (&other == this)
        return;
    Close();
    file_ = other.file_;
    memory_ = other.memory_;
    size_ = other.size_;
    position_ = other.position_;
    path_ = other.path_;
    buffer_ = std::move(other.buffer_);
    bufferPos_ = other.bufferPos_;
    bufferLen_ = other.bufferLen_;
    // The pointer is cleared before other.Close, so the file handed over is not closed.
    other.file_ = nullptr;
    other.Close();
}

void FileStream::Read(void* dest, int32_t count)
{
    if (count < 0)
        throw 0;
    if (count == 0)
        return;
    if (memory_)
    {
        // The check comes before the copy, so a short memory read leaves both the position and
        // dest unchanged.
        if (count > size_ - position_)
            throw 0;
        std::memcpy(dest, memory_ + position_, size_t(count));
        position_ += count;
        return;
    }
    if (!file_)
        throw 0;
    auto* out = static_cast<uint8_t*>(dest);
    int32_t done = 0;
    const int32_t buffered = bufferLen_ - bufferPos_;
    if (buffered > 0)
    {
        done = buffered < count ? buffered : count;
        std::memcpy(out, buffer_.get() + bufferPos_, size_t(done));
        bufferPos_ += done;
    }
    if (done < count)
    {
        const int32_t rest = count - done;
        // Example: 10 bytes left in the buffer and count 100. Those 10 are copied, then one
        // 4096-byte read refills the buffer and 90 come from it, leaving bufferPos_ at 90.
        if (rest >= kBufferSize)
        {
            // Large reads (a whole file) go straight to the destination.
            DropBuffer();
            // The buffer was emptied above, so dropping it loses no bytes.
            done += int32_t(fileRead(file_, out + done, uint32_t(rest)));
        }
        else
        {
            if (!buffer_)
                buffer_.reset(new uint8_t[kBufferSize]);
            bufferPos_ = 0;
            bufferLen_ = int32_t(fileRead(file_, buffer_.get(), kBufferSize));
            const int32_t take = bufferLen_ < rest ? bufferLen_ : rest;
            std::memcpy(out + done, buffer_.get(), size_t(take));
            bufferPos_ = take;
            done += take;
        }
    }
    // The position advances by count even when the file returned fewer bytes.
    position_ += count;
    if (done < count)
    {
        // The read-ahead no longer lines up with the position; a later Seek goes to the file.
        DropBuffer();
        throw 0;
    }
}

uint8_t FileStream::ReadByteSlow()
{
    uint8_t b = 0;
    // Reached only when the read-ahead is empty; Read refills it.
    Read(&b, 1);
    return b;
}

PoolString FileStream::ReadLine()
{
    std::string line;
    while (position_ < size_)
    {
        const uint8_t b = ReadByte();
        if (b == '\n')
            break;
        if (b == '\r')
        {
            if (position_ < size_)
            {
                // The byte after a CR is peeked by reading it and seeking back, and only an LF is
                // then consumed, so CR LF counts as one terminator.
                const int32_t afterCr = position_;
                const uint8_t next = ReadByte();
                Seek(afterCr);
                if (next == '\n')
                    ReadByte();
            }
            break;
        }
        line.push_back(char(b));
    }
    return PoolString(line.data(), int32_t(line.size()));
}

void FileStream::Seek(int32_t position)
{
    // Seeking to size_ itself is allowed and leaves the stream at its end.
    if (position < 0 || position > size_)
        throw 0;
    if (file_)
    {
        // Within the read-ahead the engine file need not move.
        const int32_t bufferStart = position_ - bufferPos_;
        if (bufferLen_ > 0 && position >= bufferStart && position <= bufferStart + bufferLen_)
        {
            bufferPos_ = position - bufferStart;
        }
        else
        {
            DropBuffer();
            if (!fileSeek(file_, uint32_t(position)))
                throw 0;
        }
    }
    position_ = position;
}

void FileStream::Write(const void* data, int32_t count)
{
    if (!file_ || count < 0)
        throw 0;
    if (count == 0)
        return;
    const uint32_t written = fileWrite(file_, data, uint32_t(count));
    // Position and size count the bytes actually written, even when the write falls short and
    // throws.
    position_ += int32_t(written);
    size_ += int32_t(written);
    if (written != uint32_t(count))
        throw 0;
}
