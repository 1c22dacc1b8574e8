/*
 * Finds out which quest flowers, road pits and build places have another object lying over them,
 * and switches each one on or off to match. Quest flowers and pits share CoverPass and FirstCover:
 * the first cover of an allowed kind settles the result. Build places use their own loop: the last
 * overlapping candidate decides, and a few kinds get special rules. Each pass compares every
 * object with every other one, so the cost grows with the square of the object count. Objects
 * without an editor record are never tested and never cover anything.
 */
#include "game/level/Level.h"

#include "game/buildings/BuildPlace.h"
#include "game/buildings/Tree.h"
#include "game/obstacles/RoadObstacle.h"
#include "game/obstacles/RoadWoods.h"
#include "game/quests/Fragment.h"
#include "game/quests/QuestFlowers.h"
#include "game/quests/SuperSpiderNest.h"
#include "game/types/Editor.h"

#include <initializer_list>

// Objects that may lie under others at the start (quest flowers, road pits, build places) are
// disabled while covered and enabled again once the cover is gone.
namespace Game
{
namespace
{
// The editor type ids that this file compares with GetTypeId().
enum : int32_t
{
    kRoadWoods = 8,
    kTree = 9,
    kBuildPlace = 14,
    kRoadPit = 20,
    kRoadPuddle = 21,
    kRoadThorns = 30,
    kQuestFlowers = 34,
    kBearObstacle = 52,
    kRoadSnow = 53,
    kRoadStone = 86,
    kSpiderObstacle = 104,
    kSpiderNest = 140,
    kFragment = 158,
};

// A linear scan; an empty list gives false.
bool IsOneOf(int32_t id, std::initializer_list<int32_t> ids)
{
    for (int32_t i : ids)
        if (i == id)
            return true;
    return false;
}

// The object's placement rectangle, taken from its position and size.
FloatRect OwnRect(const GameObject& o)
{
    return FloatRect{o.x, o.y, o.width, o.height};
}

// Offset from the object's position by the editor record's touchX and touchY, sized by touchWidth
// and touchHeight; the editor record must not be null.
FloatRect TouchRect(const GameObject& o)
{
    const ObjectEditor& e = *o.editorRecord;
    return FloatRect{o.x + e.touchX, o.y + e.touchY, e.touchWidth, e.touchHeight};
}

// A tested object uses its touch rectangle only when it has both a width and a height.
FloatRect TestedRect(const GameObject& o)
{
    const ObjectEditor& e = *o.editorRecord;
    // The rule here is stricter than CoverRect's. With touchWidth 40 and touchHeight 0, the tested
    // object uses its own rectangle, but the same object as a cover uses the 40 x 0 touch
    // rectangle.
    return e.touchWidth != 0.0f && e.touchHeight != 0.0f ? TouchRect(o) : OwnRect(o);
}

// A cover uses its touch rectangle when either side is set; a tree covers with its foot only.
FloatRect CoverRect(const GameObject& o)
{
    const ObjectEditor& e = *o.editorRecord;
    FloatRect r = e.touchWidth != 0.0f || e.touchHeight != 0.0f ? TouchRect(o) : OwnRect(o);
    // The foot is the middle half of the bottom quarter. For example, (100, 200, 80, 120) becomes
    // (120, 290, 40, 30).
    if (e.GetTypeId() == kTree)
        r = FloatRect{r.x + 0.25f * r.width, r.y + r.height - 0.25f * r.height, 0.5f * r.width,
                      0.25f * r.height};
    return r;
}

// Objects that are not trees give false; a tree whose present flag is clear counts as felled and
// never covers.
bool IsFelledTree(GameObject& o)
{
    auto* tree = dynamic_cast<Tree*>(&o);
    return tree != nullptr && !tree->present;
}

// The first object of the candidate kinds whose cover meets the tested rectangle, even along an edge.
bool FirstCover(const GameScreen& screen, int32_t tested, std::initializer_list<int32_t> kinds)
{
    // Computed once, then tested against every other object.
    const FloatRect rect = TestedRect(*screen.ObjectAt(tested));
    for (int32_t j = 0; j < screen.objects.Count(); ++j)
    {
        GameObject* other = screen.ObjectAt(j);
        // An object never covers itself.
        if (j == tested || other->editorRecord == nullptr)
            continue;
        const int32_t id = other->editorRecord->GetTypeId();
        if (!IsOneOf(id, kinds) || (id == kTree && IsFelledTree(*other)))
            continue;
        const FloatRect overlap = IntersectRects(rect, CoverRect(*other));
        if (overlap.width != 0.0f || overlap.height != 0.0f)
            return true;
    }
    return false;
}

// Runs the pass over every object of the type id; `apply` receives the object and whether it is
// covered.
template <class Apply>
void CoverPass(GameScreen& screen, int32_t typeId, std::initializer_list<int32_t> kinds, Apply apply)
{
    for (int32_t i = 0; i < screen.objects.Count(); ++i)
    {
        GameObject* object = screen.ObjectAt(i);
        // Objects of other type ids, or without an editor record, are skipped; FirstCover runs
        // once for each match.
        if (object->editorRecord == nullptr || object->editorRecord->GetTypeId() != typeId)
            continue;
        apply(*object, FirstCover(screen, i, kinds));
    }
}
} // namespace

// Flowers are covered by trees, road woods, snow and thorns. An object of that type id that is not
// QuestFlowers is left alone.
void Level::CheckQuestFlowerOverlaps()
{
    CoverPass(*this, kQuestFlowers, {kTree, kRoadWoods, kRoadSnow, kRoadThorns},
              [](GameObject& o, bool covered)
              {
                  auto* flowers = dynamic_cast<QuestFlowers*>(&o);
                  if (flowers == nullptr)
                      return;
                  // The old state makes SetSelected(false) run only on the change from covered to
                  // uncovered, while fade is set to 0.5 on every pass that finds a cover.
                  const bool was = flowers->uncovered;
                  flowers->uncovered = !covered;
                  if (covered)
                      flowers->fade = 0.5f;
                  else if (!was)
                      flowers->SetSelected(false);
              });
}

// Pits are covered only by road woods and snow; the enabled flag follows the same rules as the
// flowers' uncovered flag.
void Level::CheckRoadPitOverlaps()
{
    CoverPass(*this, kRoadPit, {kRoadWoods, kRoadSnow},
              [](GameObject& o, bool covered)
              {
                  auto* pit = dynamic_cast<RoadObstacle*>(&o);
                  if (pit == nullptr)
                      return;
                  const bool was = pit->enabled;
                  pit->enabled = !covered;
                  if (covered)
                      pit->fade = 0.5f;
                  else if (!was)
                      pit->SetSelected(false);
              });
}

void Level::CheckBuildPlaceOverlaps()
{
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        GameObject* object = ObjectAt(i);
        if (object->editorRecord == nullptr || object->editorRecord->GetTypeId() != kBuildPlace)
            continue;
        // When the cast fails, the finished-building check is skipped and the result is worked out
        // but never applied.
        auto* place = dynamic_cast<BuildPlace*>(object);
        // A place holding a finished building keeps its state.
        if (place != nullptr && !place->free && !place->holdsBroken)
            continue;
        const FloatRect rect = TestedRect(*object);
        // With no overlapping candidate the place is enabled.
        bool result = true;
        for (int32_t j = 0; j < objects.Count(); ++j)
        {
            GameObject* other = ObjectAt(j);
            if (j == i || other->editorRecord == nullptr)
                continue;
            const int32_t id = other->editorRecord->GetTypeId();
            const int32_t variant = other->editorRecord->variant;
            // Road woods count as candidates except for variants 51 and 52.
            const bool candidate = IsOneOf(id, {kTree, kRoadPit, kRoadPuddle, kRoadSnow, kBearObstacle,
                                                kRoadStone, kSpiderObstacle, kSpiderNest, kFragment}) ||
                                   (id == kRoadWoods && variant != 51 && variant != 52);
            if (!candidate || IsFelledTree(*other))
                continue;
            // A spider nest with zero presence does not cover.
            if (auto* nest = dynamic_cast<SuperSpiderNest*>(other); nest != nullptr && nest->presence == 0.0f)
                continue;
            // Unlike FirstCover, both sides of the overlap must be non-zero, so touching along an
            // edge does not count. Because later candidates overwrite the result, a tree followed
            // by a non-blocking fragment leaves the place enabled. On level 23, road woods of
            // variant 42 block only while their heap is enabled.
            const FloatRect overlap = IntersectRects(rect, CoverRect(*other));
            if (overlap.width == 0.0f || overlap.height == 0.0f)
                continue;
            // The last overlapping candidate decides.
            if (id == kFragment)
                result = !other->blocking;
            else if (auto* heap = dynamic_cast<RoadWoods*>(other);
                     levelNumber == 23 && id == kRoadWoods && variant == 42 && heap != nullptr)
                result = !heap->enabled;
            else
                result = false;
        }
        if (place != nullptr)
            place->SetEnabled(result);
    }
}
} // namespace Game
