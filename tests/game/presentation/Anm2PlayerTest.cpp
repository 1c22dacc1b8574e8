/*
 * Tests the anm2 player: evaluation of keyed channels (linear, step and cubic, where the mode of a
 * segment's end key picks the curve), colour byte order, picture quads with their colour and
 * alpha, hiding of alpha-less subtrees, looping and re-evaluation, clip viewports, play tracks,
 * sound keys, seeded spread, and the creator. The fixture writes each anm2 file with Anm2Writer
 * into the test folder, with an .apl file of play tracks beside it when tracks are given. It then
 * builds a player from that file with a seed. A sound library with an output-less device lets
 * sound keys start. DrawAt draws once at a position, track and time, and returns the recorded GPU
 * draws.
 */
#include "game/presentation/Anm2Player.h"

#include "engine/render/RenderBatch.h"
#include "engine/render/Transform.h"
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/sound/SynchMutex.h"
#include "game/presentation/N_Animation.h"
#include "game/presentation/RenderQueue.h"
#include "host/SoundDevice.h"
#include "testkit/Anm2Writer.h"
#include "testkit/DebugLog.h"
#include "testkit/SoundWriters.h"

#include "game/presentation/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Channels = std::vector<std::vector<Anm2KeySpec>>;

// Mode 0 interpolates linearly, 1 steps and 2 is cubic. The mode is read from the key that ends a
// segment.
Anm2KeySpec Key(float time, float value, int32_t mode = 0, float spread = 0.0f)
{
    Anm2KeySpec k;
    k.time = time;
    k.value = value;
    k.mode = mode;
    k.spread = spread;
    return k;
}

Anm2KeySpec ColourKey(float time, uint8_t c0, uint8_t c1, uint8_t c2, int32_t mode = 0)
{
    Anm2KeySpec k;
    k.time = time;
    k.colour[0] = c0;
    k.colour[1] = c1;
    k.colour[2] = c2;
    k.mode = mode;
    return k;
}

Anm2KeySpec SoundKey(float time, const std::string& name)
{
    Anm2KeySpec k;
    k.time = time;
    k.text = name;
    return k;
}

// Channels of a drawn 4 x 6 picture at (x, y): scale 1, the given alpha and colour keys.
Channels Picture(float x, float y, float alpha, std::vector<Anm2KeySpec> colour = {ColourKey(0, 255, 255, 255)})
{
    // Channel order as used here: 0 x, 1 y, 2 width, 3 height, 4 scale, 7 alpha and 8 colour, with
    // 5 and 6 left empty. Sound keys go in channel 9.
    return {{Key(0, x)}, {Key(0, y)}, {Key(0, 4)}, {Key(0, 6)}, {Key(0, 1)}, {}, {}, {Key(0, alpha)}, colour};
}

PtrList<std::unique_ptr<N_Key>> Keys(const std::vector<Anm2KeySpec>& specs)
{
    PtrList<std::unique_ptr<N_Key>> keys;
    for (const Anm2KeySpec& s : specs)
    {
        auto key = std::make_unique<N_Key>();
        key->time = s.time;
        key->value = s.value;
        // Component 0 is packed into the low byte. EvaluateColour returns it at bits 16 to 23
        // instead, so 10, 20, 30 reads back as 0x000A141E.
        key->colour = uint32_t(s.colour[0]) | uint32_t(s.colour[1]) << 8 | uint32_t(s.colour[2]) << 16;
        key->filter.mode = s.mode;
        key->filter.startTimeTangent = s.startTimeTangent;
        key->filter.endTimeTangent = s.endTimeTangent;
        keys.Append(std::move(key));
    }
    return keys;
}

class Anm2PlayerTest : public prestest::PresentationTest
{
protected:
    void SetUp() override
    {
        PresentationTest::SetUp();
        queue = std::make_unique<RenderQueue>();
        Put("p.png", prestest::SolidPng(4, 4));
        SoundLibState& state = sndState();
        // The mutex and a device opened without output let sounds start and be queried with no
        // audio hardware.
        state.mutex = std::make_unique<gSynchMutex>();
        state.device = std::make_unique<host::SoundDevice>();
        state.device->OpenWithoutOutput();
        Put("sfx/a.wav", soundtest::MakeWav(1, 22050, 8, std::vector<uint8_t>(1000, 0xA0)));
    }

