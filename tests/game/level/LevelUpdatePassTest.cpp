// The level screen's update pass: every object once per step, whatever leaves the list meanwhile.
#include "game/level/MapObject.h"
#include "game/level/ObjectSelection.h"
#include "testkit/UnitLevelFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace Game;

class LevelUpdatePassTest : public testkit::UnitLevelTest
{
protected:
    // Every object's press timer, which the screen moves on by dt at each update of it.
    std::map<int32_t, float> Timers() const
    {
        std::map<int32_t, float> timers;
        for (int32_t i = 0; i < level->objects.Count(); ++i)
            timers[level->objects.ItemAt(i).Slot()] = level->ObjectAt(i)->pressTimer;
        return timers;
    }
};

TEST_F(LevelUpdatePassTest, AnObjectLeavingWithItsRingAndIconsCostsNoOtherObjectItsStep)
{
    LoadLevel(5);
    // A row of objects; the first leaves, taking its ring and icons, which the draw order put around it.
    std::vector<Handle<MapObject>> row;
    for (int32_t i = 0; i < 6; ++i)
        row.push_back(CreateObject<MapObject>());
    // A kind whose ring the draw sorts behind its object.
    ObjectEditor* kind = Kind(2);
    kind->selectionOverlap = false;
    for (int32_t i = 0; i < 6; ++i)
        Place(row[size_t(i)], kind, {100.0f + 60.0f * float(i), 300.0f, 40.0f, 40.0f});
    Step();
    // The screen's draw order, as its draw sorts the list: the ring just behind its object.
    level->objects.Sort(0, level->objects.Count() - 1, CompareDrawOrder);
    const int32_t ring = row[0]->Selection.Slot();
    const int32_t gone = row[0].Slot();
    int32_t ringAt = -1, goneAt = -1;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        ringAt = level->objects.ItemAt(i).Slot() == ring ? i : ringAt;
        goneAt = level->objects.ItemAt(i).Slot() == gone ? i : goneAt;
    }
    ASSERT_GE(ringAt, 0);
    ASSERT_LT(ringAt, goneAt);

    const std::map<int32_t, float> before = Timers();
    row[0]->removeRequested = true;
    Step();
    EXPECT_LT(level->objects.IndexOf(row[0]), 0);
    EXPECT_LT(level->objects.IndexOf(Handle<>::FromIndex(ring)), 0);
    const std::map<int32_t, float> after = Timers();
    ASSERT_FALSE(after.empty());
    for (const auto& [slot, timer] : after)
        if (before.count(slot) != 0)
        {
            EXPECT_NEAR(timer - before.at(slot), kStep, 1e-5f) << "object in slot " << slot;
        }
}
} // namespace
