/*
 * Builds trees, cave roots, trash, sand, level obstacles and two fractures, looked up by their
 * variant number in kLooks. Fractures and the quake heap start disabled and unseen. They appear
 * during a level quake through Reveal, which starts the particles, marks the footprint as
 * blocking, refreshes the level map and checks build place overlaps again. Fractures clear their
 * flag in the level's quakeFlags at Init and set it when they open. Shadows use the RoadThorns
 * helpers. AllWorkersAtHome gates the fracture's opening on the main building's workers.
 */
#include "game/obstacles/RoadWoods.h"

#include "game/app/Game.h"
#include "game/buildings/MainBuilding.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/obstacles/RoadThorns.h"
#include "game/presentation/AnimationObject.h"
#include "game/presentation/ParticlesObject.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

#include <algorithm>

namespace Game
{
namespace
{
// The level shakes in its own quake: not the harmless one, and with the units' orders called off.
bool LevelQuakes()
{
    const Level* level = CurrentLevel();
    return level != nullptr && level->quakeActive && !level->quakeFlag && level->inputRestricted;
}

// The fracture's flag on the level; level 24 shakes on until both are set.
int32_t FractureFlag(int32_t variant)
{
    // Any variant other than kFirstFracture maps to flag 2.
    return variant == RoadWoods::kFirstFracture ? 1 : 2;
}
} // namespace

// Trash pictures are numbered by variant - 20.
const RoadWoods::WoodsLook RoadWoods::kLooks[kLookCount] = {
    {0, "Objects\\RoadWoods", "data\\images\\objects\\RoadObstacles\\RoadWoods\\road_woods",
     "data\\images\\objects\\RoadObstacles\\RoadWoods\\road_woods_snow",
     "data\\images\\objects\\RoadObstacles\\RoadWoods\\road_woods_shadow", "road_woods", "road woods info"},
    {1, "Objects\\RoadWoodsBig", "data\\images\\objects\\RoadObstacles\\RoadWoods\\road_woods_big",
     "data\\images\\objects\\RoadObstacles\\RoadWoods\\road_woods_big_snow",
     "data\\images\\objects\\RoadObstacles\\RoadWoods\\road_woods_shadow_big", "road_woods_big",
     "road woods big info"},
    {10, "Objects\\cave_roots_0", "data\\images\\objects\\RoadObstacles\\RoadWoods\\cave_root_0", nullptr,
     nullptr, "tree", "cave roots info"},
    {11, "Objects\\cave_roots_1", "data\\images\\objects\\RoadObstacles\\RoadWoods\\cave_root_1", nullptr,
     nullptr, "tree", "cave roots info"},
    {12, "Objects\\cave_roots_2", "data\\images\\objects\\RoadObstacles\\RoadWoods\\cave_root_2", nullptr,
     nullptr, "tree", "cave roots info"},
    {13, "Objects\\cave_roots_3", "data\\images\\objects\\RoadObstacles\\RoadWoods\\cave_root_3", nullptr,
     nullptr, "tree", "cave roots info"},
    {14, "Objects\\cave_roots_4", "data\\images\\objects\\RoadObstacles\\RoadWoods\\cave_root_4", nullptr,
     nullptr, "tree", "cave roots info"},
    {21, "Objects\\trash_1", "data\\images\\objects\\RoadObstacles\\trash\\1", nullptr, nullptr, "trash_2",
     "trash_2_info"},
    {22, "Objects\\trash_2", "data\\images\\objects\\RoadObstacles\\trash\\2", nullptr, nullptr, "trash_2",
     "trash_2_info"},
    {23, "Objects\\trash_3", "data\\images\\objects\\RoadObstacles\\trash\\3", nullptr, nullptr, "trash_1",
     "trash_1_info"},
    {24, "Objects\\trash_4", "data\\images\\objects\\RoadObstacles\\trash\\4", nullptr, nullptr, "trash_1",
     "trash_1_info"},
    {25, "Objects\\trash_5", "data\\images\\objects\\RoadObstacles\\trash\\5", nullptr, nullptr, "trash_1",
     "trash_1_info"},
    {26, "Objects\\trash_6", "data\\images\\objects\\RoadObstacles\\trash\\6", nullptr, nullptr, "trash_2",
     "trash_2_info"},
    {27, "Objects\\trash_7", "data\\images\\objects\\RoadObstacles\\trash\\7", nullptr, nullptr, "trash_1",
     "trash_1_info"},
    {28, "Objects\\trash_8", "data\\images\\objects\\RoadObstacles\\trash\\8", nullptr, nullptr, "trash_3",
     "trash_3_info"},
    {29, "Objects\\trash_9", "data\\images\\objects\\RoadObstacles\\trash\\9", nullptr, nullptr, "trash_3",
     "trash_3_info"},
    {30, "Objects\\trash_10", "data\\images\\objects\\RoadObstacles\\trash\\10", nullptr, nullptr, "trash_3",
     "trash_3_info"},
    {31, "Objects\\sands_obstacle", "data\\images\\objects\\RoadObstacles\\sands", nullptr, nullptr,
     "sands obstacle", "sands obstacle info"},
    {40, "Objects\\ob_0", "data\\images\\objects\\RoadObstacles\\lvl_22\\ob0", nullptr, nullptr, "obstacle_0",
     "obstacle 0 info"},
    {42, "Objects\\obstacles_lvl_23", "data\\images\\levels\\level_23\\StoneObstacles", nullptr, nullptr,
     "obstacles lvl 23", "obstacles lvl 23 info"},
    {51, "Objects\\Facture_1", "data\\images\\objects\\fracture_1", nullptr, nullptr, nullptr, nullptr},
    {52, "Objects\\Facture_2", "data\\images\\objects\\fracture_2", nullptr, nullptr, nullptr, nullptr},
    {53, "Objects\\trash_field", "data\\images\\objects\\RoadObstacles\\trash_0", nullptr, nullptr,
     "trash field", "trash_field_3_info"},
};

// A linear search on the variant field rather than an index. For example, variant 23 finds the
// trash_3 entry with the row "trash_1". An unknown variant such as 15 falls back to kLooks[0], the
// plain woods.
const RoadWoods::WoodsLook& RoadWoods::LookOf(int32_t variant)
{
    for (const WoodsLook& look : kLooks)
        if (look.variant == variant)
            return look;
    return kLooks[0];
}

RoadWoods::RoadWoods(Handle<> screen, ObjectEditor* editorRecord)
{
    Init(screen, editorRecord);
}

void RoadWoods::Init(Handle<> screen, ObjectEditor* editorRecord)
{
    // A null record gives variant 0, the plain woods, rather than an inert object.
    variant = editorRecord != nullptr ? editorRecord->variant : 0;
    const WoodsLook& look = LookOf(variant);
    image = ImageOrBlank(look.image);
    if (look.snow != nullptr)
        snowImage = ImageOrBlank(look.snow);
    // The big tree variant's shadow comes from kBigShadowImage instead of its table entry.
    if (variant == kBigTreeVariant)
        shadow = CreateBigWoodsShadow(shadowPlacement);
    else if (look.shadow != nullptr)
        shadow = MakeShadowObject(look.shadow, shadowPlacement);
    // Entries with a null row or key, such as the fractures, get no Info and an empty InfoKey.
    Info = look.row != nullptr && gGame != nullptr ? gGame->objects.FindRow(look.row) : nullptr;
    InfoKey = look.infoKey != nullptr ? PoolString(look.infoKey) : PoolString();
    // The quake heap starts hidden and disabled with a full reveal timer, and its selection ring
    // is big and lowered by 25.
    if (variant == kQuakeHeapVariant)
    {
        enabled = false;
        fade = 0.0f;
        revealTimer = 1.0f;
        if (Selection.Get() != nullptr)
        {
            Selection->big = true;
            Selection->offsetX = 0.0f;
            Selection->offsetY = 25.0f;
        }
    }
    if (IsFracture())
    {
        enabled = false;
        fade = 0.0f;
        const bool first = variant == kFirstFracture;
        // Each fracture gets its own particles, one file per fracture.
        revealParticles = MakeParticlesObject(
            first ? "data\\particles\\fracture_1.pyro" : "data\\particles\\fracture_2.pyro",
            GetGameObjectEditor(PoolString(first ? "Objects\\fracture_1" : "Objects\\fracture_2")), 1);
        revealTimer = 1.0f;
        hittable = glowOnHover = NormalSelectable = false;
        // The flag is written only when the screen is a Level; 0 marks this fracture as not yet
        // open.
        if (auto* level = dynamic_cast<Level*>(screen.Get()))
            level->quakeFlags[FractureFlag(variant)] = 0;
    }
    shadowPlacement.pickable = false;
    // Looks without a shadow leave it empty, and then nothing is added.
    AddRoadShadow(screen, shadow);
}

void RoadWoods::Update(float dt)
{
    RoadObstacle::Update(dt);
    // The particles follow the fracture's centre and are drawn just in front of it on every frame.
    if (IsFracture() && revealParticles.Get() != nullptr)
    {
        revealParticles->offsetX = x + 0.5f * width;
        revealParticles->offsetY = y + 0.5f * height;
        revealParticles->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
        // Opens only with every worker indoors; tried again on each frame of the quake.
        if (LevelQuakes() && footprintState == 0 && AllWorkersAtHome())
        {
            // Reveal sets footprintState to 1, so this block runs once per fracture. Reveal also
            // refreshes the map while blocking is set, and the line after it leaves the fracture
            // non-blocking from then on without another refresh here.
            Reveal();
            if (Level* level = CurrentLevel())
                level->quakeFlags[FractureFlag(variant)] = 1;
            blocking = false;
        }
        // The timer falls only while the particles report started, so it stays at 1 until Reveal.
        // This check runs before the decrement, so the fracture turns enabled on the frame after
        // the timer reaches 0.
        if (revealTimer <= 0.0f)
        {
            enabled = true;
            fade = 1.0f;
            removal = 0.0f;
            revealParticles->Stop(false);
        }
        if (revealParticles->started)
            revealTimer = std::clamp(revealTimer - dt, 0.0f, 1.0f);
    }
    // This runs on every frame of the quake, not once, so Reveal and its map refresh repeat while
    // the quake lasts.
    if (variant == kQuakeHeapVariant && LevelQuakes())
    {
        Reveal();
        enabled = true;
        fade = 1.0f;
        removal = 0.0f;
    }
    // Uses the same fade as the thorns' shadow.
    if (shadow.Get() != nullptr)
        FadeRoadShadow(*shadow.Get(), removal);
    if (variant == kQuakeHeapVariant)
    {
        // The heap can be hovered, selected and hit only once it is enabled; until then it is
        // forced unseen on every frame.
        glowOnHover = NormalSelectable = hittable = enabled;
        if (!enabled)
            fade = 0.0f;
    }
    if (IsFracture())
    {
        // Fractures are never hittable or selectable, even after they are enabled.
        hittable = glowOnHover = NormalSelectable = false;
        if (!enabled)
            fade = 0.0f;
    }
}

void RoadWoods::Reveal()
{
    // Each reveal starts a new one-second timer.
    revealTimer = 1.0f;
    if (revealParticles.Get() != nullptr)
        revealParticles->Start(0.0f);
    footprintState = 1;
    blocking = true;
    // A map refresh follows, since the footprint now blocks.
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    if (Level* level = CurrentLevel())
        level->CheckBuildPlaceOverlaps();
}

void RoadWoods::Detach(Handle<> screen)
{
    // After the shadow is removed, pit and quest flower overlaps are checked again, and the pit
    // overlap pass is what uncovers pits that were under these woods.
    RoadObstacle::Detach(screen);
    RemoveRoadShadow(screen, shadow);
    if (Level* level = CurrentLevel())
    {
        level->CheckRoadPitOverlaps();
        level->CheckQuestFlowerOverlaps();
    }
}

void RoadWoods::UpdateBounds()
{
    RoadObstacle::UpdateBounds();
    // Without a placement record the shadow stays where it last was.
    if (placementRecord == nullptr)
        return;
    shadowPlacement.x = placementRecord->x;
    shadowPlacement.y = placementRecord->y;
}

void RoadWoods::Draw(RenderQueue& queue)
{
    RoadObstacle::Draw(queue);
    // The particles are drawn after the obstacle itself.
    if (revealParticles.Get() != nullptr)
        revealParticles->DrawParticles(queue);
}

void RoadWoods::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

bool AllWorkersAtHome()
{
    const Level* level = CurrentLevel();
    // With no level or no main building, the function returns true and the fracture may open.
    auto* home = level != nullptr ? dynamic_cast<MainBuilding*>(level->mainBuilding.Get()) : nullptr;
    if (home == nullptr)
        return true;
    // Entries that are not Humans are ignored. The first worker with outside set makes the answer
    // false.
    for (int32_t i = 0; i < home->workers.Count(); ++i)
        if (auto* worker = dynamic_cast<Human*>(home->workers.ItemAt(i).Get());
            worker != nullptr && worker->outside)
            return false;
    return true;
}

Handle<AnimationObject> CreateBigWoodsShadow(GameObjectEditor& anchor)
{
    return MakeShadowObject(RoadWoods::kBigShadowImage, anchor);
}
} // namespace Game

Handle<Game::RoadWoods> CreateRoadWoods(const Handle<>& screen, Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::RoadWoods>(screen, editorRecord);
}
