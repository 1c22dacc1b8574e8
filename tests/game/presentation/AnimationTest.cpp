/*
 * Tests how Game::Animation turns elapsed time into frames under each play mode and repeat count,
 * how animations bind their resource by name or through a metadata record, how an
 * OrientedAnimation picks and mirrors per-direction resources on one shared clock, and how an
 * AnimationObject takes its size and place and draws. The fixture puts resources of empty frames
 * into the animation table and empties that table on teardown. Frames samples one frame per 0.1 s
 * step by setting elapsed directly and calling UpdateFrame.
 */
#include "game/presentation/Animation.h"

#include "game/metadata/Presentation.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/types/Editor.h"

#include "game/presentation/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class AnimationTest : public prestest::PresentationTest
{
protected:
    void TearDown() override
    {
        // Empties the table that Add fills, so each test starts with no animation resources.
        ClearAnimationTable();
        PresentationTest::TearDown();
    }

    // An animation of n empty frames in the table under the key.
    AnimationResource* Add(const char* key, int frames)
    {
        // The table holds the raw pointer from here on; ClearAnimationTable in TearDown is what
        // empties it.
        auto* r = new AnimationResource(PoolString(key));
        for (int i = 0; i < frames; ++i)
            r->frames.Append(AnimationFrame());
        AnimationTable.Insert(PoolString(key), r);
        return r;
    }

    static std::vector<int> Frames(Game::Animation& a, int steps)
    {
        std::vector<int> out;
        for (int k = 0; k < steps; ++k)
        {
            // Sampling the middle of the step keeps each sample off a frame boundary. For example,
            // k = 3 gives 0.35 s, which is frame 3 at the 0.1 s frame time.
            a.elapsed = 0.1f * float(k) + 0.05f; // the middle of step k
            a.UpdateFrame();
            out.push_back(a.frame);
        }
        return out;
    }
};

TEST_F(AnimationTest, PlayModesTurnTimeIntoFrames)
{
    AnimationResource* four = Add("four", 4);
    AnimationResource* one = Add("one", 1);
    // Modes 0 and 1 run forward and wrap, mode 2 runs backward, and mode 3 bounces 0..3..0. Mode 4
    // bounces too but starts at frame 1. With repeat 2, mode 1 plays two passes and then holds
    // frame 3. A one-frame bounce and the unknown mode 7 both stay at frame 0.
    const struct
    {
        AnimationResource* resource;
        int mode;
        int repeat;
        std::vector<int> frames;
    } cases[] = {
        {four, 0, -1, {0, 1, 2, 3, 0, 1}},
        {four, 1, -1, {0, 1, 2, 3, 0}},
        {four, 2, -1, {3, 2, 1, 0, 3}},
        {four, 3, -1, {0, 1, 2, 3, 2, 1, 0, 1}},
        {four, 4, -1, {1, 2, 3, 2, 1, 0, 1}},
        {four, 1, 2, {0, 1, 2, 3, 0, 1, 2, 3, 3, 3, 3}},
        {one, 3, -1, {0, 0, 0}},
        {four, 7, -1, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " repeat " << c.repeat);
        Handle<Game::Animation> a = CreateAnimationFromResource(c.resource);
        a->playMode = c.mode;
        a->repeatCount = c.repeat;
        EXPECT_EQ(Frames(*a.Get(), int(c.frames.size())), c.frames);
    }

    Handle<Game::Animation> a = CreateAnimationFromResource(four);
    // Frames and the step arithmetic below all rely on this 0.1 s frame time.
    EXPECT_EQ(a->frameTime, 0.1f);
    a->elapsed = 0.35f;
    a->UpdateFrame();
    EXPECT_EQ(a->frame, 3);
    EXPECT_EQ(a->cycleCount, 0);
    EXPECT_FALSE(a->HasLooped());
    // Advance adds to elapsed: 0.35 + 0.1 = 0.45 s steps past frame 3, so the animation wraps to 0
    // and counts one cycle.
    a->Advance(0.1f);
    EXPECT_EQ(a->frame, 0);
    EXPECT_EQ(a->cycleCount, 1);
    EXPECT_TRUE(a->HasLooped());

    a->repeatCount = 2;
    // At 1.5 s, 15 steps have passed, which is beyond two passes of four frames, so the frame
    // holds at the last one.
    a->elapsed = 1.5f;
    a->UpdateFrame();
    EXPECT_EQ(a->frame, 3);
    EXPECT_EQ(a->cycleCount, 1);

    // A frame time of 0 leaves the frame as it is.
    a->frameTime = 0.0f;
    a->frame = 2;
    a->Advance(1.0f);
    EXPECT_EQ(a->frame, 2);

    // Without a resource, the animation stays at frame 0 and never reports a loop.
    Handle<Game::Animation> none = CreateAnimationFromResource(nullptr);
    none->Advance(1.0f);
    EXPECT_EQ(none->frame, 0);
    EXPECT_FALSE(none->HasLooped());
}

