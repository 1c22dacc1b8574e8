/*
 * Runs the village's main building. Init loads the "main building" row, the flag, the dust, the
 * sounds and the first upgrade row. Attach adds a worker and puts the icons, dust and worker
 * counter on the screen; Detach takes them and the workers off again. Each Update either advances
 * the hammer clock of an upgrade or pays income, then updates the upgrade prompt, the counter, the
 * running-feet loop and the door cooldown. StartAction orders an upgrade job whose done callback
 * raises the level, adds a worker and picks the next row. runChannel is the one sound kept between
 * frames, and ReleaseSound stops it.
 */
#include "game/buildings/MainBuilding.h"

#include "engine/app/Log.h"
#include "engine/sound/SoundLib.h"
#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/units/ActiveObject.h"
#include "game/buildings/DruidHut.h"
#include "game/buildings/House.h"
#include "game/gui/InfoIcon.h"
#include "game/hud/GoalItem.h"
#include "game/gui/ProgressBar.h"
#include "game/hud/WorkersCounter.h"
#include "game/level/Level.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/BuildingViews.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/quests/Bonuses.h"
#include "game/units/Human.h"
#include "game/units/Worker.h"

namespace Game
{
namespace
{
// Wraps the named sound resource in a SoundRef; every caller tests the ref for null before playing
// it.
SoundRef Sound(const char* name)
{
    return SoundRef(GetSound(PoolString(name)).Get());
}

// Busy or outside with a route still to walk.
bool Runs(const Handle<>& unit)
{
    // A unit counts only if it is a Human that is busy or outside and whose current task is a Task
    // still needing a route; anything else gives false.
    auto* human = dynamic_cast<Human*>(unit.Get());
    if (human == nullptr || !(human->busy || human->outside))
        return false;
    auto* task = dynamic_cast<Task*>(human->currentTask.Get());
    return task != nullptr && task->needsRoute != 0;
}
} // namespace

MainBuilding::MainBuilding(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

// Stops the running-feet loop so its looped channel does not outlive the building.
MainBuilding::~MainBuilding()
{
    ReleaseSound();
}

void MainBuilding::Init(ObjectEditor* prototype, GameObjectEditor* placement)
{
    placementRecord = placement;
    editorRecord = prototype;
    // Links the placement record back to the prototype it was placed from.
    if (placement != nullptr)
        placement->prototype = prototype;
    buildSpots = 1;
    PrepareEffects(prototype, placement);
    flagAnimation = MakeAnimation("data\\images\\objects\\buildings\\MainBuilding\\Flag");
    smallDust = MakeParticlesObject("data\\particles\\build_dust_small.pyro",
                                    GetGameObjectEditor(PoolString("Objects\\BuildDust\\SmallDust")), 0);
    // Without a game Info stays null, and GetGenerationProgress and UpdateIncome then do nothing.
    Info = gGame != nullptr ? gGame->objects.FindRow("main building") : nullptr;
    InfoKey = PoolString("main building");
    glowOnHover = true;
    DemolishSelectable = false;
    NormalSelectable = true;
    generationTime = 0.0f;
    if (Selection.Get() != nullptr)
        Selection->state = 3;
    baseMeta = CreateMetadataBase(&MetadataNative::gMetadata.Objects.Buildings.Base);
    look = baseMeta->GetFactoriesField()->GetBuildingFields();
    // The building starts complete; UpdateIncome pays only while buildProgress is exactly 1.
    buildProgress = 1.0f;
    builtFade = 1.0f;
    // The level must be set before SelectUpgradeRow, which picks the row from it (level 1 gives
    // "main building up2").
    level = 1;
    SelectUpgradeRow();
    upgradeIcon = CreateUpgradeIcon();
    upgradeGrayIcon = CreateUpgradeGrayIcon();
    hammerTime = 99.0f;
    upgrading = false;
    snowImage = MakeAnimation("data\\images\\objects\\buildings\\mainbuilding\\snow");
    enterSound = Sound("building_ppl_in");
    leaveSound = Sound("building_ppl_out");
    doorCooldown = 0.0f;
    lastDoorWasLeave = false;
    // The running sound follows the placement's snow flag.
    runSound = Sound(placement != nullptr && placement->snow ? "people_run_snow" : "people_run");
    workersCounter = CreateWorkersCounter();
    // The goal item credited once per finished upgrade in OnUpgradeDone.
    goalLink = LevelGoalItem(13);
}

// The share of the period already elapsed, e.g. 3 s of a 12 s period gives 0.25. It is 0 without a
// row or with a period that is not positive, so there is never a division by zero.
float MainBuilding::GetGenerationProgress()
{
    if (Info == nullptr || Info->updateTime <= 0.0f)
        return 0.0f;
    return generationTime / Info->updateTime;
}

// With no current level no worker is made. Otherwise the worker is placed so that its hot spot
// lands on the entrance: an entrance at (100, 200) and a hot spot of (16, 40) put it at (84, 160).
void MainBuilding::AddWorker()
{
    Level* screen = CurrentLevel();
    if (screen == nullptr)
        return;
    Handle<Worker> worker = CreateWorker();
    const FloatPoint entrance = GetEntrancePoint();
    const FloatPoint anchor = worker->GetHotSpot();
    worker->x = entrance.x - anchor.x;
    worker->y = entrance.y - anchor.y;
    screen->AddObject(worker);
    workers.Append(worker);
}

void MainBuilding::Attach(Handle<> screen)
{
    // The base attach runs first; each attach then adds one more worker, even when the screen is
    // not a GameScreen.
    BuildingObject::Attach(screen);
    AddWorker();
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    for (const Handle<InfoIcon>* part : {&upgradeIcon, &upgradeGrayIcon})
        if (part->Get() != nullptr)
            target->AddObject(Handle<GameObject>::FromIndex(part->Slot()));
    if (smallDust.Get() != nullptr)
        target->AddObject(smallDust);
    if (workersCounter.Get() != nullptr)
        target->AddObject(Handle<GameObject>::FromIndex(workersCounter.Slot()));
}

void MainBuilding::Detach(Handle<> screen)
{
    BuildingObject::Detach(screen);
    if (auto* target = dynamic_cast<GameScreen*>(screen.Get()))
    {
        for (const Handle<InfoIcon>* part : {&upgradeIcon, &upgradeGrayIcon})
            if (part->Get() != nullptr)
                target->RemoveObject(Handle<>::FromIndex(part->Slot()));
        if (smallDust.Get() != nullptr)
            target->RemoveObject(smallDust);
        if (workersCounter.Get() != nullptr)
            target->RemoveObject(workersCounter);
        for (int32_t i = 0; i < workers.Count(); ++i)
            target->RemoveObject(workers.ItemAt(i));
    }
    // The worker list is emptied even when the screen is not a GameScreen.
    workers.Clear();
}

void MainBuilding::OnWorkerLeave()
{
    // Debounces the door: another leave within 0.5 s of the last one stays silent but restarts the
    // 0.5 s, so a steady stream sounds once. An enter in between always plays. Update counts the
    // cooldown down.
    if (lastDoorWasLeave && doorCooldown > 0.0f)
    {
        doorCooldown = 0.5f;
        return;
    }
    if (leaveSound.Get() != nullptr)
        leaveSound->PlayAt(x, false);
    doorCooldown = 0.5f;
    lastDoorWasLeave = true;
}

void MainBuilding::OnWorkerEnter()
{
    // The mirror of OnWorkerLeave: repeated enters inside the cooldown stay silent and extend it,
    // and a change of direction plays at once.
    if (!lastDoorWasLeave && doorCooldown > 0.0f)
    {
        doorCooldown = 0.5f;
        return;
    }
    if (enterSound.Get() != nullptr)
        enterSound->PlayAt(x, false);
    doorCooldown = 0.5f;
    lastDoorWasLeave = false;
}

void MainBuilding::UpdateIncome(float dt)
{
    // Income runs only when the building is fully built, idle and has a row.
    if (buildProgress != 1.0f || !IsIdle() || Info == nullptr)
        return;
    // A row without a positive period would never leave the pay-out loop: it pays nothing.
    if (Info->updateTime <= 0.0f)
    {
        if (!periodLogged)
            appLog("main building row without a positive time_update: no income");
        periodLogged = true;
        return;
    }
    // The bonus multiplier scales the clock, so a multiplier of 2 pays twice as often.
    generationTime += Bonus::ResourcesGenerationSpeedMultiplier * dt;
    // The progress bar is only updated while the info window is open (positive slot).
    if (InfoWindow.Slot() > 0)
        if (auto* bar = dynamic_cast<ProgressBar*>(InfoProgressBar.Get()))
            bar->SetValue(GetGenerationProgress());
    Level* screen = CurrentLevel();
    // Because the clock goes back to 0, this pays at most once per call: with a 10 s period, 9.8 s
    // plus a 0.5 s frame gives one profit and a clock of 0.
    while (generationTime >= Info->updateTime)
    {
        // The remainder of a long frame is dropped.
        generationTime = 0.0f;
        if (screen != nullptr)
            screen->AddProfit(Info);
    }
}

void MainBuilding::UpdateRunningFeet()
{
    // The loop plays while any of this building's workers, or any druid hut's druid, is running,
    // unless the ambient effects or freeze pause is on.
    bool running = false;
    for (int32_t i = 0; i < workers.Count() && !running; ++i)
        running = Runs(workers.ItemAt(i));
    if (Level* screen = CurrentLevel())
        for (int32_t i = 0; i < screen->druidHuts.Count() && !running; ++i)
            if (auto* hut = dynamic_cast<DruidHut*>(screen->druidHuts.ItemAt(i).Get()))
                running = Runs(hut->druid);
    auto* ambience = gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
    const bool paused = ambience != nullptr && (ambience->effectsPaused || ambience->freezePaused);
    if (running && !paused)
    {
        // A loop already playing is kept and never restarted each frame.
        if (runChannel.Get() == nullptr && runSound.Get() != nullptr)
            runChannel = runSound->Play(true);
        return;
    }
    // Silence, or a pause, stops the loop at once.
    ReleaseSound();
}

void MainBuilding::SelectUpgradeRow()
{
    static constexpr const char* kRows[5] = {"main building up2", "main building up3", "main building up4",
                                             "main building up5", "main building up6"};
    // Level n takes kRows[n - 1], the row of level n + 1. There is none at or above the cap or
    // outside 1 to 5: with a cap of 3, level 2 takes "main building up3" and level 3 takes none.
    if (MainBuildingLevelCap() <= level || level < 1 || level > 5)
    {
        UpgradeInfo = nullptr;
        return;
    }
    UpgradeInfo = gGame != nullptr ? gGame->objects.FindRow(kRows[level - 1]) : nullptr;
    if (UpgradeInfo == nullptr)
        appLog("main building upgrade row \"%s\" is missing: no upgrade offered", kRows[level - 1]);
}

bool MainBuilding::CanUpgrade()
{
    // An upgrade needs the level to be under the current cap and the upgrade row to be affordable.
    return level < MainBuildingLevelCap() && CanAffordRow(UpgradeInfo);
}

void MainBuilding::UpdateUpgradeIcon(bool show)
{
    auto set = [](const Handle<InfoIcon>& icon, bool on)
    {
        if (icon.Get() == nullptr)
            return;
        if (on)
            icon->Show(0.0f);
        else
            icon->Hide(0.0f);
    };
    // Shows at most one icon of the pair: the normal one when the row is affordable, the gray one
    // otherwise. The pair is only swapped when the wanted icon is not already shown, so Show is
    // not repeated each frame.
    if (UpgradeInfo != nullptr && show)
    {
        const bool affordable = CanAffordRow(UpgradeInfo);
        const Handle<InfoIcon>& wanted = affordable ? upgradeIcon : upgradeGrayIcon;
        if (wanted.Get() != nullptr && !wanted->shown)
        {
            set(affordable ? upgradeGrayIcon : upgradeIcon, false);
            set(wanted, true);
        }
        return;
    }
    set(upgradeIcon, false);
    set(upgradeGrayIcon, false);
}

void MainBuilding::OnUpgradeArrive(Handle<>)
{
    ArriveToUpgrade(upgrading, hammerTime, smallDust);
}

void MainBuilding::OnUpgradeProgress(Handle<> task)
{
    FollowUpgradeStep(task, hammerTime);
    auto* step = dynamic_cast<Task*>(task.Get());
    // Marks the working human as outside, so Runs can count it toward the running feet.
    if (auto* human = step != nullptr ? dynamic_cast<Human*>(step->unit.Get()) : nullptr)
        human->outside = true;
}

void MainBuilding::OnUpgradeDone(Handle<>)
{
    // The level rises before SelectUpgradeRow so the next row matches the new level. Info takes
    // the row just finished, so income follows the upgraded row.
    level += 1;
    if (UpgradeInfo != nullptr)
        Info = UpgradeInfo;
    EndUpgrade(upgrading, smallDust);
    AddWorker();
    PlayUpgradeBurst();
    SelectUpgradeRow();
    AddExperience("action_upgrade_main_building");
    PlayHere("base_upgrade_finish");
    if (auto* item = dynamic_cast<GoalItem*>(goalLink.Get()))
        item->AddProgressFrom(1, Handle<>::FromIndex(ownHandle));
}

void MainBuilding::Update(float dt)
{
    // A building that is already selectable stays selectable; otherwise it becomes selectable once
    // an upgrade is possible.
    const bool takes = NormalSelectable || CanUpgrade();
    glowOnHover = takes;
    NormalSelectable = takes;
    BuildingObject::Update(dt);
    // During an upgrade no income is paid, and hammerTime grows for the pulse that Draw applies.
    if (upgrading)
        hammerTime += dt;
    else
        UpdateIncome(dt);
    if (!IsFrozen() && flagAnimation.Get() != nullptr)
        flagAnimation->Advance(dt);
    const IntPoint upOffset = baseMeta.Get() != nullptr ? baseMeta->native->UpOffset : IntPoint{};
    PlaceUpgradeIcons(*this, upOffset, upgradeIcon, upgradeGrayIcon, dt);
    // The prompt shows only on a complete building below its cap, outside demolition mode, and
    // with WorkTimer negative or exactly 1.
    if (buildProgress == 1.0f && MainBuildingLevelCap() > level && !DemolitionModeOn() &&
        (WorkTimer < 0.0f || WorkTimer == 1.0f))
        UpdateUpgradeIcon(true);
    else
        UpdateUpgradeIcon(false);
    if (auto* counter = dynamic_cast<GameObject*>(workersCounter.Get()))
    {
        // Keeps the worker counter drawn just above the building and at its position.
        counter->SetDrawOrderRelative(Handle<GameObject>::FromIndex(ownHandle), 1.0f);
        counter->x = x;
        counter->y = y;
    }
    UpdateRunningFeet();
    // Counts the door cooldown down; it settles at 0 once it has run out or gone below.
    doorCooldown = doorCooldown > 0.0f ? doorCooldown - dt : 0.0f;
}

void MainBuilding::Draw(RenderQueue& queue)
{
    {
        // The upgrade pulse applies only to the building body and its decorations.
        PulseScope pulse(*this, queue, upgrading, hammerTime);
        BuildingObject::Draw(queue);
        DrawDecorations(queue);
    }
    if (flagAnimation.Get() != nullptr)
    {
        // The flag is drawn opaque with no blend preset, 10 px left of and 25 px above the
        // building. The queue is flushed first so that items already queued keep their preset, and
        // the preset and tint are restored afterwards.
        const BlendPreset* preset = queue.SelectedPreset();
        const Color colour = queue.tint;
        if (preset != nullptr)
        {
            queue.Flush();
            queue.SetBlendPreset(nullptr);
        }
        queue.tint = Color{255, 255, 255, 255};
        flagAnimation->Draw(queue, FloatPoint{x - 10.0f, y - 25.0f}, Color{255, 255, 255, 255});
        queue.SetBlendPreset(preset);
        queue.tint = colour;
    }
    DrawIce(queue);
    if (smallDust.Get() != nullptr)
        smallDust->DrawParticles(queue);
}

void MainBuilding::StartAction()
{
    // Without a possible upgrade the action falls back to the building's ordinary activation.
    if (!CanUpgrade())
    {
        OnActivate();
        return;
    }
    // Two steps: build for the row's time cost, then walk home with no set time (-1).
    const JobStep steps[] = {{StepKind::Build, UpgradeInfo != nullptr ? UpgradeInfo->timeCost : 0.0f},
                             {StepKind::WalkHome, -1.0f}};
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    // All three callbacks are bound to the building's own handle.
    OrderJob(UpgradeInfo, 0, steps, 2, 0, MakeCallback<MainBuilding, &MainBuilding::OnUpgradeArrive>(self),
             MakeCallback<MainBuilding, &MainBuilding::OnUpgradeProgress>(self),
             MakeCallback<MainBuilding, &MainBuilding::OnUpgradeDone>(self));
}

void MainBuilding::ReleaseSound()
{
    if (runChannel.Get() == nullptr)
        return;
    sndStop(runChannel->engineSound);
    runChannel = ChannelRef();
}
} // namespace Game

// Builds a main building through the object pool.
Handle<Game::MainBuilding> CreateMainBuilding(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::MainBuilding>(editorRecord, placement);
}
