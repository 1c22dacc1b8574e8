// The wisps of a totem: their path, where they hide behind the owner's picture, their trail and
// how the owner fades them.

#include "game/ambience/Wisp.h"
#include "game/ambience/Wisps.h"
#include "game/presentation/Animation.h"
#include "core/MemoryManager.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace Game;

// A level-backed fixture: each test gets level 5 with a one-frame, 20 x 20 wisp animation already
// registered.
class WispTest : public testkit::UnitLevelTest
{
protected:
    void SetUp() override
    {
        UnitLevelTest::SetUp();
        // Put before LoadLevel, so the level loads with the wisp picture already registered.
        PutFramedAnimation("data\\images\\particles\\wisps\\wisp", {1, 20.0f, 20.0f});
        LoadLevel(5);
    }

    // An owner at (100, 200) of size 100 x 100 whose pivot is (10, 20), with the drift.
    Handle<Wisps> Owner(int32_t mode, int32_t driftEnd, int32_t driftStart)
    {
        Handle<Wisps> owner = CreateWisps(mode);
        owner->x = 100.0f;
        owner->y = 200.0f;
        // As fractions of the owner's 100 x 100 size these give the pivot of the comment above:
        // 0.1 x 100 = 10 and 0.2 x 100 = 20. The path test expects exactly these as the wisp's
        // offsets.
        owner->ownRecord.hotSpotX = 0.1f;
        owner->ownRecord.hotSpotY = 0.2f;
        owner->driftEnd = driftEnd;
        owner->driftStart = driftStart;
        owner->lit = true;
        // Three lit seconds is the whole fade-in that the fade test measures, so the owner and its
        // wisps start at full alpha.
        owner->Update(3.0f);
        return owner;
    }

    // The cast result is dereferenced unchecked, so the owner must already hold a Wisp at index 0.
    static Wisp& First(Wisps& owner) { return *dynamic_cast<Wisp*>(owner.wisps.ItemAt(0).Get()); }

    // Draws the wisp for one recorded frame and returns one alpha per six-vertex quad, taken from
    // the quad's first vertex. A trailing group of fewer than six vertices is skipped.
    std::vector<uint32_t> Alphas(Wisp& wisp)
    {
        std::vector<uint32_t> alphas;
        for (const host::RecordedDraw& d : DrawsOfFrame([&] { wisp.Draw(*queue); }))
            for (size_t v = 0; v + 5 < d.vertices.size(); v += 6)
                alphas.push_back(d.vertices[v].diffuse >> 24);
        return alphas;
    }
};

// Each case sets the wisp's phase and checks GetPosition against a precomputed point to within
// 1e-3. Modes 0 and 2 share their expected point in the second pair.
TEST_F(WispTest, ThePathClimbsAnEllipseThatDriftsAndShrinks)
{
    const struct
    {
        int32_t mode;
        float phase;
        float offsetAngle;
        int32_t driftEnd;
        int32_t driftStart;
        float x;
        float y;
    } cases[] = {
        // a = 5: a quarter of the climb in mode 0 (radius 25), a sixteenth in mode 1 (24.6875).
        {0, 5.0f, 0.0f, 40, 0, 96.0269f, 226.4542f},
        {1, 5.0f, 0.0f, 40, 0, 88.3266f, 241.4985f},
        // a = 30 is 10 into its cycle: half the climb, drifting from 40 to 0.
        {0, 33.0f, -3.0f, 0, 40, 110.2394f, 208.4575f},
        {2, 33.0f, -3.0f, 0, 40, 110.2394f, 208.4575f},
    };
    for (const auto& c : cases)
    {
        Handle<Wisps> owner = Owner(c.mode, c.driftEnd, c.driftStart);
        Wisp& wisp = First(*owner.Get());
        EXPECT_EQ(wisp.offsetX, 10);
        EXPECT_EQ(wisp.offsetY, 20);
        wisp.phase = c.phase;
        bool visible = false;
        // The second argument is an out parameter that GetPosition sets to whether the wisp is in
        // sight.
        const FloatPoint at = wisp.GetPosition(c.offsetAngle, visible);
        EXPECT_NEAR(at.x, c.x, 1e-3f) << c.mode << " " << c.phase;
        EXPECT_NEAR(at.y, c.y, 1e-3f) << c.mode << " " << c.phase;
        EXPECT_TRUE(visible);
    }
}

