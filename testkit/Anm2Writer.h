#pragma once
// Writers of the .anm2 animation format and its play-track companion, for tests and sample data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Anm2KeySpec
{
    float time = 0.0f;
    float value = 0.0f;
    float spread = 0.0f;
    uint8_t colour[4] = {0, 0, 0, 0};
    int32_t mode = 0;
    float endTimeTangent = 1.0f;
    float endValueTangent = 0.0f;
    float startTimeTangent = 1.0f;
    float startValueTangent = 0.0f;
    std::optional<std::string> text;
};

struct PlayTrackSpec
{
    std::optional<std::string> text1, text2, text3;
    float start = -1.0f;
    float end = -1.0f;
};

// One node, record by record; End closes it with its channels and children.
class Anm2Writer
{
public:
    Anm2Writer& Int(int32_t tag, int32_t value);
    Anm2Writer& Float(int32_t tag, float value);
    Anm2Writer& Byte(int32_t tag, uint8_t value);
    // Size = the text's length.
    Anm2Writer& Text(int32_t tag, const std::string& text);
    // Any header with any payload, sizes unchecked.
    Anm2Writer& Record(int32_t tag, int32_t size, const std::string& payload);
    // The 999 record: channel lists 1..channels.size(), then the children.
    Anm2Writer& End(const std::vector<std::vector<Anm2KeySpec>>& channels = {},
                    const std::vector<Anm2Writer>& children = {});

    std::string bytes;
};

std::string WritePlayTracks(const std::vector<PlayTrackSpec>& tracks);

// Little-endian pieces.
void Anm2PutInt(std::string& out, int32_t value);
void Anm2PutFloat(std::string& out, float value);
