/*
 * Tests the base game object: its ids and start state, the hit test against its bounds or its
 * kind's touch rectangle, and its draw-order keys. `Make` builds a bare object with given bounds
 * and an optional kind record, which the hit test and key formulas read. The draw-order tests
 * check `DrawOrderKey` in single precision, with and without a kind record and a set offset. They
 * also check how `SetDrawOrderRelative` and `SetDrawOrderOffset` derive the offset from another
 * object's key.
 */
#include "game/objects/GameObject.h"

#include "game/types/Editor.h"
#include "testkit/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Game::GameObject;

class GameObjectTest : public GameFixture
{
protected:
    // The record is not owned; callers keep it alive for as long as the object.
    Handle<GameObject> Make(float x, float y, float w, float h, Game::ObjectEditor* record = nullptr)
    {
        Handle<GameObject> object = CreateObject<GameObject>();
        object->x = x;
        object->y = y;
        object->width = w;
        object->height = h;
        object->editorRecord = record;
        return object;
    }
};

TEST_F(GameObjectTest, IdsRunFromTheGameCounterInOrderOfConstruction)
{
    Handle<GameObject> a = CreateObject<GameObject>();
    Handle<GameObject> b = CreateObject<GameObject>();
    a = Handle<GameObject>();
    Handle<GameObject> c = CreateObject<GameObject>();
    // Ids come from the game's counter and are not reused: `a` took 1, so `b` is 2 and `c` is 3
    // even after `a` is gone.
    EXPECT_EQ(b->objectId, 2);
    EXPECT_EQ(c->objectId, 3);
    // The counter holds the next id to hand out.
    EXPECT_EQ(game->objectIdCounter, 4);
    // The state a new object starts in.
    EXPECT_EQ(c->pressTimer, 10.0f);
    EXPECT_FALSE(c->hittable);
    EXPECT_EQ(c->placementRecord, nullptr);
    EXPECT_TRUE(c->IsWorldObject());
}

TEST_F(GameObjectTest, HitTestUsesTheTouchRectangleWhenItHasAnArea)
{
    Game::ObjectEditor touch;
    touch.touchX = 5.0f;
    touch.touchY = 5.0f;
    touch.touchWidth = 10.0f;
    touch.touchHeight = 10.0f;
    Game::ObjectEditor flat = touch;
    flat.touchWidth = 0.0f;

    struct Case
    {
        const char* what;
        Game::ObjectEditor* record;
        float width;
        float px, py;
        float expected;
    };
    // The object spans (10, 20) to (110, 70). The touch rectangle is offset 5 from the origin,
    // covering (15, 25) to (25, 35), centre (20, 30).
    const Case cases[] = {
        {"centre", nullptr, 100.0f, 60.0f, 45.0f, 0.0f},
        {"top-left corner", nullptr, 100.0f, 10.0f, 20.0f, std::sqrt(3125.0f)},
        {"right edge is outside", nullptr, 100.0f, 110.0f, 45.0f, -1.0f},
        {"outside the touch rectangle", &touch, 100.0f, 60.0f, 45.0f, -1.0f},
        {"touch rectangle centre", &touch, 100.0f, 20.0f, 30.0f, 0.0f},
        {"touch width 0 falls back", &flat, 100.0f, 60.0f, 45.0f, 0.0f},
        {"width 0", nullptr, 0.0f, 10.0f, 20.0f, -1.0f},
    };
    for (const Case& c : cases)
    {
        Handle<GameObject> object = Make(10.0f, 20.0f, c.width, 50.0f, c.record);
        // A hit gives the distance from the centre of the rectangle used, and a miss gives -1.
        EXPECT_FLOAT_EQ(object->HitTest(FloatPoint(c.px, c.py)), c.expected) << c.what;
    }
    Handle<GameObject> object = Make(10.0f, 20.0f, 100.0f, 50.0f, &touch);
    EXPECT_TRUE(object->ContainsPoint(FloatPoint(60.0f, 45.0f)));
    EXPECT_TRUE(object->ContainsPoint(FloatPoint(10.0f, 20.0f)));
    EXPECT_FALSE(object->ContainsPoint(FloatPoint(110.0f, 20.0f)));
}

