/*
 * Handles the fixed road pieces that are broken and mended, chosen by the editor record's variant
 * ("kind"): bridges, long bridges, decks, stairs, fences, stone bridges and ship places. kLooks
 * maps a kind to its pictures and dust settings. kRanges maps a kind range to its info row, goal,
 * ring size, experience deed and finish sound. Init builds all of these, then opens intact and
 * decor placements at once. Repair work drives repairProgress from 0 to 1, crossfading the broken
 * and intact pictures; Break and quakes on levels 22 and 23 send it back.
 */
#include "game/obstacles/Bridge.h"

#include "core/Color.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/obstacles/Rock.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace Game
{
namespace
{
constexpr const char* kFallbackImage = "data\\images\\objects\\deck_60";
constexpr const char* kFallbackBroken = "data\\images\\objects\\deck_broken_60";
constexpr const char* kBridgeDust = "data\\particles\\build_dust_small.pyro";
constexpr const char* kJobIcon = "data\\images\\gui\\icons\\builds_load";

// The light records of the bridges and then the long bridges, angle by angle.
MetadataNative::Bridge MetadataNative::Bridges::* const kLightRecords[] = {
    &MetadataNative::Bridges::Bridge_0,       &MetadataNative::Bridges::Bridge_30,
    &MetadataNative::Bridges::Bridge_45,      &MetadataNative::Bridges::Bridge_60,
    &MetadataNative::Bridges::Bridge_90,      &MetadataNative::Bridges::Bridge_120,
    &MetadataNative::Bridges::Bridge_135,     &MetadataNative::Bridges::Bridge_150,
    &MetadataNative::Bridges::LongBridge_0,   &MetadataNative::Bridges::LongBridge_30,
    &MetadataNative::Bridges::LongBridge_45,  &MetadataNative::Bridges::LongBridge_60,
    &MetadataNative::Bridges::LongBridge_90,  &MetadataNative::Bridges::LongBridge_120,
    &MetadataNative::Bridges::LongBridge_135, &MetadataNative::Bridges::LongBridge_150,
};

// Indexed by kind - 31, so kinds 31 to 39 read offsets 0 to 180 in order; kind 35 reads
// StairSelectionOffset90.
MetadataNative::StairSettings MetadataNative::OtherSettings::* const kStairRecords[] = {
    &MetadataNative::OtherSettings::StairSelectionOffset0,   &MetadataNative::OtherSettings::StairSelectionOffset30,
    &MetadataNative::OtherSettings::StairSelectionOffset45,  &MetadataNative::OtherSettings::StairSelectionOffset60,
    &MetadataNative::OtherSettings::StairSelectionOffset90,  &MetadataNative::OtherSettings::StairSelectionOffset120,
    &MetadataNative::OtherSettings::StairSelectionOffset135, &MetadataNative::OtherSettings::StairSelectionOffset150,
    &MetadataNative::OtherSettings::StairSelectionOffset180,
};

// Kinds whose stone placements load a picture with "_2" appended; checked through HasStoneVariant.
constexpr int32_t kStoneVariantKinds[] = {202, 203, 204, 208, 211, 212, 213, 216, 218};

// 0 when no level is loaded, which matches none of the level tests below.
int32_t LevelNumber()
{
    Level* level = CurrentLevel();
    return level != nullptr ? level->levelNumber : 0;
}

void RefreshLevelMap()
{
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

// Alpha from a factor, wrapping outside 0..1 as the drawing always has.
Color White(float factor)
{
    // Example: factor 0.5 gives 127.5, truncated to 127.
    return Color{{255, 255, 255, uint8_t(int32_t(factor * 255.0f) & 255)}};
}

bool TagIs(const GameObjectEditor* placement, const char* tag)
{
    // False for a null placement or an empty tag; otherwise an exact, case-sensitive comparison.
    return placement != nullptr && placement->tag.Length() > 0 && std::string(placement->tag.CStr()) == tag;
}
} // namespace

// Looked up by kind through FindLook. Kinds 108 and 109 reuse the Fence_0 and Fence_90 pictures.
// The stair kinds share pictures in pairs but keep separate dust names.
const Bridge::Look Bridge::kLooks[kLookCount] = {
    {1, "Objects\\Bridge_0", "data\\images\\objects\\bridges\\bridge\\bridge_0", "bridge_0", Family::Bridge},
    {2, "Objects\\Bridge_30", "data\\images\\objects\\bridges\\bridge\\bridge_30", "bridge_30", Family::Bridge},
    {3, "Objects\\Bridge_45", "data\\images\\objects\\bridges\\bridge\\bridge_45", "bridge_45", Family::Bridge},
    {4, "Objects\\Bridge_60", "data\\images\\objects\\bridges\\bridge\\bridge_60", "bridge_60", Family::Bridge},
    {5, "Objects\\Bridge_90", "data\\images\\objects\\bridges\\bridge\\bridge_90", "bridge_90", Family::Bridge},
    {6, "Objects\\Bridge_120", "data\\images\\objects\\bridges\\bridge\\bridge_120", "bridge_120", Family::Bridge},
    {7, "Objects\\Bridge_135", "data\\images\\objects\\bridges\\bridge\\bridge_135", "bridge_135", Family::Bridge},
    {8, "Objects\\Bridge_150", "data\\images\\objects\\bridges\\bridge\\bridge_150", "bridge_150", Family::Bridge},
    {11, "Objects\\Port_0", "data\\images\\objects\\bridges\\longbridge\\port_0", "port_0", Family::LongBridge},
    {12, "Objects\\Port_30", "data\\images\\objects\\bridges\\longbridge\\port_30", "port_30", Family::LongBridge},
    {13, "Objects\\Port_45", "data\\images\\objects\\bridges\\longbridge\\port_45", "port_45", Family::LongBridge},
    {14, "Objects\\Port_60", "data\\images\\objects\\bridges\\longbridge\\port_60", "port_60", Family::LongBridge},
    {15, "Objects\\Port_90", "data\\images\\objects\\bridges\\longbridge\\port_90", "port_90", Family::LongBridge},
    {16, "Objects\\Port_120", "data\\images\\objects\\bridges\\longbridge\\port_120", "port_120", Family::LongBridge},
    {17, "Objects\\Port_135", "data\\images\\objects\\bridges\\longbridge\\port_135", "port_135", Family::LongBridge},
    {18, "Objects\\Port_150", "data\\images\\objects\\bridges\\longbridge\\port_150", "port_150", Family::LongBridge},
    {21, "Objects\\Floor_0", "data\\images\\objects\\bridges\\deck\\floor_0", "floor_0", Family::Deck},
    {22, "Objects\\Floor_30", "data\\images\\objects\\bridges\\deck\\floor_30", "floor_30", Family::Deck},
    {23, "Objects\\Floor_45", "data\\images\\objects\\bridges\\deck\\floor_45", "floor_45", Family::Deck},
    {24, "Objects\\Floor_60", "data\\images\\objects\\bridges\\deck\\floor_60", "floor_60", Family::Deck},
    {25, "Objects\\Floor_90", "data\\images\\objects\\bridges\\deck\\floor_90", "floor_90", Family::Deck},
    {26, "Objects\\Floor_120", "data\\images\\objects\\bridges\\deck\\floor_120", "floor_120", Family::Deck},
    {27, "Objects\\Floor_135", "data\\images\\objects\\bridges\\deck\\floor_135", "floor_135", Family::Deck},
    {28, "Objects\\Floor_150", "data\\images\\objects\\bridges\\deck\\floor_150", "floor_150", Family::Deck},
    {31, "Objects\\Stair_0", "data\\images\\objects\\bridges\\stair\\stair_180", "stair_180", Family::Stair},
    {32, "Objects\\Stair_30", "data\\images\\objects\\bridges\\stair\\stair_150", "stair_150", Family::Stair},
    {33, "Objects\\Stair_45", "data\\images\\objects\\bridges\\stair\\stair_135", "stair_135", Family::Stair},
    {34, "Objects\\Stair_60", "data\\images\\objects\\bridges\\stair\\stair_120", "stair_120", Family::Stair},
    {35, "Objects\\Stair_90", "data\\images\\objects\\bridges\\stair\\stair_90", "stair_90", Family::Stair},
    {36, "Objects\\Stair_120", "data\\images\\objects\\bridges\\stair\\stair_120", "stair_120_2", Family::Stair},
    {37, "Objects\\Stair_135", "data\\images\\objects\\bridges\\stair\\stair_135", "stair_135_2", Family::Stair},
    {38, "Objects\\Stair_150", "data\\images\\objects\\bridges\\stair\\stair_150", "stair_150_2", Family::Stair},
    {39, "Objects\\Stair_180", "data\\images\\objects\\bridges\\stair\\stair_180", "stair_180_2", Family::Stair},
    {100, "Objects\\Fence\\Fence_0", "data\\images\\objects\\fence\\Fence_0", "Fence_0", Family::Fence},
    {101, "Objects\\Fence\\Fence_30", "data\\images\\objects\\fence\\Fence_30", "Fence_30", Family::Fence},
    {102, "Objects\\Fence\\Fence_45", "data\\images\\objects\\fence\\Fence_45", "Fence_45", Family::Fence},
    {103, "Objects\\Fence\\Fence_60", "data\\images\\objects\\fence\\Fence_60", "Fence_60", Family::Fence},
    {104, "Objects\\Fence\\Fence_90", "data\\images\\objects\\fence\\Fence_90", "Fence_90", Family::Fence},
    {105, "Objects\\Fence\\Fence_120", "data\\images\\objects\\fence\\Fence_120", "Fence_120", Family::Fence},
    {106, "Objects\\Fence\\Fence_135", "data\\images\\objects\\fence\\Fence_135", "Fence_135", Family::Fence},
    {107, "Objects\\Fence\\Fence_150", "data\\images\\objects\\fence\\Fence_150", "Fence_150", Family::Fence},
    {108, "Objects\\Fence\\Fence_0_down", "data\\images\\objects\\fence\\Fence_0", "Fence_0", Family::Fence},
    {109, "Objects\\Fence\\Fence_90_right", "data\\images\\objects\\fence\\Fence_90", "Fence_90", Family::Fence},
    {110, "Objects\\Fence\\Fence2_0", "data\\images\\objects\\fence\\Fence2_0", "Fence2_0", Family::Fence},
    {111, "Objects\\Fence\\Fence2_30", "data\\images\\objects\\fence\\Fence2_30", "Fence2_30", Family::Fence},
    {112, "Objects\\Fence\\Fence2_45", "data\\images\\objects\\fence\\Fence2_45", "Fence2_45", Family::Fence},
    {113, "Objects\\Fence\\Fence2_60", "data\\images\\objects\\fence\\Fence2_60", "Fence2_60", Family::Fence},
    {114, "Objects\\Fence\\Fence2_90", "data\\images\\objects\\fence\\Fence2_90", "Fence2_90", Family::Fence},
    {115, "Objects\\Fence\\Fence2_120", "data\\images\\objects\\fence\\Fence2_120", "Fence2_120", Family::Fence},
    {116, "Objects\\Fence\\Fence2_135", "data\\images\\objects\\fence\\Fence2_135", "Fence2_135", Family::Fence},
    {117, "Objects\\Fence\\Fence2_150", "data\\images\\objects\\fence\\Fence2_150", "Fence2_150", Family::Fence},
    {118, "Objects\\Fence\\Stone_fence_0", "data\\images\\objects\\fence\\Stone_fence_0", "Stone_fence_0", Family::StoneFence},
    {119, "Objects\\Fence\\Stone_fence_1", "data\\images\\objects\\fence\\Stone_fence_1", "Stone_fence_1", Family::StoneFence},
    {120, "Objects\\Fence\\Stone_fence_2", "data\\images\\objects\\fence\\Stone_fence_2", "Stone_fence_2", Family::StoneFence},
    {201, "Objects\\Stone_bridge_0", "data\\images\\objects\\bridges\\stonebridge\\Stone_bridge_0", "Stone_bridge_0", Family::StoneBridge},
    {202, "Objects\\Stone_bridge_30", "data\\images\\objects\\bridges\\stonebridge\\Stone_bridge_30", "Stone_bridge_30", Family::StoneBridge},
    {203, "Objects\\Stone_bridge_45", "data\\images\\objects\\bridges\\stonebridge\\Stone_bridge_45", "Stone_bridge_45", Family::StoneBridge},
    {204, "Objects\\Stone_bridge_60", "data\\images\\objects\\bridges\\stonebridge\\Stone_bridge_60", "Stone_bridge_60", Family::StoneBridge},
    {205, "Objects\\Stone_bridge_90", "data\\images\\objects\\bridges\\stonebridge\\Stone_bridge_90", "Stone_bridge_90", Family::StoneBridge},
    {206, "Objects\\Stone_bridge_120", "data\\images\\objects\\bridges\\stonebridge\\Stone_bridge_120", "Stone_bridge_120", Family::StoneBridge},
    {207, "Objects\\Stone_bridge_135", "data\\images\\objects\\bridges\\stonebridge\\Stone_bridge_135", "Stone_bridge_135", Family::StoneBridge},
    {208, "Objects\\Stone_bridge_150", "data\\images\\objects\\bridges\\stonebridge\\Stone_bridge_150", "Stone_bridge_150", Family::StoneBridge},
    {211, "Objects\\Stone_bridge_small_0", "data\\images\\objects\\bridges\\stonebridgesmall\\Stone_bridge_small_0", "Stone_bridge_small_0", Family::SmallStoneBridge},
    {212, "Objects\\Stone_bridge_small_30", "data\\images\\objects\\bridges\\stonebridgesmall\\Stone_bridge_small_30", "Stone_bridge_small_30", Family::SmallStoneBridge},
    {213, "Objects\\Stone_bridge_small_45", "data\\images\\objects\\bridges\\stonebridgesmall\\Stone_bridge_small_45", "Stone_bridge_small_45", Family::SmallStoneBridge},
    {214, "Objects\\Stone_bridge_small_60", "data\\images\\objects\\bridges\\stonebridgesmall\\Stone_bridge_small_60", "Stone_bridge_small_60", Family::SmallStoneBridge},
    {215, "Objects\\Stone_bridge_small_90", "data\\images\\objects\\bridges\\stonebridgesmall\\Stone_bridge_small_90", "Stone_bridge_small_90", Family::SmallStoneBridge},
    {216, "Objects\\Stone_bridge_small_120", "data\\images\\objects\\bridges\\stonebridgesmall\\Stone_bridge_small_120", "Stone_bridge_small_120", Family::SmallStoneBridge},
    {217, "Objects\\Stone_bridge_small_135", "data\\images\\objects\\bridges\\stonebridgesmall\\Stone_bridge_small_135", "Stone_bridge_small_135", Family::SmallStoneBridge},
    {218, "Objects\\Stone_bridge_small_150", "data\\images\\objects\\bridges\\stonebridgesmall\\Stone_bridge_small_150", "Stone_bridge_small_150", Family::SmallStoneBridge},
    {250, "Objects\\ship_place_45", "data\\images\\objects\\bridges\\shipplace\\ship_place_45", "ship_place_45", Family::ShipPlace},
    {251, "Objects\\ship_place_45_2", "data\\images\\objects\\bridges\\shipplace\\ship_place_45_2", "ship_place_45_2", Family::ShipPlace},
};

// A kind belongs to the first range whose bound is above it, so kind 25 is a deck, 109 falls in
// the "big fence" range and 250 is a ship place. Goal type -1 means no goal, and a null deed or
// sound means none on completion.
const Bridge::Range Bridge::kRanges[kRangeCount] = {
    {9, "bridge", "bridge info", 5, true, "action_repair_bridge", "bridge_ready"},
    {19, "long_bridge", "long bridge info", 6, true, "action_repair_long_bridge", "bridge_ready"},
    {29, "deck", "deck info", 8, false, "action_repair_small_bridge", "bridge_ready"},
    {40, "stair", "stair info", 7, false, "action_repair_stair", "work_finish"},
    {109, "fence", "fence info", 51, false, "action_repair_stair", "work_finish"},
    {118, "big fence", "fence info", 51, false, "action_repair_stair", "work_finish"},
    {210, "stone bridge", "stone bridge info", 5, true, "action_repair_bridge", "bridge_ready"},
    {219, "stone bridge small", "stone bridge small info", 5, true, "action_repair_bridge", "bridge_ready"},
    {INT_MAX, "ship place", "ship place info", -1, true, nullptr, nullptr},
};

// Linear search; an unknown kind gives null, which sends Init to the fallback deck pictures.
const Bridge::Look* Bridge::FindLook(int32_t kind)
{
    for (const Look& look : kLooks)
        if (look.kind == kind)
            return &look;
    return nullptr;
}

bool Bridge::HasStoneVariant(int32_t kind)
{
    return std::find(std::begin(kStoneVariantKinds), std::end(kStoneVariantKinds), kind) !=
           std::end(kStoneVariantKinds);
}

// Every kind below INT_MAX finds a range in the loop; only INT_MAX itself reaches the last-entry
// return, which is the same ship-place range.
const Bridge::Range& Bridge::RangeOf(int32_t kind)
{
    for (const Range& range : kRanges)
        if (kind < range.below)
            return range;
    return kRanges[kRangeCount - 1];
}

// Two exceptions come before the range's goal: kinds 15 and 12 on level 7, and kind 251 on any
// level.
int32_t Bridge::GoalTypeOf(int32_t kind, int32_t levelNumber)
{
    if (levelNumber == 7 && (kind == 15 || kind == 12))
        return 5;
    if (kind == 251)
        return 6;
    return RangeOf(kind).goalType;
}

Bridge::Bridge(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

// Only a bridge with a stair marker acts here; construct_at writes a fresh owner handle over the
// one set in Init without running that handle's destructor.
Bridge::~Bridge()
{
    // The stair ring names its owner without a count.
    if (stairMarker.Get() != nullptr)
        std::construct_at(&stairMarker->owner);
}

void Bridge::Init(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    // A null placement leaves placementRecord as it was; Draw and DrawShadow draw nothing while it
    // is null.
    if (placement != nullptr)
        placementRecord = placement;
    // No editor record gives kind 0, which has no look and no light records.
    const int32_t kind = editorRecord != nullptr ? editorRecord->variant : 0;
    const int32_t levelNumber = LevelNumber();

    breaking = false;
    if (levelNumber == 20)
        layer = -2;
    visible = true;

    if (const Look* look = FindLook(kind))
    {
        std::string image = look->image;
        // Example: kind 202 on a stone placement loads Stone_bridge_30_2, and its broken picture
        // adds "_broken" after the "_2".
        if (placement != nullptr && placement->stone && HasStoneVariant(kind))
            image += "_2";
        intactImage = ImageOrBlank(image.c_str());
        // Stone fences have no broken picture; the intact one is used for both.
        brokenImage = look->family == Family::StoneFence ? intactImage : ImageOrBlank((image + "_broken").c_str());
        // Only the bridge and stone bridge families get snow pictures, named from the plain image
        // and never from the "_2" one.
        if (look->family == Family::Bridge || look->family == Family::StoneBridge ||
            look->family == Family::SmallStoneBridge)
            snowImage = ImageOrBlank((std::string(look->image) + "_snow").c_str());
        // Example: kind 2 reads the dust settings "Objects\BuildDustSmall\bridge_30".
        const std::string settings = std::string("Objects\\BuildDustSmall\\") + look->dust;
        dust = MakeParticlesObject(kBridgeDust, GetGameObjectEditor(PoolString(settings.c_str())), 1);
        MetadataNative::Objects& records = MetadataNative::gMetadata.Objects;
        // Kinds 1 to 8 read light entries 0 to 7 and kinds 11 to 18 read entries 8 to 15 (kind 13
        // gives index 10, LongBridge_45); kinds 31 to 39 read a stair selection offset instead.
        if (kind >= 1 && kind <= 8)
            lights = CreateMetadataBridge(&(records.Bridges.*kLightRecords[kind - 1]));
        else if (kind >= 11 && kind <= 18)
            lights = CreateMetadataBridge(&(records.Bridges.*kLightRecords[kind - 11 + 8]));
        else if (kind >= 31 && kind <= 39)
            stairSettings = CreateMetadataStairSettings(&(records.OtherSettings.*kStairRecords[kind - 31]));
    }
    else
    {
        intactImage = ImageOrBlank(kFallbackImage);
        brokenImage = ImageOrBlank(kFallbackBroken);
    }

    LoadIcon = ImageOrBlank(kJobIcon);
    WorkIconAnchorX = 0.5f;
    WorkIconAnchorY = 0.0f;
    blocking = true;
    // Starts broken; the intact branch below raises this to 1.
    repairProgress = 0.0f;

    const Range& range = RangeOf(kind);
    Info = gGame != nullptr ? gGame->objects.FindRow(range.row) : nullptr;
    InfoKey = PoolString(range.infoKey);
    // Rings of the bridge, long bridge, both stone bridge and ship-place ranges are drawn big.
    if (range.bigRing && Selection.Get() != nullptr)
        Selection->big = true;
    const int32_t goalType = GoalTypeOf(kind, levelNumber);
    // A negative goal type leaves the link empty; only the ship-place range has -1, and kind 251
    // gets its own goal through GoalTypeOf.
    goalLink = goalType >= 0 ? LevelGoalItem(goalType) : Handle<>();
    // The tutorial's obstacle flag: every kind but the ship places.
    TutorialDoneWhenEmpty = range.below != INT_MAX;

    // Kinds 29 to 39 get a separate selection marker owned by this bridge; its offset comes from
    // the stair settings when a stair record was loaded.
    if (kind >= 29 && kind <= 39)
    {
        stairMarker = CreateObjectSelection();
        stairMarker->owner = Handle<>::Attach(ownHandle);
        if (stairSettings.Get() != nullptr)
        {
            stairMarker->offsetX = float(stairSettings->native->SelectionOffset.x);
            stairMarker->offsetY = float(stairSettings->native->SelectionOffset.y);
        }
    }

    // A missing placement counts as broken.
    const bool broken = placement == nullptr || placement->broken;
    const bool decor = placement != nullptr && placement->decor;
    // An intact placement starts repaired: no click, no work display, footprint 1, open road,
    // progress 1 and no goal.
    if (!broken)
    {
        if (Selection.Get() != nullptr)
            Selection->enabled = false;
        glowOnHover = false;
        NormalSelectable = false;
        WorkTimer = -1.0f;
        footprintState = 1;
        RefreshLevelMap();
        blocking = false;
        repairProgress = 1.0f;
        goalLink = Handle<>();
    }
    // Decor also opens the road and drops the goal, but keeps whatever footprint and progress it
    // already has.
    if (decor)
    {
        // Scenery: never a click, never a goal.
        if (Selection.Get() != nullptr)
            Selection->enabled = false;
        glowOnHover = false;
        NormalSelectable = false;
        WorkTimer = -1.0f;
        blocking = false;
        goalLink = Handle<>();
    }
    // Lights start dark and fade in through Update; quakeGuard and quakeBreakable arm the one-time
    // quake break of shaking bridges.
    lightAlpha = 0.0f;
    quakeGuard = true;
    quakeBreakable = true;
}

void Bridge::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    if (stairMarker.Get() == nullptr)
        return;
    // The marker joins the game's current screen rather than the screen passed in; nothing happens
    // when that screen is not a GameScreen.
    if (auto* current = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr)
        current->AddObject(Handle<GameObject>::FromIndex(stairMarker.Slot()));
}

void Bridge::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (stairMarker.Get() == nullptr)
        return;
    if (auto* current = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr)
    {
        // The marker is looked up by slot; -1 means it is not on that screen.
        const int32_t index = current->objects.IndexOf(Handle<>::FromIndex(stairMarker.Slot()));
        if (index >= 0)
            current->RemoveObjectAt(index);
    }
}

void Bridge::OnMouseDown(const FloatPoint& point, int32_t button)
{
    MapObject::OnMouseDown(point, button);
}

void Bridge::UpdateBounds()
{
    // Bounds come from the intact picture even while the bridge shows broken.
    SetBoundsFromImage(*this, intactImage.Get());
}

void Bridge::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

// The dust rises from the middle of the bridge, just in front of it.
void Bridge::RaiseDust()
{
    // Also called on every quake frame, so Start and the position are applied each time.
    if (dust.Get() == nullptr)
        return;
    dust->Start(0.0f);
    // Example: x 200 and width 80 put the dust at 240 on that axis.
    dust->offsetX = x + width / 2.0f;
    dust->offsetY = y + height / 2.0f;
    dust->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
}

void Bridge::SettleDust()
{
    if (dust.Get() != nullptr)
        dust->Stop(false);
}

void Bridge::OnWorkStart(Handle<>)
{
    if (Selection.Get() != nullptr)
        Selection->enabled = false;
    glowOnHover = false;
    NormalSelectable = false;
    RaiseDust();
}

void Bridge::OnWorkProgress(Handle<> task)
{
    const auto* step = dynamic_cast<const Task*>(task.Get());
    // A task that is not a Task sets both values to -1.
    const float p = step != nullptr ? StepProgress(*step) : -1.0f;
    WorkTimer = p;
    repairProgress = p;
}

void Bridge::OnWorkDone(Handle<>)
{
    repairProgress = 1.0f;
    WorkTimer = -1.0f;
    // Footprint, map refresh and blocking change together, opening the road as the repair ends.
    footprintState = 1;
    RefreshLevelMap();
    blocking = false;
    // An intact bridge takes no click, even one that a quake broke again while it was mended.
    NormalSelectable = false;
    glowOnHover = false;
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()))
    {
        goal->AddProgressFrom(1, self);
        goalLink = Handle<>();
    }
    // The range comes from the editor record's kind, or kind 0 without a record.
    const Range& range = RangeOf(editorRecord != nullptr ? editorRecord->variant : 0);
    if (range.deed != nullptr)
        AddExperience(range.deed);
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    // The finish sound plays only while the ambience manager reports quiet, and never for a range
    // without one.
    if (range.sound != nullptr && ambience != nullptr && ambience->IsQuiet())
        if (SoundResource* sound = GetSound(PoolString(range.sound)).Get())
            sound->PlayAt(x, false);
    SettleDust();
    // On level 23, a mended bridge tagged destroy_all that quakes can still break sets triggered
    // on every Rock among the level's objects.
    if (LevelNumber() == 23 && TagIs(placementRecord, "destroy_all") && footprintState == 1 && quakeBreakable)
        if (Level* level = CurrentLevel())
            for (int32_t i = 0; i < level->objects.Count(); ++i)
            {
                const Handle<>& object = level->objects.ItemAt(i);
                if (Handle<Rock> rock = CastToRock(object.Slot(), object.Get()); rock.Get() != nullptr)
                    rock->triggered = true;
            }
}

