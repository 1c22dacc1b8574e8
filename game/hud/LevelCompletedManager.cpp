/*
 * Runs the win sequence as numbered stages. Start runs once: it ends the tutorial, switches off
 * the bonus bar, clears the hovered object, swaps in the result music and enters stage 0. In stage
 * 0, Celebrate holds the level's input, closes the shop, brings workers out of intact houses and
 * the main building, and sends each one to its nearest completion zone to cheer. Update moves to
 * the label in stage 1 and then to the dialog in stage 2, each after kStageLength seconds. It
 * launches fireworks until the dialog stage. Stage 2 gives the input back before opening the
 * dialog.
 */
#include "game/hud/LevelCompletedManager.h"

#include "core/Random.h"
#include "engine/app/MissingFile.h"
#include "engine/app/Log.h"
#include "engine/sound/SoundLib.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/ambience/Firework.h"
#include "game/app/Game.h"
#include "game/app/GameFailure.h"
#include "game/buildings/House.h"
#include "game/buildings/MainBuilding.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/LevelCompletedDialog.h"
#include "game/hud/LevelCompletedLabel.h"
#include "game/hud/LevelCompletedWorkerZone.h"
#include "game/hud/ShopDialog.h"
#include "game/hud/TutorialManager.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/Task.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundManager.h"
#include "game/units/Worker.h"

#include <cmath>