TEST_F(GameObjectTest, DrawKeysFollowBothFormulasInSinglePrecision)
{
    Game::ObjectEditor record;
    record.hotSpotY = 0.3f;
    record.depth = 0.7f;
    Handle<GameObject> plain = Make(0.0f, 12.25f, 40.0f, 33.3f);
    plain->layer = 3;
    // Without a record the key is height + y + layer × 1000, giving 33.3 + 12.25 + 3000.
    EXPECT_EQ(plain->DrawOrderKey(), (33.3f + 12.25f) + 3000.0f);

    Handle<GameObject> kind = Make(0.0f, 12.25f, 40.0f, 33.3f, &record);
    kind->layer = -2;
    // With a record the key is hotSpotY × height + y + depth + layer × 1000.
    EXPECT_EQ(kind->DrawOrderKey(), ((0.3f * 33.3f + 12.25f) + 0.7f) + -2000.0f);
    kind->drawOffsetSet = true;
    kind->drawOffset = 1.5f;
    // Once `drawOffsetSet` is true, `drawOffset` takes the place of the record's depth.
    EXPECT_EQ(kind->DrawOrderKey(), ((0.3f * 33.3f + 12.25f) + 1.5f) + -2000.0f);

    EXPECT_EQ(kind->GetHotSpot().x, 0.5f * 40.0f);
    EXPECT_EQ(kind->GetHotSpot().y, 0.3f * 33.3f);
    EXPECT_EQ(plain->GetHotSpot().y, 0.0f);
}

TEST_F(GameObjectTest, RelativeDrawOrderLandsOnTheOthersKeyPlusDelta)
{
    Game::ObjectEditor record;
    record.depth = 4.0f;
    Handle<GameObject> other = Make(0.0f, 300.0f, 20.0f, 64.0f);
    other->layer = 7;
    Handle<GameObject> object = Make(0.0f, 100.0f, 20.0f, 30.0f, &record);
    object->layer = 2;

    object->SetDrawOrderRelative(other, 1.0f);
    EXPECT_TRUE(object->drawOffsetSet);
    EXPECT_EQ(object->DrawOrderKey(), other->DrawOrderKey() + 1.0f);
    // The other object is read but not kept, so its count stays 1.
    EXPECT_EQ(CountOf(other.Slot()), 1u);

    // With the other's key K, the offset is other's height + K + own height + delta.
    Handle<GameObject> fresh = Make(0.0f, 100.0f, 20.0f, 30.0f, &record);
    fresh->SetDrawOrderOffset(other, 2.0f);
    EXPECT_EQ(fresh->drawOffset, 64.0f + other->DrawOrderKey() + 30.0f + 2.0f);
    // On itself the key uses the depth taken in the first step.
    Handle<GameObject> self = Make(0.0f, 100.0f, 20.0f, 30.0f, &record);
    // The test takes the record's hot spot as 0.5: 0.5 × 30 + 100 + 4 = 119, so the expected
    // offset is 30 + 119 + 30 = 179.
    const float ownKey = 0.5f * 30.0f + 100.0f + 4.0f;
    self->SetDrawOrderOffset(self, 0.0f);
    EXPECT_EQ(self->drawOffset, 30.0f + ownKey + 30.0f + 0.0f);

    Handle<GameObject> bare = Make(0.0f, 100.0f, 20.0f, 30.0f);
    bare->SetDrawOrderRelative(other, 1.0f);
    bare->SetDrawOrderOffset(other, 1.0f);
    // Without a kind record, neither call sets an offset.
    EXPECT_FALSE(bare->drawOffsetSet);
    EXPECT_EQ(bare->drawOffset, 0.0f);
    EXPECT_EQ(CountOf(other.Slot()), 1u);
}
} // namespace
