/*
 * A liana curtain blocks a path until a job tears it, then grows back on a timer. Init looks up
 * the variant's row, pictures and dust, and closes the footprint. Work progress fades the whole
 * picture into the torn one. OnWorkDone opens the footprint and starts the countdown from the
 * row's updateTime. When the countdown runs out, Update asks CheckRegrowth for a permit. If
 * granted, the liana fades back in, then blocks and takes orders again. If refused, it waits a
 * random one to three seconds and asks again.
 */
#include "game/obstacles/Lian.h"

#include "core/Random.h"
#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/hud/GUI.h"
#include "game/hud/ShopDialog.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/obstacles/BearObstacle.h"
#include "game/obstacles/ObstacleJobs.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/types/Editor.h"
#include "game/units/Druid.h"
#include "game/units/Worker.h"

#include <algorithm>

namespace Game
{
namespace
{
constexpr const char* kDust = "data\\particles\\build_dust_small.pyro";

// The factor is not clamped: the byte wraps as it does for every cross-fade.
Color White(float factor)
{
    return Color::WithAlpha(Color{{255, 255, 255, 255}}, factor);
}

// Where a unit of the home goes in: its position in whole pixels plus its kind's first work point.
bool HomePoint(const GameObject* home, IntPoint& point)
{
    // Fails when there is no home, no prototype or no work point. Otherwise the first work point
    // is added to the home's position truncated to whole pixels: a home at (100.7, 40.2) with a
    // point (5, -3) gives (105, 37).
    if (home == nullptr || home->editorRecord == nullptr || home->editorRecord->workerPoints.Count() == 0)
        return false;
    const WorkPoint& door = home->editorRecord->workerPoints.ItemAt(0);
    point = {int32_t(home->x) + door.x, int32_t(home->y) + door.y};
    return true;
}

// A unit without a home to reach (none on the level, or one without a door) is not held against
// the liana.
bool RouteHome(LevelMap& map, const Handle<>& unit, const GameObject* home)
{
    IntPoint target;
    if (!HomePoint(home, target))
        return true;
    // Whether the map finds a path from the unit to the door with the footprint as it currently
    // stands.
    Route route;
    return map.FindPath(unit, target, route, false);
}
} // namespace

// Variants 0 to 5, each with its row, torn and whole pictures and dust settings; variants 3, 4 and
// 5 share one row name.
const Lian::Look Lian::kLooks[6] = {
    {0, "lian down", "data\\images\\Liana\\Lian_down_torn", "data\\images\\Liana\\Lian_down_whole",
     "Objects\\superspider\\sw"},
    {1, "lian top", "data\\images\\Liana\\Lian_top_torn", "data\\images\\Liana\\Lian_top_whole",
     "Objects\\superspider\\ne"},
    {2, "lian type 2", "data\\images\\Liana\\type_2_open", "data\\images\\Liana\\type_2_close",
     "Objects\\lian_2"},
    {3, "lian type 3", "data\\images\\Liana\\type_3_open", "data\\images\\Liana\\type_3_close",
     "Objects\\lian_3"},
    {4, "lian type 3", "data\\images\\Liana\\type_0_open", "data\\images\\Liana\\type_0_close",
     "Objects\\lian_0"},
    {5, "lian type 3", "data\\images\\Liana\\type_1_open", "data\\images\\Liana\\type_1_close",
     "Objects\\lian_1"},
};

const Lian::Look* Lian::LookOf(int32_t variant)
{
    for (const Look& look : kLooks)
        if (look.variant == variant)
            return &look;
    return nullptr;
}

Lian::Lian(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Lian::Init(ObjectEditor* record)
{
    InfoKey = PoolString("liana obstacle info");
    // -1 matches no look, so a missing prototype leaves the liana inert.
    const Look* look = LookOf(record != nullptr ? record->variant : -1);
    if (look != nullptr)
    {
        Info = gGame != nullptr ? gGame->objects.FindRow(look->row) : nullptr;
        tornImage = ImageOrBlank(look->torn);
        wholeImage = ImageOrBlank(look->whole);
        dust = MakeParticlesObject(kDust, GetGameObjectEditor(PoolString(look->dustSettings)), 1);
    }
    else
        appLog("Lian: variant %d has no look, it stays inert", record != nullptr ? record->variant : -1);
    // An inert liana blocks its path and takes no order.
    hittable = glowOnHover = NormalSelectable = look != nullptr;
    wholeness = 1.0f;
    countdown = Info != nullptr ? Info->updateTime : 0.0f;
    if (Info != nullptr && Info->updateTime <= 0.0f)
        appLog("Lian: row \"%s\" has no positive time_update; once grown back it refreshes the walk map "
               "every step",
               look->row);
    regrowthRate = 0.0f;
    // Starts closed: blocking, footprint 0 and a walk map rebuild.
    blocking = true;
    footprintState = 0;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
}

void Lian::OnMouseEnter()
{
    HighlightOnEnter(*this);
}

void Lian::OnMouseLeave()
{
    hovered = false;
    // While removal is requested, the windows are left as they are.
    if (!removeRequested)
        HideWindows();
}

void Lian::StartAction()
{
    StartObstacleJob(*this, JobRow(*this));
}

void Lian::OnWorkStart(Handle<>)
{
    hittable = glowOnHover = false;
    NormalSelectable = false;
    // Reset to whole, so the fade always starts from the full curtain.
    wholeness = 1.0f;
}

void Lian::OnWorkProgress(Handle<> task)
{
    const auto* step = dynamic_cast<const Task*>(task.Get());
    if (step == nullptr)
        return;
    // Example: at p = 0.4 both wholeness and WorkTimer stand at 0.6.
    const float p = StepProgress(*step);
    // The bar runs down as the curtain opens.
    wholeness = 1.0f - p;
    WorkTimer = 1.0f - p;
    // The dust is recentred and started on every progress call.
    if (ParticlesObject* emitter = dust.Get())
    {
        emitter->offsetX = x + width / 2.0f;
        emitter->offsetY = y + height / 2.0f;
        emitter->Start(0.0f);
    }
}

void Lian::OnWorkDone(Handle<>)
{
    // Torn: the path opens, the dust stops and the countdown to regrowth restarts from the row's
    // updateTime.
    WorkTimer = -1.0f;
    wholeness = 0.0f;
    countdown = Info != nullptr ? Info->updateTime : 0.0f;
    blocking = false;
    footprintState = 1;
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    if (ParticlesObject* emitter = dust.Get())
        emitter->Stop(false);
    hittable = glowOnHover = false;
    NormalSelectable = false;
}

void Lian::CheckRegrowth()
{
    // The permit starts granted. Without a level or map it stays granted, and an open shop dialog
    // refuses it before the map is touched.
    regrowthPermit = true;
    Level* level = CurrentLevel();
    LevelMap* map = CurrentLevelMap();
    if (level == nullptr || map == nullptr)
        return;
    auto* gui = dynamic_cast<GUI*>(level->panel.Get());
    if (auto* shop = gui != nullptr ? dynamic_cast<ShopDialog*>(gui->shopDialog.Get()) : nullptr;
        shop != nullptr && shop->isOpen)
    {
        regrowthPermit = false;
        return;
    }
    PoolArray<Handle<>> workers;
    PoolArray<Handle<>> druids;
    PoolArray<Handle<>> ordered;
    // Busy or outside workers and druids must still be able to reach home afterwards. Any other
    // map object with WorkTimer 0 is an ordered job that must stay reachable.
    for (int32_t i = 0; i < level->objects.Count(); ++i)
    {
        GameObject* object = level->ObjectAt(i);
        if (auto* worker = dynamic_cast<Worker*>(object);
            worker != nullptr && (worker->busy || worker->outside))
            workers.Append(level->objects.ItemAt(i));
        else if (auto* druid = dynamic_cast<Druid*>(object);
                 druid != nullptr && (druid->busy || druid->outside))
            druids.Append(level->objects.ItemAt(i));
        else if (auto* job = dynamic_cast<MapObject*>(object); job != nullptr && job->WorkTimer == 0.0f)
            ordered.Append(level->objects.ItemAt(i));
    }
    // Closed for the trial; the reach flags follow without disturbing the routes under way.
    footprintState = 0;
    map->Refresh(true, true);
    // The checks stop at the first refusal.
    for (int32_t i = 0; i < ordered.Count() && regrowthPermit; ++i)
        if (!static_cast<GameObject*>(ordered.ItemAt(i).Get())->reachable)
            regrowthPermit = false;
    auto* mainBuilding = dynamic_cast<GameObject*>(level->mainBuilding.Get());
    // A druid heads for its hut, or for the main building when it has none.
    for (int32_t i = 0; i < druids.Count() && regrowthPermit; ++i)
    {
        const auto* druid = static_cast<Druid*>(druids.ItemAt(i).Get());
        auto* hut = dynamic_cast<GameObject*>(druid->hut.Get());
        if (!RouteHome(*map, druids.ItemAt(i), hut != nullptr ? hut : mainBuilding))
            regrowthPermit = false;
    }
    for (int32_t i = 0; i < workers.Count() && regrowthPermit; ++i)
        if (!RouteHome(*map, workers.ItemAt(i), mainBuilding))
            regrowthPermit = false;
    // A refusal reopens the footprint with the same kind of refresh. A grant leaves the footprint
    // closed while the picture grows back.
    if (!regrowthPermit)
    {
        footprintState = 1;
        map->Refresh(true, true);
    }
}

void Lian::Update(float dt)
{
    // Only a liana with a look grows back.
    if (Info != nullptr)
    {
        // While torn, the countdown runs and the permit is withdrawn, so each regrowth needs a
        // fresh check.
        if (wholeness <= 0.0f && countdown >= 0.0f)
        {
            countdown -= dt;
            regrowthPermit = false;
            regrowthRate = 10.0f;
        }
        if (countdown <= 0.0f)
        {
            if (!regrowthPermit)
                CheckRegrowth();
            if (regrowthPermit)
            {
                // At rate 10 the step equals dt, so regrowth takes one second; a dt of 0.25 raises
                // wholeness by 0.25.
                if (wholeness < 1.0f)
                    wholeness = std::min(1.0f, wholeness + regrowthRate * dt / 10.0f);
                else
                {
                    // Fully grown: the countdown restarts, and the liana blocks and takes orders
                    // again.
                    countdown = Info->updateTime;
                    footprintState = 0;
                    if (LevelMap* map = CurrentLevelMap())
                        map->Refresh(true, false);
                    hittable = glowOnHover = true;
                    NormalSelectable = true;
                    blocking = true;
                }
            }
            else
            {
                // Refused: the next try comes after 1, 2 or 3 seconds, one plus the remainder of
                // the mixed random value divided by 3.
                const uint32_t r = RandomStep();
                countdown = float(1 + (r ^ (r >> 15)) % 3);
            }
        }
    }
    MapObject::Update(dt);
}

void Lian::UpdateBounds()
{
    // Bounds follow the torn picture.
    SetBoundsFromImage(*this, tornImage.Get());
}

void Lian::Draw(RenderQueue& queue)
{
    // Drawn at the placement record's position when there is one, else at the object's own
    // position.
    const FloatPoint at = placementRecord != nullptr
                              ? FloatPoint{float(placementRecord->x), float(placementRecord->y)}
                              : FloatPoint{x, y};
    if (Animation* whole = wholeImage.Get())
        whole->Draw(queue, at, White(wholeness));
    // The torn picture shows only while the liana is not whole; at wholeness 0.25 the whole
    // picture draws at 0.25 and the torn one at 0.75.
    if (wholeness < 1.0f)
        if (Animation* torn = tornImage.Get())
            torn->Draw(queue, at, White(1.0f - wholeness));
}
} // namespace Game

Handle<Game::Lian> CreateLian(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Lian>(editorRecord);
}
