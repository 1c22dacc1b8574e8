#pragma once

#include "engine/sound/FileSND.h"

#include <atomic>
#include <cstdint>
#include <memory>

class cFileBase;

// Ogg Vorbis files decoded to 16-bit little-endian PCM, read through the
// engine's file manager (so packed files play too).
class CFileOGG : public CFileSND
{
public:
    CFileOGG();
    ~CFileOGG() override;

    // 1 when the file cannot be opened, 2 when it is no Vorbis stream.
    int Open(const char* name) override;
    void Rewind() override;
    int Read(void* buffer, int count, bool wrap) override;
    int Close(int value) override;

    // Readers open right now, program-wide.
    static int GetOpenCount() { return s_OpenCount.load(); }

private:
    struct Decoder;

    static size_t ReadCallback(void* data, size_t size, size_t count, void* source);
    static int SeekCallback(void* source, int64_t offset, int whence);
    static int CloseCallback(void* source);
    static long TellCallback(void* source);

    std::unique_ptr<Decoder> m_Decoder; // present while a stream is open
    cFileBase* m_File = nullptr;

    static std::atomic<int> s_OpenCount;
};
