#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An 8-bit text of the .anm2 files; nullopt is "no text", which differs from an empty one.
using Anm2Text = std::optional<std::string>;

// Little-endian reading over the bytes of one .anm2 or companion file. Reading past the end, or a
// size that the bytes left cannot hold, ends the stream: every later read fails and the readers
// keep what they had read.
class Anm2Stream
{
public:
    Anm2Stream(const uint8_t* data, size_t size, const std::string& fileName)
        : data_(data), size_(size), fileName_(fileName)
    {
    }

    bool Ended() const { return ended_; }
    size_t Offset() const { return position_; }
    size_t Left() const { return size_ - position_; }

    int32_t ReadInt32();
    float ReadFloat();
    uint8_t ReadByte();
    // None for a count below 1; else count bytes and a terminator.
    Anm2Text ReadString(int32_t count);
    // Skips count bytes.
    void Skip(int32_t count);
    // True when count items of at least itemSize bytes each could still be read (always for a count
    // below 1); else the stream ends with a log line naming what was refused.
    bool Fits(int64_t count, int64_t itemSize, const char* what);
    // Ends the stream with a log line giving the file and the offset.
    void Refuse(const char* what);

private:
    bool Take(void* out, size_t n);

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    bool ended_ = false;
    std::string fileName_;
};

// A 3x3 matrix for row vectors (x, y, 1); the translation stands in the third row.
struct Matrix3f
{
    virtual ~Matrix3f() = default;
    void SetIdentity() { *this = Matrix3f(); }

    // a x b.
    static Matrix3f Multiply(const Matrix3f& a, const Matrix3f& b);
    // a in radians.
    static Matrix3f SetRotation(float a);
    static Matrix3f SetTranslation(float x, float y);
    static Matrix3f SetScale(float sx, float sy);
    // False, and the point left as it is, when its w is next to zero.
    static bool TransformPoint(float* p, const Matrix3f& m);

    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;
    float m20 = 0, m21 = 0, m22 = 1;
};

// How a key is reached from the one before it: 0 linear, 1 step, else cubic through the tangents.
struct C_FilterDesc
{
    virtual ~C_FilterDesc() = default;

    // The value at u in [0, 1] of the segment from startValue to endValue, through the tangents.
    float Evaluate(float startValue, float endValue, float u) const;

    int32_t mode = 0;
    float endTimeTangent = 1.0f;
    float endValueTangent = 0.0f;
    float startTimeTangent = 1.0f;
    float startValueTangent = 0.0f;
};

struct N_Key
{
    virtual ~N_Key() = default;
    // The 40-byte record and its text; false when the stream ended inside it.
    bool Read(Anm2Stream& stream);

    float value = 0.0f;
    float spread = 0.0f;
    float time = 0.0f;
    Anm2Text text;
    // c0 in the low byte.
    uint32_t colour = 0;
    C_FilterDesc filter;
};

// A named time range of an animation, from its play-track companion.
struct PlayTrack
{
    virtual ~PlayTrack() = default;
    void Read(Anm2Stream& stream);

    Anm2Text text1;
    Anm2Text text2;
    Anm2Text text3;
    float start = -1.0f;
    float end = -1.0f;
};

// The hit mask of a picture, from its ".raw" companion. Nothing reads its bits yet.
struct C_MaskDesc
{
    C_MaskDesc(const std::string& fileName, int32_t width, int32_t height, int32_t frames);
    virtual ~C_MaskDesc() = default;
    // Reads (width * height * frames) / 8 + 1 bytes, once.
    void Load();

    std::string fileName;
    // Empty until loaded.
    std::vector<uint8_t> bits;
    int32_t width;
    int32_t height;
    int32_t stripHeight;
    int32_t frameCount;
};

// The play-track companion of an existing .anm2 file: its four-character extension replaced by "apl";
// none otherwise.
Anm2Text PlayTrackFileName(const std::string& name);
// The file itself, or a sprite description of the same name (cut at the first '.', ".xml" appended).
bool Anm2FileExists(const std::string& path);
// The whole file through the confined file calls; empty when it is missing, refused or empty.
std::vector<uint8_t> Anm2LoadFile(const std::string& name);
