#pragma once

#include <cstdint>
#include <cstdio>

// 1 read ("rb"), 2 write ("wb", creates or truncates), any other value read and write ("r+b").
enum FileMode
{
    FILE_MODE_READ = 1,
    FILE_MODE_WRITE = 2,
    FILE_MODE_READWRITE = 3
};

// An open file: a file on disk and an entry of a pack read alike.
class cFileBase
{
public:
    virtual ~cFileBase() = default;
    virtual void Close() = 0;
    virtual std::uint32_t Read(void* buffer, std::uint32_t count) = 0;
    virtual std::uint32_t Write(const void* buffer, std::uint32_t count) = 0;
    virtual std::uint32_t GetSize() = 0;
    virtual bool Seek(std::uint32_t position) = 0;
    virtual bool SeekRelative(std::int32_t delta) = 0;
    virtual std::uint32_t Tell() = 0;
    virtual bool IsEOF() = 0;
    virtual void Flush() = 0;
};

class cFileBaseImpl : public cFileBase
{
public:
    bool SeekRelative(std::int32_t delta) override;
    // Closes, then deletes the object.
    virtual void Release();
};

// A file on disk: one C run-time stream.
class cFileUsual : public cFileBaseImpl
{
public:
    explicit cFileUsual(std::FILE* stream) : m_Stream(stream) {}
    ~cFileUsual() override { Close(); }

    void Close() override;
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    std::uint32_t Write(const void* buffer, std::uint32_t count) override;
    std::uint32_t GetSize() override;
    bool Seek(std::uint32_t position) override;
    std::uint32_t Tell() override;
    bool IsEOF() override;
    void Flush() override;
    // Flushes and waits until the bytes are on the disk.
    bool Sync();

private:
    std::FILE* m_Stream;
};

// One entry of a pack, read in place from its own stream on the pack file: the entry's bytes start at
// `start` in that file and run for `size` bytes.
class cFileArchive : public cFileBaseImpl
{
public:
    cFileArchive(std::FILE* packStream, std::uint32_t start, std::uint32_t size)
        : m_Stream(packStream), m_Start(start), m_Size(size)
    {
    }
    ~cFileArchive() override { Close(); }

    void Close() override;
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    std::uint32_t Write(const void*, std::uint32_t) override { return 0; }
    std::uint32_t GetSize() override { return m_Size; }
    bool Seek(std::uint32_t position) override;
    std::uint32_t Tell() override { return m_Stream ? m_Position : 0; }
    bool IsEOF() override { return m_Position >= m_Size; }
    void Flush() override {}

private:
    std::FILE* m_Stream;
    std::uint32_t m_Start;
    std::uint32_t m_Size;
    std::uint32_t m_Position = 0;
};

// A source of files. The disk source has no state; archive sources (the resource pack, update archives)
// implement cArchiveReader.
class cBaseReader
{
public:
    virtual ~cBaseReader() = default;
};

class cFileReader : public cBaseReader
{
};

class cArchiveReader : public cBaseReader
{
public:
    // Reads the archive's directory; a null name keeps the stored one, zero offset or size keep theirs.
    virtual void Mount(const char* name, std::uint32_t baseOffset, std::uint32_t size) = 0;
    // Names are relative to the program folder with '\' separators.
    virtual bool Contains(const char* name) const = 0;
    virtual std::uint32_t EntrySize(const char* name) const = 0;
    virtual cFileBase* OpenEntry(const char* name) = 0;
};
