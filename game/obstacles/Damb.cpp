/*
 * Runs one half of a river dam as a map object worked by an obstacle job. Init picks the half's
 * info key, unbuilt and built pictures and dust settings from a two-row table by the editor
 * record's variant. Attach and Detach put the dust on and off the game screen together with the
 * object. Work progress drives a cross-fade from the unbuilt to the built picture. Completion
 * counts the half in a shared static counter, makes it unpressable, switches its footprint,
 * refreshes the level map and tells the first river object found in the level.
 */
#include "game/obstacles/Damb.h"

#include "core/Color.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/DambWater.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

namespace Game
{
namespace
{
// Per-half resource names, indexed by editor variant: row 0 for the left half, row 1 for the
// right.
struct HalfLook
{
    const char* infoKey;
    const char* unbuilt;
    const char* built;
    const char* dust;
};

constexpr HalfLook kHalves[2] = {
    {"left damb info", "data\\images\\objects\\questitems\\damb\\dam_left_0",
     "data\\images\\objects\\questitems\\damb\\dam_left_1", "objects\\questitems\\damb\\dam_Particles_left"},
    {"right damb info", "data\\images\\objects\\questitems\\damb\\dam_right_0",
     "data\\images\\objects\\questitems\\damb\\dam_right_1", "objects\\questitems\\damb\\dam_Particles_right"},
};

void PlayAt(const char* name, float x)
{
    if (SoundResource* sound = GetSound(PoolString(name)).Get())
        sound->PlayAt(x, false);
}

// The alpha of a factor, wrapping outside 0..1.
Color DambWhite(float factor)
{
    return Color::WithAlpha(Color{{255, 255, 255, 255}}, factor);
}
} // namespace

int32_t Damb::finishedDams = 0;

Damb::Damb(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Damb::Init(ObjectEditor* editor)
{
    hittable = glowOnHover = true;
    NormalSelectable = true;
    stageProgress = 0.0f;
    finishedDams = 0;
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    // Only variants 0 and 1 index kHalves; a missing editor record gives -1 and falls to the else
    // branch, which loads no pictures or dust.
    if (variant == 0 || variant == 1)
    {
        const HalfLook& look = kHalves[variant];
        Info = gGame != nullptr ? gGame->objects.FindRow("Damb") : nullptr;
        InfoKey = PoolString(look.infoKey);
        unbuiltImage = ImageOrBlank(look.unbuilt);
        builtImage = ImageOrBlank(look.built);
        dust = MakeParticlesObject("data\\particles\\build_dust.pyro", GetGameObjectEditor(PoolString(look.dust)), 1);
    }
    else
    {
        // No prototype carries such a half: it shows nothing and takes no order.
        hittable = glowOnHover = false;
        NormalSelectable = false;
    }
    // The half holds the same goal type as the river; OnWorkDone drops it, so only the river
    // counts the goal.
    goalLink = LevelGoalItem(87);
}

void Damb::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    // The dust joins the screen's own object list while the dam is attached; without dust or a
    // game screen nothing is added.
    if (auto* own = dynamic_cast<GameScreen*>(screen.Get()); own != nullptr && dust.Get() != nullptr)
        own->AddObject(Handle<GameObject>(dust));
}

void Damb::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    if (auto* own = dynamic_cast<GameScreen*>(screen.Get()); own != nullptr && dust.Get() != nullptr)
        if (const int32_t at = own->objects.IndexOf(Handle<>(dust)); at >= 0)
            own->RemoveObjectAt(at);
}

void Damb::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Damb::OnWorkStart(Handle<>)
{
    if (dust.Get() != nullptr)
        dust->Start(0.0f);
}

void Damb::OnWorkProgress(Handle<> task)
{
    const float p = StepProgressOf(task);
    WorkTimer = p;
    stageProgress = p;
}

void Damb::OnWorkDone(Handle<>)
{
    // The shared counter reaches 2 when the level's second half finishes, playing the
    // shoaled-river sound at this half's x; a third completion would not play it again.
    if (++finishedDams == 2)
        PlayAt("river_shoaled", x);
    WorkTimer = -1.0f;
    stageProgress = 1.0f;
    if (dust.Get() != nullptr)
        dust->Stop(false);
    hittable = glowOnHover = false;
    NormalSelectable = false;
    // The river counts the dam goal once both halves stand.
    goalLink = Handle<>();
    if (Level* level = CurrentLevel())
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            const Handle<>& object = level->objects.ItemAt(i);
            if (Handle<DambWater> river = CastToDambWater(object.Slot(), object.Get()); river.Get() != nullptr)
            {
                river->OnDamFinished();
                break;
            }
        }
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    // The finishing sound plays only while the ambient manager reports quiet.
    if (ambience != nullptr && ambience->IsQuiet())
        PlayAt("work_finish", x);
    // Footprint 1 is the built dam's, and the map is refreshed so it takes in the new footprint.
    footprintState = 1;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void Damb::Update(float dt)
{
    MapObject::Update(dt);
    if (dust.Get() != nullptr)
    {
        dust->offsetX = x + width / 2.0f;
        dust->offsetY = y + height / 2.0f;
        // The dust's draw order is set relative to the dam's own handle with an offset of 1.
        dust->SetDrawOrderOffset(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
    }
}

void Damb::UpdateBounds()
{
    SetBoundsFromImage(*this, unbuiltImage.Get());
}

void Damb::Draw(RenderQueue& queue)
{
    if (placementRecord == nullptr)
        return;
    const FloatPoint at{float(placementRecord->x), float(placementRecord->y)};
    // Cross-fade: at stageProgress 0.3 the unbuilt picture draws at alpha 0.7 and the built one at
    // 0.3, both at the placement point.
    if (Animation* unbuilt = unbuiltImage.Get(); unbuilt != nullptr && unbuilt->resource.Get() != nullptr)
        unbuilt->Draw(queue, at, DambWhite(1.0f - stageProgress));
    if (Animation* built = builtImage.Get(); built != nullptr && built->resource.Get() != nullptr)
        built->Draw(queue, at, DambWhite(stageProgress));
    if (dust.Get() != nullptr)
        dust->DrawParticles(queue);
}
} // namespace Game

Handle<Game::Damb> CreateDamb(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Damb>(editorRecord);
}
