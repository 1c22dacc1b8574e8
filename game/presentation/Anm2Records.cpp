/*
 * Reads the little-endian records of .anm2 files and their companions through Anm2Stream. The
 * stream logs once and stops at the first short read or at a count the remaining bytes cannot
 * hold. Record readers such as N_Key and PlayTrack read their fields in file order and check Ended
 * afterwards. The file also loads mask bits, derives play-track companion names, checks for clip
 * files and loads whole files into byte vectors.
 */
#include "game/presentation/Anm2Records.h"

#include "engine/app/Log.h"
#include "engine/app/MemAlloc.h"
#include "engine/files/FileManager.h"

#include <cstring>

bool Anm2Stream::Take(void* out, size_t n)
{
    if (ended_)
        return false;
    // On a short read the output is left untouched, so callers' zeroed buffers turn a failed read
    // into 0.
    if (Left() < n)
    {
        Refuse("the data ends");
        return false;
    }
    std::memcpy(out, data_ + position_, n);
    position_ += n;
    return true;
}

void Anm2Stream::Refuse(const char* what)
{
    // Only the first refusal is logged; later ones keep the stream ended silently.
    if (!ended_)
        appLog("Animation file %s: %s at offset %zu; the rest is not read", fileName_.c_str(), what, position_);
    ended_ = true;
}

int32_t Anm2Stream::ReadInt32()
{
    uint8_t b[4] = {};
    Take(b, 4);
    // The first byte is the lowest: bytes 01 02 00 00 give 513.
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

float Anm2Stream::ReadFloat()
{
    const uint32_t bits = uint32_t(ReadInt32());
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

uint8_t Anm2Stream::ReadByte()
{
    uint8_t b = 0;
    Take(&b, 1);
    return b;
}

Anm2Text Anm2Stream::ReadString(int32_t count)
{
    // Fits runs before the allocation, so a huge count ends the stream instead of allocating
    // memory the data cannot fill.
    if (count < 1 || !Fits(count, 1, "a text longer than the data"))
        return std::nullopt;
    std::string text(size_t(count), '\0');
    Take(text.data(), size_t(count));
    // Read as a C string: an inner zero ends it.
    text.resize(std::strlen(text.c_str()));
    return text;
}

void Anm2Stream::Skip(int32_t count)
{
    if (count < 0)
        Refuse("a negative record size");
    else if (Fits(count, 1, "a record longer than the data"))
        position_ += size_t(count);
}

bool Anm2Stream::Fits(int64_t count, int64_t itemSize, const char* what)
{
    if (ended_)
        return false;
    // A negative count asks for nothing: its loop makes no pass.
    if (count > 0 && count * itemSize > int64_t(Left()))
    {
        Refuse(what);
        return false;
    }
    return true;
}

bool N_Key::Read(Anm2Stream& stream)
{
    // The file order is time, value, spread; it is not the order the fields are declared in. The
    // 40 bytes are three floats, four colour bytes, the mode, four tangents and the text length.
    time = stream.ReadFloat();
    value = stream.ReadFloat();
    spread = stream.ReadFloat();
    const uint32_t c0 = stream.ReadByte();
    const uint32_t c1 = stream.ReadByte();
    const uint32_t c2 = stream.ReadByte();
    const uint32_t c3 = stream.ReadByte();
    colour = c0 | c1 << 8 | c2 << 16 | c3 << 24;
    filter.mode = stream.ReadInt32();
    filter.endTimeTangent = stream.ReadFloat();
    filter.endValueTangent = stream.ReadFloat();
    filter.startTimeTangent = stream.ReadFloat();
    filter.startValueTangent = stream.ReadFloat();
    text = stream.ReadString(stream.ReadInt32());
    // An end anywhere in the record, including in its text, reports failure.
    return !stream.Ended();
}

void PlayTrack::Read(Anm2Stream& stream)
{
    text1 = stream.ReadString(stream.ReadInt32());
    text2 = stream.ReadString(stream.ReadInt32());
    text3 = stream.ReadString(stream.ReadInt32());
    if (stream.Ended())
        return;
    start = stream.ReadFloat();
    if (stream.Ended())
    {
        // A failed ReadFloat yields 0, so the "no start" marker -1 is put back.
        start = -1.0f;
        return;
    }
    end = stream.ReadFloat();
    if (stream.Ended())
        end = -1.0f;
}

C_MaskDesc::C_MaskDesc(const std::string& fileName, int32_t width, int32_t height, int32_t frames)
    : fileName(fileName), width(width), height(height), stripHeight(height * frames), frameCount(frames)
{
}

void C_MaskDesc::Load()
{
    // Bits are read only once; after a failed load they stay empty and the next call tries again.
    if (!bits.empty())
        return;
    // The product is computed in 64 bits so that large dimensions do not overflow int32.
    const int64_t product = int64_t(width) * height * frameCount;
    cFileBase* file = fileOpenConfined(fileName.c_str());
    if (!file)
        return;
    const uint32_t available = fileGetSize(file);
    // The last byte is slack: a file one byte short still holds every bit.
    if (product < 0 || product / 8 > int64_t(available))
    {
        appLog("Mask file %s: %lld bytes of bits do not fit its %u bytes; not read", fileName.c_str(),
               static_cast<long long>(product < 0 ? product : product / 8 + 1), available);
        fileClose(file);
        return;
    }
    bits.assign(size_t(product / 8 + 1), 0);
    // For example, 10 by 10 with one frame is 100 bits: 13 bytes are allocated, and a 12-byte file
    // is accepted and read whole, leaving the last byte zero.
    fileRead(file, bits.data(), uint32_t(std::min<int64_t>(int64_t(bits.size()), available)));
    fileClose(file);
}

Anm2Text PlayTrackFileName(const std::string& name)
{
    const size_t dot = name.rfind('.');
    // The extension must be exactly four characters after a dot that is not the first character;
    // for example, "clip.anm2" gives "clip.apl". The existence check is made on the name itself,
    // not on the companion.
    if (dot == std::string::npos || dot == 0 || name.size() - dot - 1 != 4)
        return std::nullopt;
    if (!fileExistsConfined(name.c_str()))
        return std::nullopt;
    return name.substr(0, dot + 1) + "apl";
}

bool Anm2FileExists(const std::string& path)
{
    if (fileExistsConfined(path.c_str()))
        return true;
    // The cut is at the first '.', even inside a folder name; a name without a dot has ".xml"
    // appended whole.
    return fileExistsConfined((path.substr(0, path.find('.')) + ".xml").c_str());
}

std::vector<uint8_t> Anm2LoadFile(const std::string& name)
{
    void* buffer = nullptr;
    const uint32_t size = fileLoadConfined(name.c_str(), &buffer);
    std::vector<uint8_t> bytes;
    if (size > 0 && buffer)
        bytes.assign(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
    // The buffer is freed even when the size is 0.
    if (buffer)
        memFree(buffer);
    return bytes;
}