namespace Game
{
namespace
{
// Stages 0 and 1 each last kStageLength, fireworks fall due every kFireworkPeriod, houses give at
// most kMaxNewWorkers new workers, and a cheer lasts kCheerSeconds, well past the 4 s before the
// dialog.
constexpr float kStageLength = 2.0f;
constexpr float kFireworkPeriod = 0.1f;
constexpr int32_t kMaxNewWorkers = 4;
constexpr float kCheerSeconds = 99.0f;
constexpr const char* kResultMusic = "data\\music\\Music_Level_Completed.ogg";

// Where the fireworks go off: x range, y range.
struct Region
{
    float x0, x1, y0, y1;
};
// Six regions, picked by the RandomInt(0, 5) index in LaunchFirework.
constexpr Region kFireworkRegions[] = {
    {40.0f, 321.0f, 40.0f, 364.0f},  {361.0f, 662.0f, 40.0f, 364.0f},  {702.0f, 984.0f, 40.0f, 364.0f},
    {40.0f, 321.0f, 404.0f, 728.0f}, {702.0f, 984.0f, 20.0f, 728.0f}, {361.33f, 702.0f, 20.0f, 344.0f},
};

// Null when there is no game or its current screen is not a GameScreen.
GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

AmbientSoundManager* Ambience()
{
    return gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
}

GUI* Panel(const Level& level)
{
    return dynamic_cast<GUI*>(level.panel.Get());
}

// The zone's first work point, or null when its record has none.
const WorkPoint* FirstWorkPoint(const LevelCompletedWorkerZone& zone)
{
    if (zone.editorRecord == nullptr || zone.editorRecord->workerPoints.Count() == 0)
        return nullptr;
    return &zone.editorRecord->workerPoints.ItemAt(0);
}

// The tutorial goes: a shown tip is stopped, the manager leaves the screen and the level.
void EndTutorial(Level& level)
{
    Handle<> held = level.tutorialManager;
    auto* tutorial = dynamic_cast<TutorialManager*>(held.Get());
    if (tutorial == nullptr)
        return;
    // An open tip is stopped before its manager is taken out of the level's objects.
    if (tutorial->IsTipOpen())
        tutorial->Stop();
    const int32_t index = level.objects.IndexOf(held);
    if (index >= 0)
        level.RemoveObjectAt(index);
    level.tutorialManager = Handle<>();
}

// The result music in place of the level's, with the "game_finished" voice.
void PlayResultMusic()
{
    AmbientSoundManager* ambience = Ambience();
    if (ambience == nullptr)
        return;
    // The level's sounds stop before the result music is set.
    ambience->StopAll();
    try
    {
        ambience->music = ChannelRef(GetSoundInstance(PoolString(kResultMusic)).Get());
    }
    catch (int)
    {
        ForgetToleratedFailure();
        // A missing track leaves the celebration silent rather than ending the game at the win.
        appLogMissingFile("Result music", kResultMusic);
    }
    if (ResourceTableRef<SoundResource> finished = GetSound(PoolString("game_finished")))
        ambience->voices.Append(finished->Play(false));
    // The music plays only when it loaded; the voice is queued either way when its sound exists.
    if (SoundChannel* music = ambience->music.Get())
        sndPlay(music->engineSound, 1);
    if (gSoundManager != nullptr)
        sndSetGroupVolume(gSoundManager->musicVolume, 1);
    ambience->PauseEffects(false);
}
} // namespace

LevelCompletedManager::LevelCompletedManager()
{
    // Update keeps running while the level is paused, which happens when the result dialog opens.
    updateWhenPaused = true;
    started = false;
    stageTimer = 0.0f;
    stage = -1;
}

void LevelCompletedManager::Start()
{
    if (started)
        return;
    // Set first, so a repeated Start returns at once.
    started = true;
    if (Level* level = CurrentLevel())
    {
        EndTutorial(*level);
        if (GUI* gui = Panel(*level))
            if (auto* bar = dynamic_cast<BonusBar*>(gui->bonusBar.Get()))
                bar->active = 0;
        // The hovered object gets its leave call now, since input is held from stage 0 on.
        if (Handle<GameObject> hovered = level->hoveredObject; hovered.Get() != nullptr)
        {
            hovered->OnMouseLeave();
            level->hoveredObject = Handle<GameObject>();
        }
    }
    PlayResultMusic();
    // Enters stage 0.
    Advance();
}

void LevelCompletedManager::Advance()
{
    stage += 1;
    stageTimer = 0.0f;
    Level* level = CurrentLevel();
    GameScreen* screen = CurrentScreen();
    switch (stage)
    {
    case 0:
        Celebrate();
        break;
    case 1:
    {
        Handle<LevelCompletedLabel> made = CreateLevelCompletedLabel();
        label = made;
        if (screen != nullptr)
            screen->AddObject(made);
        made->showing = true;
        break;
    }
    case 2:
    {
        // Gives back the input held since Celebrate.
        if (level != nullptr)
            level->ReleaseInput(ownHandle);
        // Flag 1 on a bonus level, 0 otherwise.
        Handle<LevelCompletedDialog> made = CreateLevelCompletedDialog(uint8_t(IsBonusLevel() ? 1 : 0));
        dialog = made;
        if (screen != nullptr)
            screen->AddObject(made);
        made->Open();
        break;
    }
    default:
        break;
    }
}

void LevelCompletedManager::Celebrate()
{
    Level* level = CurrentLevel();
    if (level == nullptr)
        return;
    // Input stays held until Advance reaches stage 2.
    level->HoldInput(ownHandle);
    if (GUI* gui = Panel(*level))
        if (auto* shop = dynamic_cast<ShopDialog*>(gui->shopDialog.Get()); shop != nullptr && shop->isOpen)
            shop->Close();
    FinishOrderedActions();
    FinishOrderedActions();
    auto* map = dynamic_cast<LevelMap*>(level->levelMap.Get());
    if (map != nullptr)
        map->Refresh(true, false);

    PoolArray<Handle<>> workers;
    PoolArray<Handle<>> zones;
    int32_t made = 0;
    GameScreen* screen = CurrentScreen();
    // Collected first: the new workers join the list being walked.
    PoolArray<Handle<>> objects;
    for (int32_t i = 0; i < level->objects.Count(); ++i)
        objects.Append(level->objects.ItemAt(i));
    for (int32_t i = 0; i < objects.Count(); ++i)
    {
        __BaseClass__* object = objects.ItemAt(i).Get();
        // Each intact house sends out one new worker until four are made. The worker is placed so
        // that its hot spot sits on the house entrance.
        if (auto* house = dynamic_cast<House*>(object); house != nullptr && !house->IsBroken() && made < kMaxNewWorkers)
        {
            Handle<Worker> worker = CreateWorker();
            const FloatPoint entrance = house->GetEntrancePoint();
            const FloatPoint hotSpot = worker->GetHotSpot();
            worker->x = entrance.x - hotSpot.x;
            worker->y = entrance.y - hotSpot.y;
            if (screen != nullptr)
                screen->AddObject(worker);
            workers.Append(worker);
            ++made;
        }
        // Zones without a work point are logged and left out of the matching.
        if (auto* zone = dynamic_cast<LevelCompletedWorkerZone*>(object))
        {
            if (FirstWorkPoint(*zone) != nullptr)
                zones.Append(objects.ItemAt(i));
            else
                appLog("Level completion: worker zone at (%d, %d) has no work point; skipped", int32_t(zone->x),
                       int32_t(zone->y));
        }
    }
    if (auto* main = dynamic_cast<MainBuilding*>(level->mainBuilding.Get()))
    {
        // Main-building workers fill the list up to eight: with one new worker, wanted is 4 + 3 =
        // 7, and with four new workers it is 4. i and taken rise together, so these are the main
        // building's first wanted workers.
        const int32_t wanted = kMaxNewWorkers + (kMaxNewWorkers - made);
        for (int32_t i = 0, taken = 0; i < main->workers.Count() && taken < wanted; ++i, ++taken)
            workers.Append(main->workers.ItemAt(i));
    }

    // Workers are matched in list order, new ones first. Each takes its nearest remaining zone,
    // which is then removed, so a zone gets at most one worker. The loop ends when the zones run
    // out or when one worker reaches none, and that stops the matching for all later workers.
    for (int32_t i = 0; i < workers.Count() && zones.Count() > 0; ++i)
    {
        const Handle<> zone = FindNearestZone(workers.ItemAt(i), zones);
        if (zone.Get() == nullptr)
            break;
        Handle<GlobalTask> job = CreateGlobalTask();
        job->target = zone;
        job->unitsNeeded = 1;
        job->approachTasks.Append(MakeTask2(Handle<>(), zone));
        Handle<Task> work = MakeTask1(Handle<>());
        // The worker walks to the zone, then plays happy1 or happy2 for kCheerSeconds.
        const char* cheer = RandomInt(0, 1) == 0 ? "happy1" : "happy2";
        work->subTasks.Append(MakeNamedTask(Handle<>(), PoolString(cheer), kCheerSeconds));
        job->workTasks.Append(work);
        QueueGlobalTask(job);
        zones.RemoveAt(zones.IndexOf(zone));
    }
}

Handle<> LevelCompletedManager::FindNearestZone(Handle<> worker, const PoolArray<Handle<>>& zones)
{
    Level* level = CurrentLevel();
    auto* map = level != nullptr ? dynamic_cast<LevelMap*>(level->levelMap.Get()) : nullptr;
    auto* unit = dynamic_cast<ActiveObject*>(worker.Get());
    if (map == nullptr || unit == nullptr)
        return Handle<>();
    Handle<> best;
    float bestLength = 0.0f;
    for (int32_t i = 0; i < zones.Count(); ++i)
    {
        auto* zone = dynamic_cast<LevelCompletedWorkerZone*>(zones.ItemAt(i).Get());
        const WorkPoint* point = zone != nullptr ? FirstWorkPoint(*zone) : nullptr;
        if (point == nullptr)
            continue;
        // The target is the zone's position plus the work point, truncated: a zone at (100.7, 50)
        // with point (10, 5) gives (110, 55).
        const IntPoint target{int32_t(zone->x + float(point->x)), int32_t(zone->y + float(point->y))};
        Route route;
        // Zones the worker has no path to are skipped.
        if (!map->FindPath(worker, target, route, false))
            continue;
        const float length = unit->PathLength(route);
        if (best.Get() == nullptr || length < bestLength)
        {
            best = zones.ItemAt(i);
            bestLength = length;
        }
    }
    return best;
}

void LevelCompletedManager::Update(float dt)
{
    // The stage time is checked before this frame's dt is added, and Advance resets the timer to
    // zero.
    if (stage == 0 && stageTimer >= kStageLength)
        Advance();
    else if (stage == 1 && stageTimer >= kStageLength)
    {
        // The label starts fading out as the dialog comes in.
        if (auto* shown = dynamic_cast<LevelCompletedLabel*>(label.Get()))
            shown->showing = false;
        Advance();
    }
    stageTimer += dt;
    // No fireworks from the dialog stage on.
    if (stage >= 2)
        return;
    // True on the frame whose dt carries the timer past a multiple of kFireworkPeriod. With dt
    // 0.016, a timer of 0.205 gives a remainder of 0.005 and a launch, while 0.23 gives 0.03 and
    // none. A dt of 0.1 or more launches on every frame, at most one per frame.
    if (dt >= std::fmod(stageTimer, kFireworkPeriod))
        LaunchFirework();
}

void LevelCompletedManager::LaunchFirework()
{
    const Region& region = kFireworkRegions[RandomInt(0, 5)];
    // Each firework waits a random 0 to 1.2 s and goes off at a random point of its region.
    const float delay = RandomFloat(0.0f, 1.2f);
    const float px = RandomFloat(region.x0, region.x1);
    const float py = RandomFloat(region.y0, region.y1);
    const IntPoint point{int32_t(px), int32_t(py)};
    CreateFirework(&point, delay);
}
} // namespace Game

Handle<Game::LevelCompletedManager> CreateLevelCompletedManager()
{
    return CreateObject<Game::LevelCompletedManager>();
}