void Bridge::Break()
{
    // A repair under way is withdrawn as a right press would, even at work, so its end cannot open the way
    // under a bridge drawn broken.
    WithdrawObstacleJob(*this);
    // breaking makes Update drain repairProgress; the road shuts at once, before the picture has
    // faded.
    breaking = true;
    footprintState = 0;
    RefreshLevelMap();
    blocking = true;
    RaiseDust();
}

void Bridge::Update(float dt)
{
    MapObject::Update(dt);
    const int32_t levelNumber = LevelNumber();
    // Only placements tagged "shake" on levels 22 and 23 react to quakes here.
    if ((levelNumber == 22 || levelNumber == 23) && TagIs(placementRecord, "shake"))
    {
        Level* level = CurrentLevel();
        if (level != nullptr && level->quakeActive)
        {
            // Any quake frame raises dust, but only one with quakeFlag clear disarms the guard.
            if (!level->quakeFlag)
                quakeGuard = false;
            RaiseDust();
        }
        else if (dust.Get() != nullptr && dust->started)
            SettleDust();
        // Runs once per bridge: a bridge with any repair progress snaps straight to broken, with
        // no breaking fade, and takes clicks again; quakeBreakable then stays false.
        if (!quakeGuard && repairProgress != 0.0f && quakeBreakable)
        {
            quakeBreakable = false;
            blocking = true;
            repairProgress = 0.0f;
            footprintState = 0;
            RefreshLevelMap();
            hittable = glowOnHover = NormalSelectable = true;
        }
    }
    // Drains 0.2 per second, so a full bridge takes 5 seconds; a dt of 0.5 takes progress from 1
    // to 0.9.
    if (breaking)
    {
        // Taken in double, as it always was.
        if (repairProgress > 0.0f)
            repairProgress = float(double(repairProgress) - 0.2 * double(dt));
        // At zero the dust settles and the bridge takes clicks again for a new repair.
        if (repairProgress <= 0.0f)
        {
            SettleDust();
            repairProgress = 0.0f;
            breaking = false;
            hittable = glowOnHover = NormalSelectable = true;
        }
    }
    if (stairMarker.Get() != nullptr)
    {
        // The marker draws just above the bridge when the record asks for overlap, just below
        // otherwise.
        const bool overlap = editorRecord != nullptr && editorRecord->selectionOverlap;
        stairMarker->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), overlap ? 1.0f : -1.0f);
        // The marker copies the ring's visible state every frame, so it blinks and fades with it.
        if (const ObjectSelection* ring = Selection.Get())
        {
            stairMarker->enabled = ring->enabled;
            stairMarker->state = ring->state;
            stairMarker->time = ring->time;
            std::copy(std::begin(ring->stateFades), std::end(ring->stateFades), std::begin(stairMarker->stateFades));
            stairMarker->hoverFade = ring->hoverFade;
            stairMarker->big = ring->big;
        }
        if (stairSettings.Get() != nullptr)
        {
            stairMarker->offsetX = float(stairSettings->native->SelectionOffset.x);
            stairMarker->offsetY = float(stairSettings->native->SelectionOffset.y);
        }
    }
    // Lights fade in at 1 per second only on a fully repaired bridge with no dust particles left,
    // and fade out at the same rate otherwise.
    const bool dustGone = dust.Get() == nullptr || dust->items.Count() == 0;
    lightAlpha = std::clamp(repairProgress == 1.0f && dustGone ? lightAlpha + dt : lightAlpha - dt, 0.0f, 1.0f);
}

