// The crossings and fences of every kind the bridge code knows, made by that code on the written
// sample tree: each finds the pictures it asks for, drawn along its angle.
#include "SampleDataReadFixture.h"

#include "game/obstacles/Bridge.h"
#include "game/presentation/Animation.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Game::Bridge;
using sampletree::SampleDataRead;

// A handle without an animation gives null instead of reaching for its resource.
const AnimationResource* Resource(const Handle<Game::Animation>& image)
{
    return image.Get() != nullptr ? image->resource.Get() : nullptr;
}

// Fills the caller's records in place and passes their addresses, so they must stay alive while
// the bridge may read them. Snow is always on, so snowImage depends only on the family.
Handle<Bridge> Made(int32_t kind, bool stone, Game::ObjectEditor& record, Game::GameObjectEditor& placement)
{
    record.variant = kind;
    placement.stone = stone;
    placement.snow = true;
    return CreateBridge(&record, &placement);
}

TEST_F(SampleDataRead, EveryCrossingKindFindsItsPictures)
{
    Load();
    // Every look in Bridge::kLooks is made both plain and on stone.
    for (const Bridge::Look& look : Bridge::kLooks)
        for (bool stone : {false, true})
        {
            const std::string what = std::string(look.image) + (stone ? " on stone" : "");
            Game::ObjectEditor record;
            Game::GameObjectEditor placement;
            const Handle<Bridge> bridge = Made(look.kind, stone, record, placement);
            ASSERT_NE(nullptr, bridge.Get()) << what;
            EXPECT_NE(nullptr, Resource(bridge->intactImage)) << what;
            EXPECT_NE(nullptr, Resource(bridge->brokenImage)) << what;
            // Only the bridge, stone bridge and small stone bridge families get a snow picture;
            // every other family must leave snowImage null even with snow set.
            const bool snowy = look.family == Bridge::Family::Bridge || look.family == Bridge::Family::StoneBridge ||
                               look.family == Bridge::Family::SmallStoneBridge;
            EXPECT_EQ(snowy, Resource(bridge->snowImage) != nullptr) << what;
        }
    // A kind without a look falls back to the deck.
    Game::ObjectEditor record;
    Game::GameObjectEditor placement;
    // Only the intact and broken pictures are required of the fallback; its snow picture is not
    // checked.
    const Handle<Bridge> unknown = Made(0, false, record, placement);
    ASSERT_NE(nullptr, unknown.Get());
    EXPECT_NE(nullptr, Resource(unknown->intactImage));
    EXPECT_NE(nullptr, Resource(unknown->brokenImage));
}

TEST_F(SampleDataRead, CrossingPicturesRunAlongTheirAngle)
{
    Load();
    enum class Shape { Wide, Square, Tall };
    const struct
    {
        const char* name;
        Shape shape;
    } cases[] = {
        {"data\\images\\objects\\bridges\\bridge\\bridge_45", Shape::Square},
        {"data\\images\\objects\\bridges\\longbridge\\port_60", Shape::Tall},
        {"data\\images\\objects\\bridges\\deck\\floor_90", Shape::Tall},
        {"data\\images\\objects\\bridges\\stair\\stair_120_broken", Shape::Tall},
        {"data\\images\\objects\\fence\\fence2_135", Shape::Square},
        {"data\\images\\objects\\bridges\\stonebridge\\stone_bridge_150_2", Shape::Wide},
        {"data\\images\\objects\\bridges\\stonebridgesmall\\stone_bridge_small_30_snow", Shape::Wide},
        {"data\\images\\objects\\fence\\stone_fence_2", Shape::Wide},
        {"data\\images\\objects\\bridges\\shipplace\\ship_place_45_2_broken", Shape::Square},
        {"data\\images\\objects\\deck_broken_60", Shape::Tall},
    };
    for (const auto& c : cases)
    {
        // Looked up lower-cased, as the other picture lookups of this tree are.
        const ResourceTableRef<AnimationResource> picture = GetAnimation(PoolString(c.name).ToLower());
        ASSERT_NE(nullptr, picture.Get()) << c.name;
        // Each angle's picture is a single frame.
        EXPECT_EQ(1, picture->FrameCount()) << c.name;
        const float w = picture->box.width, h = picture->box.height;
        // A 2 pixel margin keeps near-square boxes Square: 100 x 101 is Square, while 100 x 103 is
        // Tall.
        const Shape shape = w > h + 2.0f ? Shape::Wide : h > w + 2.0f ? Shape::Tall : Shape::Square;
        // Compared as ints so a failure prints numbers, with the measured size in the message.
        EXPECT_EQ(int(c.shape), int(shape)) << c.name << " " << w << " x " << h;
    }
}
} // namespace