TEST_F(WispTest, OnTheBackHalfAWispHidesBehindTheMasksOpaquePixels)
{
    // A 64 x 64 picture centred on the owner's corner, opaque everywhere.
    AnimationResource* picture = PutFramedAnimation("data\\images\\test\\mask", {1, 64.0f, 64.0f, -32.0f, -32.0f});
    // The picture's first frame lives at the base path with "_00" appended.
    const std::string base = std::string(picture->basePath.CStr()) + "_00";
    PutPicture(base, 64);
    std::string disk = base;
    // The alpha file is written under the lowercased, forward-slash form of that frame path.
    std::replace(disk.begin(), disk.end(), '\\', '/');
    std::transform(disk.begin(), disk.end(), disk.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    folder.Put(disk + ".alpha", std::string(512, '\xFF'));
    fileForgetListings();
    Handle<Wisps> owner = Owner(0, 0, 0);
    // With a zero pivot the wisp circles the owner's corner, which the 64 x 64 picture is centred
    // on.
    owner->ownRecord.hotSpotX = owner->ownRecord.hotSpotY = 0.0f;
    Wisp& wisp = First(*owner.Get());
    // SetOwner runs once with no mask and again after the mask is set. The change in visible
    // between the two calls shows that the wisp takes up the mask there.
    wisp.SetOwner(*owner.Get());
    // Starting at true means the later EXPECT_FALSE proves that GetPosition wrote false.
    bool visible = true;
    // a = 4 pi: the back of the orbit, (0, -28.7) from the corner.
    wisp.phase = 4.0f * kPi;
    wisp.GetPosition(0.0f, visible);
    EXPECT_TRUE(visible);
    owner->mask = CreateNamedAnimation(PoolString("data\\images\\test\\mask"));
    wisp.SetOwner(*owner.Get());
    wisp.GetPosition(0.0f, visible);
    EXPECT_FALSE(visible);
    // a = 3 pi: the front, over the same picture, stays in sight.
    wisp.phase = 3.0f * kPi;
    wisp.GetPosition(0.0f, visible);
    EXPECT_TRUE(visible);
}

TEST_F(WispTest, AStillWispDrawsItsFadingTrailOnItself)
{
    Handle<Wisps> owner = Owner(0, 0, 0);
    Wisp& wisp = First(*owner.Get());
    wisp.speed = 0.0f;
    wisp.phase = 5.0f;
    // With zero speed an update leaves the phase where it was, and the fade is already full.
    wisp.Update(0.1f);
    EXPECT_EQ(wisp.phase, 5.0f);
    EXPECT_EQ(wisp.fade, 1.0f);
    // The wisp at full strength, then the trail from sqrt(0.9) of 0.2 down to nothing (the last copy,
    // at alpha 0, leaves no quad).
    EXPECT_EQ(Alphas(wisp), (std::vector<uint32_t>{255, 48, 45, 42, 39, 36, 32, 27, 22, 16}));
    std::vector<FloatPoint> corners;
    // Starting at vertex 6 skips the wisp's own quad and keeps the first corner of each of the
    // nine trail quads. Since the wisp does not move, all nine corners coincide.
    for (const host::RecordedDraw& d : DrawsOfFrame([&] { wisp.Draw(*queue); }))
        for (size_t v = 6; v + 5 < d.vertices.size(); v += 6)
            corners.push_back({d.vertices[v].x, d.vertices[v].y});
    ASSERT_EQ(corners.size(), 9u);
    for (const FloatPoint& c : corners)
    {
        EXPECT_EQ(c.x, corners[0].x);
        EXPECT_EQ(c.y, corners[0].y);
    }
}

TEST_F(WispTest, TheOwnerFadesItsWispsInOverThreeSecondsAndOutOverOne)
{
    Handle<Wisps> owner = CreateWisps(0);
    owner->lit = true;
    // Half of the three-second fade-in: 1.5 / 3 gives 0.5, and the wisp's ownerAlpha follows the
    // owner's alpha.
    owner->Update(1.5f);
    EXPECT_EQ(owner->alpha, 0.5f);
    EXPECT_EQ(First(*owner.Get()).ownerAlpha, 0.5f);
    owner->Update(1.5f);
    EXPECT_EQ(owner->alpha, 1.0f);
    owner->lit = false;
    // Unlit, the owner fades out over one second: 0.5 / 1 takes off 0.5.
    owner->Update(0.5f);
    EXPECT_EQ(owner->alpha, 0.5f);
    owner->Update(0.5f);
    EXPECT_EQ(owner->alpha, 0.0f);
    // Unseen, nothing is drawn.
    EXPECT_TRUE(Alphas(First(*owner.Get())).empty());
}

TEST_F(WispTest, WispsStartHighOnTheirPathAndAboutFiveInElevenFlyBackwards)
{
    // A fixed seed makes the 1100 draws, and so the backward share, repeat from run to run.
    gMemoryManager->randomSeed = 7;
    int32_t backwards = 0;
    const int32_t count = 1100;
    for (int32_t i = 0; i < count; ++i)
    {
        // A wisp made with a null owner handle still gets its start phase, speed and layer.
        Handle<Wisp> wisp = CreateWisp(Handle<>(), 0);
        EXPECT_GE(wisp->phase, 1000.0f);
        EXPECT_LE(wisp->phase, 2000.0f);
        EXPECT_GE(std::abs(wisp->speed), 1.5f);
        EXPECT_LE(std::abs(wisp->speed), 2.5f);
        EXPECT_EQ(wisp->layer, 35);
        backwards += wisp->speed < 0.0f;
    }
    // 5 / 11 is about 0.4545, and the share must fall within 0.05 of it.
    EXPECT_NEAR(float(backwards) / float(count), 5.0f / 11.0f, 0.05f);
}

TEST_F(WispTest, AWispFlyingBackwardsStillShowsAfterALongLevel)
{
    Handle<Wisps> owner = Owner(0, 0, 0);
    Wisp& wisp = First(*owner.Get());
    wisp.speed = -2.5f;
    wisp.phase = 1000.0f;
    // 4000 updates of 0.5 s make 2000 s. At -2.5 per second, a phase that only fell would reach
    // 1000 - 5000 = -4000, so the check below shows the phase is kept from dropping under zero.
    for (int32_t i = 0; i < 4000; ++i)
        wisp.Update(0.5f);
    EXPECT_GE(wisp.phase, 0.0f);
    wisp.Update(0.017f);
    EXPECT_FALSE(Alphas(wisp).empty());
}
} // namespace