void Bridge::Draw(RenderQueue& queue)
{
    if (!visible || placementRecord == nullptr)
        return;
    // Drawn at the placement's position, not at the object's x and y.
    const FloatPoint at{float(placementRecord->x), float(placementRecord->y)};
    // Crossfade: at progress 0.25 the broken picture gets alpha 191 and the intact one 63; at
    // exactly 1 the broken one is skipped.
    if (Animation* broken = brokenImage.Get(); broken != nullptr && repairProgress != 1.0f)
        broken->Draw(queue, at, White(1.0f - repairProgress));
    if (Animation* intact = intactImage.Get())
        intact->Draw(queue, at, White(repairProgress));
    // Snow shows only on placements flagged snow, fading in with the repair.
    if (Animation* snow = snowImage.Get(); snow != nullptr && placementRecord->snow)
        snow->Draw(queue, at, Color::WithAlpha(Color{{255, 255, 255, 255}}, repairProgress));
}

void Bridge::DrawShadow(RenderQueue& queue)
{
    // Lights draw only on a fully repaired bridge that has light records and a placement.
    if (!visible || lights.Get() == nullptr || repairProgress != 1.0f || placementRecord == nullptr)
        return;
    const int32_t count = lights->native->LightSources.Count();
    for (int32_t i = 0; i < count; ++i)
    {
        Handle<Metadata::LightSource> light = lights->GetLightSource(i);
        const MetadataNative::MetaColor* rgb = light->GetColor()->native;
        // RGB comes from the light's metadata and alpha from lightAlpha, wrapped the same way as
        // in White.
        const Color colour{{uint8_t(rgb->R), uint8_t(rgb->G), uint8_t(rgb->B), uint8_t(int32_t(lightAlpha * 255.0f) & 255)}};
        Handle<Animation> picture = light->GetAnimation();
        if (picture.Get() == nullptr || picture->resource.Get() == nullptr)
            continue;
        picture->UpdateFrame();
        const MetadataNative::Animation& record = light->native->Light;
        // Placed at the placement's position plus the light record's own offset, using the
        // picture's mirroring.
        const FloatPoint at{float(placementRecord->x + record.Offset.x), float(placementRecord->y + record.Offset.y)};
        picture->resource->DrawFrame(queue, picture->frame, at, picture->mirrorX != 0, picture->mirrorY != 0, colour);
    }
}
} // namespace Game

Handle<Game::Bridge> CreateBridge(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Bridge>(editorRecord, placement);
}

Handle<Game::Bridge> CastToBridge(int32_t slot, __BaseClass__* object)
{
    // Gives a typed handle through CheckedCast to code that holds only a slot and a base pointer.
    return CheckedCast<Game::Bridge>(slot, object);
}
