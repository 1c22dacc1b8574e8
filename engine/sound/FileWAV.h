#pragma once

#include "engine/sound/FileSND.h"

#include <cstdio>

// RIFF WAVE files read from the disk by name (never from a resource pack).
// Only 8- and 16-bit PCM opens.
class CFileWAV : public CFileSND
{
public:
    ~CFileWAV() override;

    int Open(const char* name) override;
    void Rewind() override;
    int Read(void* buffer, int count, bool wrap) override;
    int Close(int value) override;

private:
    struct Chunk
    {
        uint64_t offset = 0; // first byte after the chunk header
        uint32_t size = 0;
    };

    // Finds the chunk `id` among the chunks that start at `from`.
    bool FindChunk(uint64_t from, const char* id, Chunk& chunk);
    bool FindData();

    std::FILE* m_File = nullptr;
    uint64_t m_FileSize = 0;
    uint64_t m_DataOffset = 0;
    bool m_HasData = false;
};
