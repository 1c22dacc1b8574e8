#pragma once

#include "host/SoundBuffer.h"

#include <cstdint>
#include <memory>

// A sound file presented as a stream of PCM bytes with its wave format.
class CFileSND
{
public:
    virtual ~CFileSND() = default;

    // 0 on success, nonzero on failure.
    virtual int Open(const char* name);
    // Back to the first data byte.
    virtual void Rewind();
    // Delivers up to `count` bytes. At the end of the data it starts again from
    // the beginning when `wrap` is set, else it fills the rest with zero bytes.
    virtual int Read(void* buffer, int count, bool wrap);
    virtual int Close(int value);

    const host::WaveFormat& GetFormat() const { return m_Format; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetPosition() const { return m_Position; }

protected:
    host::WaveFormat m_Format;
    uint32_t m_DataSize = 0;
    uint32_t m_Position = 0;
};

// True when the text after the name's last dot equals `extension` without
// regard to ASCII case.
bool sndHasExtension(const char* name, const char* extension);

// A reader for the file's type by its extension ("wav" or "ogg"), not yet
// open; none for any other name.
std::unique_ptr<CFileSND> sndCreateReader(const char* name);
