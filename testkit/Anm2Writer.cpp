/*
 * Builds .anm2 bytes in memory, with every number as four little-endian bytes. A node appends
 * tagged records to its bytes string through Record, then End appends its key channels and the
 * bytes of child writers already built. WritePlayTracks writes the separate play-track list the
 * same way.
 */
#include "testkit/Anm2Writer.h"

#include <cstring>

void Anm2PutInt(std::string& out, int32_t value)
{
    // Cast to unsigned so the shifts are defined for negatives; 0x01020304 goes out as 04 03 02
    // 01.
    const uint32_t v = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((v >> shift) & 0xFF));
}

void Anm2PutFloat(std::string& out, float value)
{
    uint32_t bits;
    // Copies the float's bit pattern, so it is written as the integer of the same bits.
    std::memcpy(&bits, &value, 4);
    Anm2PutInt(out, int32_t(bits));
}

namespace
{
void PutText(std::string& out, const std::optional<std::string>& text)
{
    // An absent text writes length 0 and nothing else, the same bytes as an empty one.
    Anm2PutInt(out, text ? int32_t(text->size()) : 0);
    if (text)
        out += *text;
}
} // namespace

Anm2Writer& Anm2Writer::Record(int32_t tag, int32_t size, const std::string& payload)
{
    Anm2PutInt(bytes, tag);
    Anm2PutInt(bytes, size);
    bytes += payload;
    return *this;
}

Anm2Writer& Anm2Writer::Int(int32_t tag, int32_t value)
{
    std::string payload;
    Anm2PutInt(payload, value);
    return Record(tag, 4, payload);
}

Anm2Writer& Anm2Writer::Float(int32_t tag, float value)
{
    std::string payload;
    Anm2PutFloat(payload, value);
    return Record(tag, 4, payload);
}

Anm2Writer& Anm2Writer::Byte(int32_t tag, uint8_t value)
{
    return Record(tag, 1, std::string(1, char(value)));
}

Anm2Writer& Anm2Writer::Text(int32_t tag, const std::string& text)
{
    return Record(tag, int32_t(text.size()), text);
}

Anm2Writer& Anm2Writer::End(const std::vector<std::vector<Anm2KeySpec>>& channels,
                            const std::vector<Anm2Writer>& children)
{
    // Closing record: tag 999, size 0, then the channel count; each channel opens with a 0 before
    // its key count.
    Anm2PutInt(bytes, 999);
    Anm2PutInt(bytes, 0);
    Anm2PutInt(bytes, int32_t(channels.size()));
    for (const std::vector<Anm2KeySpec>& keys : channels)
    {
        Anm2PutInt(bytes, 0);
        Anm2PutInt(bytes, int32_t(keys.size()));
        for (const Anm2KeySpec& k : keys)
        {
            Anm2PutFloat(bytes, k.time);
            Anm2PutFloat(bytes, k.value);
            Anm2PutFloat(bytes, k.spread);
            // The four colour bytes go out as stored, with no reordering.
            bytes.append(reinterpret_cast<const char*>(k.colour), 4);
            Anm2PutInt(bytes, k.mode);
            Anm2PutFloat(bytes, k.endTimeTangent);
            Anm2PutFloat(bytes, k.endValueTangent);
            Anm2PutFloat(bytes, k.startTimeTangent);
            Anm2PutFloat(bytes, k.startValueTangent);
            PutText(bytes, k.text);
        }
    }
    Anm2PutInt(bytes, int32_t(children.size()));
    // Each child's bytes are copied as they stand.
    for (const Anm2Writer& child : children)
        bytes += child.bytes;
    return *this;
}

std::string WritePlayTracks(const std::vector<PlayTrackSpec>& tracks)
{
    std::string out;
    Anm2PutInt(out, int32_t(tracks.size()));
    for (const PlayTrackSpec& t : tracks)
    {
        PutText(out, t.text1);
        PutText(out, t.text2);
        PutText(out, t.text3);
        Anm2PutFloat(out, t.start);
        Anm2PutFloat(out, t.end);
    }
    return out;
}