    void TearDown() override
    {
        // The player is released before sndDone, since its nodes can hold entries of playing
        // sounds.
        player.Reset();
        sndDone();
        queue.reset();
        PresentationTest::TearDown();
    }

    // A player of the file written from the root, with its play tracks when given.
    void Make(const Anm2Writer& root, const std::vector<PlayTrackSpec>& tracks = {}, int32_t seed = 1)
    {
        const std::string file = WriteFile(root, tracks);
        player = Anm2PlayerRef(new Anm2Player(file.c_str(), seed));
    }

    std::string WriteFile(const Anm2Writer& root, const std::vector<PlayTrackSpec>& tracks = {})
    {
        // A fresh name for each write keeps files of earlier Make calls in the same test apart.
        const std::string name = "a" + std::to_string(files++) + ".anm2";
        Put(name, std::vector<uint8_t>(root.bytes.begin(), root.bytes.end()));
        if (!tracks.empty())
        {
            const std::string apl = WritePlayTracks(tracks);
            // The trailing "anm2" is swapped for "apl", so "a0.anm2" gets "a0.apl" beside it.
            Put(name.substr(0, name.size() - 4) + "apl", std::vector<uint8_t>(apl.begin(), apl.end()));
        }
        return name;
    }

    static Anm2Writer PictureNode(const Channels& channels, uint8_t blend = 1)
    {
        Anm2Writer w;
        // The blend byte is written as field 8 and the picture path as text field 12.
        w.Byte(8, blend).Text(12, "p.png").End(channels);
        return w;
    }

    // The draws of one player draw.
    std::vector<host::RecordedDraw> DrawAt(float t, int32_t track = -1, float x = 100, float y = 200)
    {
        return DrawsOfFrame(
            [&]
            {
                // drawn keeps Draw's return value, which the track tests read as the time actually
                // drawn. grFlush makes the batched quad reach the recorded draws.
                drawn = player->Draw(*queue, x, y, track, t);
                grFlush();
            });
    }

    std::unique_ptr<RenderQueue> queue;
    Anm2PlayerRef player;
    float drawn = 0.0f;
    int files = 0;
};

