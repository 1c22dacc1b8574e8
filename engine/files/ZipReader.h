#pragma once

#include "engine/files/File.h"
#include "engine/text/gString.h"

#include <cstdint>
#include <string>
#include <unordered_map>

// A zip archive of stored entries read in place: the directory is read once at mount time, confined to a
// window of the pack file; each entry is then opened as a cFileArchive over its own stream on that file.
class cZipReader : public cArchiveReader
{
public:
    struct Entry
    {
        std::uint32_t offset; // first data byte, counted from the start of the window
        std::uint32_t size;
    };

    cZipReader() : m_Path("data.zip") {}

    // A name that is not rooted counts from the program folder. Zero offset or size keep the stored ones;
    // a size of 0 at mount time means the whole file.
    void Mount(const char* name, std::uint32_t baseOffset, std::uint32_t size) override;
    bool Contains(const char* name) const override;
    std::uint32_t EntrySize(const char* name) const override;
    cFileBase* OpenEntry(const char* name) override;

    const gString& Path() const { return m_Path; }
    std::uint32_t BaseOffset() const { return m_Base; }
    std::uint32_t WindowSize() const { return m_Size; }
    std::size_t EntryCount() const { return m_Entries.size(); }

    // Entry names as the map keys them: 'A' to 'Z' lower-cased, '/' turned into '\'.
    static std::string NormaliseName(const char* name, std::size_t length);

private:
    friend struct ZipWindowIo;

    const Entry* Find(const char* name) const;
    void ReadDirectory(void* zip, const char* shownName);

    gString m_Path;
    std::uint32_t m_Base = 0;
    std::uint32_t m_Size = 0;
    std::uint32_t m_WindowPos = 0; // used by the I/O callbacks while mounting
    std::unordered_map<std::string, Entry> m_Entries;
};
