#pragma once

#include "game/presentation/Anm2Records.h"
#include "game/presentation/PtrList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CBaseSprite;
class CGraphFont;
struct SoundLibEntry;

// One node of an .anm2 animation: picture or nested animation, font and text key, properties and up
// to twelve key channels; it owns its keys, tracks, mask, children and copies.
class N_Animation
{
public:
    static constexpr int32_t kChannels = 12;
    // Nested .anm2 pictures go no deeper than this.
    static constexpr int32_t kMaxNesting = 16;
    // Children nest no deeper than this, nested pictures' trees included. Real comics nest a handful
    // of levels; the bound keeps every walk over a tree (reading, cloning, drawing, destruction) a
    // few dozen calls deep. Deeper children end the read as a cut file does.
    static constexpr int32_t kMaxDepth = 64;
    // Copies of one node: a copy is a jittered duplicate drawn every frame, and a few dozen make a
    // dense effect. A larger copy count ends the read as a cut file does.
    static constexpr int32_t kMaxCopies = 1000;
    // Nodes that the copies of one tree may add in all (each copy holds a whole subtree): beyond
    // them, no further copies are made.
    static constexpr int32_t kMaxCopyNodes = 10000;

    explicit N_Animation(int32_t sortTracks);
    N_Animation(const char* name, int32_t sortTracks);
    N_Animation(const N_Animation&) = delete;
    N_Animation& operator=(const N_Animation&) = delete;
    virtual ~N_Animation();

    // Every field to its reset value; holds nothing afterwards only when cleared first.
    void Reset();
    // Stops and releases sounds, releases font and picture, deletes every owned record.
    void Clear();

    // From a file (openFile set: by name, with its play tracks) or from the open stream of the
    // parent (the children). A file that does not open leaves the node reset with its name.
    void Load(const std::string& name, Anm2Stream* stream, bool openFile, const Anm2Text& folder);

    // Channel 1..12, none for other numbers.
    PtrList<std::unique_ptr<N_Key>>* ChannelByNumber(int32_t number);
    // Tracks by start time; negative starts after all others, the later one first.
    void SortTracks();

    void SetImage(const Anm2Text& name, const Anm2Text& folder);
    void SetFont(const Anm2Text& name, const Anm2Text& folder);
    void LoadImage(bool recursive);
    void LoadFont(bool recursive);

    // A deep copy of the node and its subtree, named "Object%d" when rename is set.
    std::unique_ptr<N_Animation> Clone(int32_t counter, bool asCopy, bool rename);

    // The tree at time t; x, y, alpha, scale and rotation place a node without a parent.
    void Evaluate(float t, float x, float y, float alphaIn, float scaleIn, float rotationIn);
    // Evaluates the node and draws its picture, text, children and copies straight through the engine.
    void Draw(float t, float x, float y, float alphaIn, float scaleIn, float rotationIn);
    float EvaluateChannel(const PtrList<std::unique_ptr<N_Key>>& channel, float t) const;
    // Red, green and blue of the keys' bytes c0, c1, c2 in bits 16-23, 8-15 and 0-7; alpha bits zero.
    uint32_t EvaluateColour(float t) const;
    // Sounds the keys of the sound channel in (from, to] and lets finished sounds go, down the children.
    void TriggerSounds(float from, float to);
    void StopSounds(bool withSubtree);
    // Spawns the copies and jitters the keys once; the seed is the generator state of the whole tree.
    void Spread(int32_t& seed);
    // The last key time over the channels and the children; stored as the length.
    float ComputeLength();
    // Nodes evaluated since the start of the run, for the tests of the unchanged-time shortcut.
    static int64_t evaluations;

    Matrix3f world;
    PtrList<SoundLibEntry*> playingSounds;
    int32_t textIndex = -1;
    float phase = 0.0f;
    PtrList<std::unique_ptr<PlayTrack>> tracks;
    int32_t currentTrack = -1;
    int32_t sortTracks;
    int32_t channelCount = kChannels;
    std::array<PtrList<std::unique_ptr<N_Key>>, kChannels> channels;
    uint8_t tag17 = 0;
    int32_t objectCounter = 0;
    Anm2Text name;
    int32_t frameCount = 1;
    Anm2Text textKey;
    int32_t textAlignX = 0;
    int32_t textAlignY = 0;
    uint8_t blend = 1;
    uint8_t visible = 1;
    uint8_t clip = 0;
    uint8_t loop = 0;
    int32_t kind = 0;
    CBaseSprite* sprite = nullptr;
    std::unique_ptr<C_MaskDesc> mask;
    CGraphFont* font = nullptr;
    Anm2Text fontName;
    int32_t copyCount = 0;
    uint8_t spreadDone = 0;
    float length = 0.0f;
    int32_t textWrap = 1;
    float textFit = 1.0f;
    // The four transformed corners (x, y).
    std::unique_ptr<float[]> quad;
    float pivot[2] = {0, 0};
    float centre[2] = {0, 0};
    float rotation = 0.0f;
    float frameTime = 0.0f;
    float childScale = 1.0f;
    float childAlpha = 1.0f;
    float alpha = 1.0f;
    uint32_t colour = 0;
    float textWidth = 0.0f;
    float textHeight = 0.0f;
    float scale = 0.0f;
    float lastTime = -1.0f;
    Anm2Text imageName;
    Anm2Text folder;
    PtrList<std::unique_ptr<N_Animation>> children;
    PtrList<std::unique_ptr<N_Animation>> copies;
    N_Animation* parent = nullptr;

private:
    void ReadRecords(Anm2Stream& stream, const Anm2Text& folder);
    void ReadChannelsAndChildren(Anm2Stream& stream, const Anm2Text& folder);
};

// The keys around t: none for an empty channel, the first twice for t <= 0, the key twice at its exact
// time, the two keys t lies between, else the last twice (also for a t before the first key).
struct N_KeyPair
{
    const N_Key* k0 = nullptr;
    const N_Key* k1 = nullptr;
};
N_KeyPair FindKeys(const PtrList<std::unique_ptr<N_Key>>& channel, float t);
