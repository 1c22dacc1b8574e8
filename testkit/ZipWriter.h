/*
 * Builds zip archives for test fixtures with minizip, and moves raw file bytes in and out.
 * WriteZip opens the archive, then for each entry opens a member, writes its data and closes it,
 * and closes the archive last. ZipBytes runs WriteZip against a scratch path and reads that file
 * back as one byte string.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include <zip.h>
#include <zlib.h>

// Writes a zip file with minizip's writer; entries are stored unless marked deflated.
struct ZipFixtureEntry
{
    std::string name;
    std::string data;
    bool deflated = false;
};

inline bool WriteZip(const std::string& path, const std::vector<ZipFixtureEntry>& entries)
{
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    for (const ZipFixtureEntry& e : entries)
    {
        zip_fileinfo info{};
        // A method of 0 stores the member uncompressed, so its level is 0 as well; deflated
        // entries use zlib's default level.
        int method = e.deflated ? Z_DEFLATED : 0;
        int level = e.deflated ? Z_DEFAULT_COMPRESSION : 0;
        if (zipOpenNewFileInZip(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level) !=
            ZIP_OK)
            return false;
        // An empty entry skips the write, so the member is created with no data.
        if (!e.data.empty())
            zipWriteInFileInZip(zf, e.data.data(), unsigned(e.data.size()));
        zipCloseFileInZip(zf);
    }
    return zipClose(zf, nullptr) == ZIP_OK;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary mode; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream truncates the file, writes the bytes and closes when the statement
    // ends.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The zip's bytes, written to a scratch file next to path and read back.
inline std::string ZipBytes(const std::string& scratchPath, const std::vector<ZipFixtureEntry>& entries)
{
    WriteZip(scratchPath, entries);
    return ReadBytes(scratchPath);
}
