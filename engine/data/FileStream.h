#pragma once

#include "core/PoolString.h"

#include <cstdint>
#include <memory>

class cFileBase;

// The byte stream of the data-file layer: a file of the engine's file manager (found in the search
// folders and packs like any engine file), or a block of memory the caller owns. Every failure throws
// the int 0.
class FileStream
{
public:
    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream() { Close(); }

    // Reads size bytes at data, which the caller keeps alive until the stream is closed.
    void FromMemory(const void* data, int32_t size);
    // Opens for reading; inUserFolder looks only in the user folder. A missing file throws 0.
    // Returns the size.
    int32_t Open(const PoolString& path, bool inUserFolder);
    // Creates or truncates path in the user folder.
    void OpenWrite(const PoolString& path);
    void Close();
    // Moves the whole state of other (file or memory block, size, position, path) into this stream,
    // which must be closed; other is left closed.
    void TakeOver(FileStream& other);

    // Copies count bytes; a memory stream throws without copying when they are not all there, a file
    // stream moves its position by count and throws when fewer came back.
    void Read(void* dest, int32_t count);
    uint8_t ReadByte()
    {
        if (memory_)
        {
            if (position_ >= size_)
                throw 0;
            return memory_[position_++];
        }
        if (bufferPos_ < bufferLen_)
        {
            ++position_;
            return buffer_[bufferPos_++];
        }
        return ReadByteSlow();
    }
    // The next byte when it is at hand without reading the file, 0xFF otherwise; nothing moves.
    uint8_t PeekByte() const
    {
        if (memory_)
            return position_ < size_ ? memory_[position_] : 0xFF;
        return bufferPos_ < bufferLen_ ? buffer_[bufferPos_] : 0xFF;
    }
    // The bytes at hand from the position on, readable without going to the file (none when the
    // read-ahead is used up: ReadByte refills it); count gets how many. Nothing moves.
    const uint8_t* Ahead(int32_t& count) const
    {
        if (memory_)
        {
            count = size_ - position_;
            return memory_ + position_;
        }
        count = bufferLen_ - bufferPos_;
        if (count > size_ - position_)
            count = size_ - position_;
        return buffer_.get() + bufferPos_;
    }
    // Moves past count bytes of those Ahead gave.
    void Skip(int32_t count)
    {
        position_ += count;
        if (!memory_)
            bufferPos_ += count;
    }
    // The next line without its terminator: LF, CR or CR LF.
    PoolString ReadLine();
    // Moves the read position (rewinds); a file stream seeks its engine file too.
    void Seek(int32_t position);
    // Writes count bytes whole to a stream opened with OpenWrite, or throws.
    void Write(const void* data, int32_t count);

    bool IsOpen() const { return file_ || memory_; }
    bool AtEnd() const { return position_ >= size_; }
    int32_t Size() const { return size_; }
    int32_t Position() const { return position_; }
    const PoolString& Path() const { return path_; }
    cFileBase* File() const { return file_; }

private:
    uint8_t ReadByteSlow();
    void DropBuffer()
    {
        bufferPos_ = 0;
        bufferLen_ = 0;
    }

    static constexpr int32_t kBufferSize = 4096;

    cFileBase* file_ = nullptr;
    const uint8_t* memory_ = nullptr;
    int32_t size_ = 0;
    int32_t position_ = 0;
    PoolString path_;
    // Read-ahead of a file stream, so that byte-by-byte readers do not call the file manager per byte.
    // position_ stays the logical position; the engine file runs ahead by bufferLen_ - bufferPos_.
    std::unique_ptr<uint8_t[]> buffer_;
    int32_t bufferPos_ = 0;
    int32_t bufferLen_ = 0;
};