TEST(Anm2ChannelTest, KeysBetweenOnAndAroundTheirTimes)
{
    N_Animation node(1);
    const auto linear = Keys({Key(2, 0), Key(3, 1)});
    const auto step = Keys({Key(0, 3), Key(1, 10, 1)});
    // Cubic keys with default tangents follow 3u² - 2u³. At u = 0.25 this weighs the keys 0.84375
    // and 0.15625, giving 3.25, and at u = 0.5 it gives the midpoint 6.
    const auto cubic = Keys({Key(0, 2), Key(1, 10, 2)});
    struct Case
    {
        const PtrList<std::unique_ptr<N_Key>>* keys;
        float t;
        float want;
    } cases[] = {
        {&linear, 0.0f, 0.0f}, {&linear, 1.0f, 1.0f}, {&linear, 2.5f, 0.5f}, {&linear, 4.0f, 1.0f},
        {&linear, 3.0f, 1.0f}, {&step, 0.5f, 3.0f},   {&step, 1.0f, 10.0f},  {&cubic, 0.25f, 0.84375f * 2 + 0.15625f * 10},
        {&cubic, 0.5f, 6.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(node.EvaluateChannel(*c.keys, c.t), c.want, 1e-5) << c.t;
    // A channel with no keys evaluates to 0.
    EXPECT_EQ(node.EvaluateChannel(PtrList<std::unique_ptr<N_Key>>(), 1.0f), 0.0f);
}

TEST(Anm2ChannelTest, CubicWithThreeCurveRootsTakesTheOneNearestU)
{
    // Time tangents 4 and 4: g s^3 + (3 - 2a - b) s^2 + a s - u has a root in each third of [0, 1].
    C_FilterDesc filter;
    filter.mode = 2;
    filter.startTimeTangent = 4.0f;
    filter.endTimeTangent = 4.0f;
    const double u = 0.45;
    auto f = [&](double s) { return 6 * s * s * s - 9 * s * s + 4 * s - u; };
    double lo = 1.0 / 3, hi = 2.0 / 3; // f(lo) > 0 > f(hi): the middle root
    // Bisection: a midpoint where f is still positive becomes the new lower bound. Sixty halvings
    // pin the middle root far below the 1e-4 tolerance.
    for (int i = 0; i < 60; ++i)
        (f((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
    const double s = (lo + hi) / 2;
    // The expected value is 3s² - 2s³ at the curve root s, not at u itself.
    EXPECT_NEAR(filter.Evaluate(0.0f, 1.0f, float(u)), 3 * s * s - 2 * s * s * s, 1e-4);
    // A u outside [0, 1] clamps to the start or end value.
    EXPECT_EQ(filter.Evaluate(2.0f, 5.0f, -0.5f), 2.0f);
    EXPECT_EQ(filter.Evaluate(2.0f, 5.0f, 1.5f), 5.0f);
}

TEST(Anm2ChannelTest, ColourComponentsKeepOneByteOrderOnEveryPath)
{
    N_Animation node(1);
    for (const Anm2KeySpec& k : {ColourKey(0, 10, 20, 30), ColourKey(2, 30, 40, 50)})
        node.channels[8].Append(std::move(Keys({k})[0]));
    EXPECT_EQ(node.EvaluateColour(0.0f), 0x000A141Eu);
    // Halfway between the keys, linear gives 20, 30, 40, that is 0x14, 0x1E, 0x28.
    EXPECT_EQ(node.EvaluateColour(1.0f), 0x00141E28u);
    EXPECT_EQ(node.EvaluateColour(2.0f), 0x001E2832u);
    node.channels[8][1]->filter.mode = 1;
    // The step mode on the end key holds the first key's colour until the second key's time.
    EXPECT_EQ(node.EvaluateColour(1.0f), 0x000A141Eu);
    node.channels[8][1]->filter.mode = 2;
    // Cubic at the midpoint matches linear, because 3(0.5)² - 2(0.5)³ = 0.5.
    EXPECT_EQ(node.EvaluateColour(1.0f), 0x00141E28u);
}

TEST_F(Anm2PlayerTest, PictureQuadColourAndAlphaByte)
{
    struct Case
    {
        uint8_t blend;
        float alpha;
        uint32_t want;
    } cases[] = {
        {1, 0.5f, 0x7FC86432u},  // 200, 100, 50 at alpha byte 127
        {0, 0.5f, 0xFF643219u},  // premultiplied, opaque
        {1, 1.2f, 0x32C86432u},  // 306 wraps to 50
    };
    for (const Case& c : cases)
    {
        Make(PictureNode(Picture(10, 20, c.alpha, {ColourKey(0, 200, 100, 50)}), c.blend));
        const auto draws = DrawAt(0.0f);
        ASSERT_EQ(draws.size(), 1u);
        ASSERT_EQ(draws[0].vertices.size(), 4u);
        for (const host::RecordedVertex& v : draws[0].vertices)
            EXPECT_EQ(v.diffuse, c.want) << int(c.blend) << " " << c.alpha;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const host::RecordedVertex& v : draws[0].vertices)
        {
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
        EXPECT_NEAR(maxX - minX, 4.0f, 1e-3);
        EXPECT_NEAR(maxY - minY, 6.0f, 1e-3);
        // The centre is the draw origin plus the node position: 100 + 10 and 200 + 20.
        EXPECT_NEAR(player->root->centre[0], 110.0f, 1e-4);
        EXPECT_NEAR(player->root->centre[1], 220.0f, 1e-4);
    }
}

TEST_F(Anm2PlayerTest, WithoutAlphaKeysNothingOfTheSubtreeDraws)
{
    Channels hidden = Picture(0, 0, 1);
    // Clearing channel 7 leaves the node with no alpha keys, which hides its child picture as
    // well.
    hidden[7].clear();
    Anm2Writer root;
    root.Byte(8, 1).Text(12, "p.png").End(hidden, {PictureNode(Picture(5, 5, 1))});
    Make(root);
    EXPECT_TRUE(DrawAt(0.5f).empty());
    EXPECT_EQ(player->root->alpha, 0.0f);
}

TEST_F(Anm2PlayerTest, LoopingWrapsAtItsLengthAndAnUnchangedTimeEvaluatesNothing)
{
    Channels channels = Picture(0, 0, 1);
    channels[0] = {Key(0, 0), Key(2, 2)};
    Anm2Writer root;
    // Field 18 set to 1 makes the player wrap time at its length. The length comes from the last
    // key, at 2 s.
    root.Byte(18, 1).Text(12, "p.png").End(channels);
    Make(root);
    EXPECT_EQ(player->length, 2.0f);
    DrawAt(5.0f);
    // Time 5 wraps to 1 within the 2 s length, so x is 1 and the centre is 100 + 1.
    EXPECT_EQ(player->root->lastTime, 1.0f);
    EXPECT_NEAR(player->root->centre[0], 101.0f, 1e-4);

    Make(PictureNode(Picture(0, 0, 1)));
    DrawAt(0.25f);
    // evaluations counts channel evaluations. A draw at the time already evaluated reuses the
    // stored results.
    const int64_t before = N_Animation::evaluations;
    EXPECT_EQ(DrawAt(0.25f).size(), 1u); // still drawn from its last results
    EXPECT_EQ(N_Animation::evaluations, before);
    DrawAt(0.5f);
    EXPECT_EQ(N_Animation::evaluations, before + 1);
}

TEST_F(Anm2PlayerTest, ClipSetsTheQuadAsViewportAndRestoresIt)
{
    Anm2Writer root;
    // Field 14 set to 1 turns the 4 x 6 picture into a clip for its child.
    root.Byte(14, 1).Text(12, "p.png").End(Picture(10, 20, 1), {PictureNode(Picture(1, 1, 1))});
    Make(root);
    int before[4], after[4];
    grGetViewport(&before[0], &before[1], &before[2], &before[3]);
    device.ClearLog();
    EXPECT_EQ(DrawAt(0.0f).size(), 2u);
    grGetViewport(&after[0], &after[1], &after[2], &after[3]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(before[i], after[i]);
    bool clipped = false;
    for (const host::GpuCall& call : device.CallsOf(host::GpuOp::SetViewport))
        clipped |= call.a[2] == 4 && call.a[3] == 6;
    EXPECT_TRUE(clipped);
}

TEST_F(Anm2PlayerTest, TracksJumpToTheirStartAndNegativeIndexesKeepTheTime)
{
    // The two tracks start at 2.0 and 1.0. The player sorts them by start, so index 1 starts at
    // 2.0.
    Make(PictureNode(Picture(0, 0, 1)), {{{}, {}, {}, 2.0f, 3.0f}, {{}, {}, {}, 1.0f, 2.0f}});
    ASSERT_EQ(player->root->tracks.Count(), 2);
    // An index past the tracks draws time 0 with no current track, yet the player still remembers
    // index 3.
    DrawAt(7.0f, 3);
    EXPECT_EQ(drawn, 0.0f);
    EXPECT_EQ(player->root->currentTrack, -1);
    EXPECT_EQ(player->track, 3);

    DrawAt(0.0f, 1);
    EXPECT_EQ(drawn, 2.0f); // sorted: 1.0 then 2.0
    EXPECT_EQ(player->root->currentTrack, 1);
    // A negative index keeps the current track and draws the given time unchanged.
    DrawAt(2.5f, -4);
    EXPECT_EQ(drawn, 2.5f);
    EXPECT_EQ(player->root->currentTrack, 1);
    EXPECT_EQ(player->track, -4);
}

TEST_F(Anm2PlayerTest, SoundKeysInTheDrawnSpanSoundAndTrackChangesStopThem)
{
    Anm2Writer sounds;
    sounds.Int(5, 1).End({{}, {}, {}, {}, {}, {}, {}, {}, {}, {SoundKey(0.5f, "sfx\\a.wav"), SoundKey(1.0f, "sfx\\a.wav")}});
    Anm2Writer root;
    root.End({}, {sounds});
    // One play track starts at 0.5 s.
    Make(root, {{{}, {}, {}, 0.5f, 1.0f}});
    N_Animation& node = *player->root->children[0];

    DrawAt(0.5f);
    EXPECT_EQ(node.playingSounds.Count(), 1); // exactly at the new time
    DrawAt(1.0f);
    ASSERT_EQ(node.playingSounds.Count(), 2); // not again at the previous time
    SoundLibEntry* first = node.playingSounds[0];
    EXPECT_TRUE(sndIsPlaying(first));

    // Changing to track 0 jumps to its start at 0.5 s and stops the node's sounds.
    DrawAt(3.0f, 0);
    EXPECT_EQ(drawn, 0.5f);
    EXPECT_EQ(node.playingSounds.Count(), 0); // stopped; the key at the track's start stays silent

    // Going from 0.5 s to 1.0 s plays only the key at 1.0.
    DrawAt(1.0f, 0);
    ASSERT_EQ(node.playingSounds.Count(), 1);
    sndStop(node.playingSounds[0]);
    DrawAt(1.1f, 0);
    EXPECT_EQ(node.playingSounds.Count(), 0); // a finished sound is let go
}

TEST_F(Anm2PlayerTest, SpreadJittersKeysFromTheSharedSeed)
{
    Channels jittered = Picture(0, 0, 1);
    // A spread of 1.0 jitters channel 0's key value at load, from the seed given to the player.
    jittered[0] = {Key(0, 0, 0, 1.0f)};
    Anm2Writer copied;
    // Field 6 set to 2 gives the child two copies, each with its own jittered keys. The copies
    // hold no copies of their own.
    copied.Int(6, 2).End(jittered);
    Anm2Writer root;
    root.Text(12, "p.png").End(jittered, {copied});
    const std::string file = WriteFile(root);

    Anm2PlayerRef a(new Anm2Player(file.c_str(), 1));
    // Seed 1 gives exactly this value, so a change in the random sequence shows here.
    EXPECT_EQ(a->root->channels[0][0]->value, -0.99749755859375f);
    const N_Animation& child = *a->root->children[0];
    ASSERT_EQ(child.copies.Count(), 2);
    EXPECT_EQ(child.copies[0]->copies.Count(), 0);
    EXPECT_NE(child.copies[0]->channels[0][0]->value, child.copies[1]->channels[0][0]->value);
    EXPECT_NE(child.copies[0]->channels[0][0]->value, child.channels[0][0]->value);

    // A second player from the same file and seed must reproduce every jittered value.
    Anm2PlayerRef b(new Anm2Player(file.c_str(), 1));
    const N_Animation& other = *b->root->children[0];
    for (int32_t c = 0; c < N_Animation::kChannels; ++c)
        for (int32_t k = 0; k < child.channels[size_t(c)].Count(); ++k)
        {
            EXPECT_EQ(child.channels[size_t(c)][k]->value, other.channels[size_t(c)][k]->value);
            for (int32_t i = 0; i < 2; ++i)
                EXPECT_EQ(child.copies[i]->channels[size_t(c)][k]->value,
                          other.copies[i]->channels[size_t(c)][k]->value);
        }
    EXPECT_EQ(a->root->channels[0][0]->value, b->root->channels[0][0]->value);
}

TEST_F(Anm2PlayerTest, CreatorMakesANewPlayerEachTimeAndAnUnreadableFileIsEmpty)
{
    const std::string file = WriteFile(PictureNode(Picture(0, 0, 1)));
    ResourceTableRef<Anm2Player> one = CreateAnm2Player(PoolString(file.c_str()));
    ResourceTableRef<Anm2Player> two = CreateAnm2Player(PoolString(file.c_str()));
    EXPECT_NE(one.Get(), two.Get());
    // player takes its own reference before both table references are released, so one player
    // outlives them.
    player = Anm2PlayerRef(one.Get());
    one.Release();
    two.Release();
    // A lone picture keyed only at time 0 has no children and a length of 0.
    EXPECT_EQ(player->root->children.Count(), 0);
    EXPECT_EQ(player->length, 0.0f);

    // Loading a readable file writes no missing-clip message to the log.
    EXPECT_EQ(testkit::DebugLog().find("Animation clip was not found"), std::string::npos);

    // A clip the data lacks plays as an empty one, and the log names it.
    ResourceTableRef<Anm2Player> missing = CreateAnm2Player(PoolString("missing.anm2"));
    EXPECT_EQ(missing->length, 0.0f);
    EXPECT_EQ(missing->root->tracks.Count(), 0);
    EXPECT_NE(testkit::DebugLog().find("Animation clip was not found: missing.anm2"), std::string::npos);
}
} // namespace