TEST_F(AnimationTest, PingPongLoopsAreSeenWhereTheirPassStarts)
{
    AnimationResource* four = Add("four", 4);
    const struct
    {
        int mode;
        int loopStep; // the step whose advance starts the second pass
    } cases[] = {{1, 4}, {2, 4}, {3, 6}, {4, 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Handle<Game::Animation> a = CreateAnimationFromResource(four);
        a->playMode = c.mode;
        // The first update at 0.05 s sets the starting frame that step 1 is compared against.
        a->elapsed = 0.05f;
        a->UpdateFrame();
        for (int k = 1; k <= 7; ++k)
        {
            // The test copies the frame into previousFrame before each update, so HasLooped sees
            // the frame of the step before. The bouncing modes 3 and 4 start their second pass
            // only at step 6.
            a->previousFrame = a->frame;
            a->elapsed = 0.1f * float(k) + 0.05f;
            a->UpdateFrame();
            EXPECT_EQ(a->HasLooped(), k == c.loopStep) << k;
        }
    }
}

TEST_F(AnimationTest, NamesAndRecordsBindTheirResource)
{
    AnimationResource* walk = Add("data\\walk", 2);
    AnimationResource* run = Add("data\\run", 2);
    // The lookup ignores case, since "Data\\Walk" finds "data\\walk". Mode 1 sets mirrorX, and the
    // repeat count defaults to -1.
    Handle<Game::Animation> byName = CreateAnimationWithMode(PoolString("Data\\Walk"), 1);
    EXPECT_EQ(byName->resource.Get(), walk);
    EXPECT_EQ(byName->mirrorX, 1);
    EXPECT_EQ(byName->repeatCount, -1);
    // An unknown name throws an int when created by name. Refresh, by contrast, leaves the
    // resource empty without throwing.
    EXPECT_THROW(CreateNamedAnimation(PoolString("data\\fly")), int);

    MetadataNative::Animation record;
    record.Path = PoolString("data\\walk");
    record.Offset = {3, 4};
    // Refresh rebinds only when this revision has changed since the last bind, which is why
    // changing only Path has no effect.
    record.revision = 7;
    Handle<Game::Animation> bound = CreateAnimationFromRecord(&record);
    EXPECT_EQ(bound->resource.Get(), walk);
    record.Path = PoolString("data\\run");
    bound->Refresh(); // the counter has not moved
    EXPECT_EQ(bound->resource.Get(), walk);
    ++record.revision;
    bound->Refresh();
    EXPECT_EQ(bound->resource.Get(), run);
    record.Path = PoolString("data\\fly");
    ++record.revision;
    bound->Refresh(); // a missing name: no resource, no throw
    EXPECT_EQ(bound->resource.Get(), nullptr);
    // After rebinding away from walk and then to nothing, one reference to walk remains.
    EXPECT_EQ(ResourceTable::ReferenceCount(walk->resourceSlot), 1);
}

TEST_F(AnimationTest, OrientedAnimationsShareOneClockAndMirrorTheWest)
{
    AnimationResource* s = Add("data\\wolf\\s", 4);
    {
        // The prefix matches case-insensitively, and a trailing separator is allowed. Only the "s"
        // resource exists, so it fills direction 4 and the other seven directions are empty.
        Handle<Game::OrientedAnimation> o = CreateObject<Game::OrientedAnimation>(PoolString("Data\\Wolf\\"));
        EXPECT_EQ(o->direction, 4);
        EXPECT_EQ(o->Direction(4)->resource.Get(), s);
        for (int d : {0, 1, 2, 3, 5, 6, 7})
            EXPECT_EQ(o->Direction(d)->resource.Get(), nullptr) << d;
    }
    // A prefix with no direction resources at all throws.
    EXPECT_THROW(CreateObject<Game::OrientedAnimation>(PoolString("data\\bear")), int);

    AnimationResource* n = Add("data\\fox\\n", 4);
    AnimationResource* ne = Add("data\\fox\\ne", 4);
    AnimationResource* e = Add("data\\fox\\e", 4);
    AnimationResource* se = Add("data\\fox\\se", 4);
    Handle<Game::OrientedAnimation> o = CreateObject<Game::OrientedAnimation>(PoolString("data\\fox"));
    const struct
    {
        int direction;
        AnimationResource* resource;
        uint8_t mirror;
    } table[] = {{0, n, 0}, {1, ne, 0}, {2, e, 0}, {3, se, 0}, {5, se, 1}, {6, e, 1}, {7, ne, 1}};
    for (const auto& t : table)
    {
        EXPECT_EQ(o->Direction(t.direction)->resource.Get(), t.resource) << t.direction;
        EXPECT_EQ(o->Direction(t.direction)->mirrorX, t.mirror) << t.direction;
    }

    o->Update(0.05f, 2);
    o->Update(0.1f, 2); // e at 0.15 s: frame 1
    EXPECT_EQ(o->Direction(2)->frame, 1);
    // Turning keeps the shared clock: 0.15 + 0.1 = 0.25 s, which gives frame 2 in the new
    // direction.
    o->Update(0.1f, 0); // turned to n half-way through the step: it goes on from 0.15 s
    EXPECT_EQ(o->direction, 0);
    EXPECT_FLOAT_EQ(o->Direction(0)->elapsed, 0.25f);
    EXPECT_EQ(o->Direction(0)->frame, 2);
    EXPECT_TRUE(o->HasReachedFrame(2));
    // Directions outside 0 to 7 throw.
    EXPECT_THROW(o->Update(0.1f, 8), int);
    EXPECT_THROW(o->Update(0.1f, -1), int);
    o->Reset();
    EXPECT_EQ(o->clock, 0.0f);
    EXPECT_EQ(o->Direction(0)->frame, 0);
}

TEST_F(AnimationTest, AnAnimationObjectTakesItsPlaceFromItsRecordAndItsBox)
{
    // The sprite is 10 x 12 with an offset of (-4, -6) from the placement point.
    Put("data/anims/t_00.png", prestest::SolidPng(16, 16));
    folder.Put("data/anims/t.xml",
               "<animation name=\"tree\"><frame><sprite width=\"10\" height=\"12\" x=\"-4\" y=\"-6\"/></frame>"
               "</animation>");
    fileForgetListings();
    LoadAnimationFile(PoolString("data\\anims\\t.xml"));
    Game::GameObjectEditor placement;
    placement.x = 100;
    placement.y = 200;
    Handle<Game::AnimationObject> object = CreateObject<Game::AnimationObject>(PoolString("data\\anims\\tree"));
    EXPECT_EQ(object->width, 10.0f);
    EXPECT_EQ(object->height, 12.0f);
    object->placementRecord = &placement;
    object->UpdateBounds();
    // The position is the placement point plus the sprite offset: 100 - 4 = 96 and 200 - 6 = 194.
    EXPECT_EQ(object->x, 96.0f);
    EXPECT_EQ(object->y, 194.0f);

    RenderQueue queue;
    // The global points at a local queue only around Draw and is cleared before the queue goes out
    // of scope.
    gRenderQueue = &queue;
    ASSERT_TRUE(queue.BeginFrame());
    object->Draw(queue);
    EXPECT_EQ(queue.QueuedCount(), 6);
    gRenderQueue = nullptr;
    // A name that no loaded animation file defines throws.
    EXPECT_THROW(CreateObject<Game::AnimationObject>(PoolString("data\\anims\\bush")), int);
    object = Handle<Game::AnimationObject>();
    ClearImageTable();
}

} // namespace
