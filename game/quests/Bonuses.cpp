/*
 * Runs the timed bonuses of the bonus bar. Bonus owns a LoadButton and four particle effects. The
 * button's callbacks call Start, ShowEffectAt and the hover flags through static trampolines.
 * SetAvailable arms the button and shows the ready effects, and Start drains it. Update counts
 * activeTime while the level's time runs and calls the virtual Stop once duration is reached. Four
 * subclasses hold a Bonus global at a value from the settings while they run. ExtraWorkerBonus
 * adds a worker at the main building and, after stopping, removes an idle one. FreezeTimeBonus
 * clears the level's loaded flag, pauses the ambience and ices the time band.
 */
#include "game/quests/Bonuses.h"

#include "game/ambience/AmbientSoundManager.h"
#include "game/app/Game.h"
#include "game/buildings/MainBuilding.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/LoadButton.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/BonusBar.h"
#include "game/hud/GUI.h"
#include "game/hud/GoalsPanel.h"
#include "game/hud/TimeBand.h"
#include "game/level/GlobalTask.h"
#include "game/level/GlobalTaskManager.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"
#include "game/level/ObjectSelection.h"
#include "game/metadata/Metadata.h"
#include "game/metadata/views/SettingsViews.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/SoundResource.h"
#include "game/presentation/TextInfo.h"
#include "game/units/Human.h"
#include "game/units/Worker.h"

#include <algorithm>
#include <vector>

namespace Game
{
namespace
{
constexpr int32_t kBonusLayer = 104;
constexpr int32_t kOwnEffectLayer = 105;
constexpr int32_t kInfoLayer = 517;
// The available glow is always drawn at this half alpha first.
constexpr Color kHalfWhite{{255, 255, 255, 127}};
// The ice goes this long before the freeze ends: the time band's melt takes as long.
constexpr float kMeltTime = 1.5f;

GameScreen* CurrentScreen()
{
    return gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
}

GUI* LevelPanel()
{
    Level* level = CurrentLevel();
    return level != nullptr ? dynamic_cast<GUI*>(level->panel.Get()) : nullptr;
}

MainBuilding* LevelMainBuilding()
{
    Level* level = CurrentLevel();
    return level != nullptr ? dynamic_cast<MainBuilding*>(level->mainBuilding.Get()) : nullptr;
}

// Returns the centre of the object's bounds, or the origin when the handle holds no GameObject.
FloatPoint CentreOf(const Handle<>& object)
{
    const auto* shown = dynamic_cast<const GameObject*>(object.Get());
    if (shown == nullptr)
        return FloatPoint(0.0f, 0.0f);
    return FloatPoint(shown->x + shown->width * 0.5f, shown->y + shown->height * 0.5f);
}

// Moves the effect to the point and starts it afresh.
void Restart(const Handle<ParticlesObject>& effect, FloatPoint at)
{
    ParticlesObject* particles = effect.Get();
    if (particles == nullptr)
        return;
    particles->offsetX = at.x;
    particles->offsetY = at.y;
    // Stopping before starting makes a running effect restart from the beginning at the new point.
    particles->Stop(false);
    particles->Start(0.0f);
}

void StopNow(const Handle<ParticlesObject>& effect)
{
    if (ParticlesObject* particles = effect.Get())
        particles->Stop(false);
}

// The ice of the band that counts the level's time: the bonus level's own panel there.
TimeBand* IcedBand()
{
    GUI* gui = LevelPanel();
    auto* goals = gui != nullptr ? dynamic_cast<GoalsPanel*>(gui->goalsPanel.Get()) : nullptr;
    if (goals == nullptr)
        return nullptr;
    // The band comes from the bonus time panel on a bonus level and from the normal time panel
    // otherwise.
    return dynamic_cast<TimeBand*>((IsBonusLevel() ? goals->timePanelBonus : goals->timePanel).Get());
}

AmbientSoundManager* Ambience()
{
    return gGame != nullptr ? dynamic_cast<AmbientSoundManager*>(gGame->ambientSoundManager.Get()) : nullptr;
}

// The multiplier bonuses: each holds one global at its start value while it runs.
struct MultiplierRow
{
    // A pointer to the Bonus global that this kind overrides.
    float* global;
    // The start value is the settings' value times this.
    float scale;
    const char* startSound;
    // The value the global is restored to when the bonus stops.
    float fallback;
};

// The kind must be 1 to 4. For example, a speed settings value of 1.5 sets UnitMoveSpeed to 1.5 ×
// 175 = 262.5, and stopping restores 175.
const MultiplierRow& RowOf(int32_t kind)
{
    static const MultiplierRow rows[4] = {
        {&Bonus::UnitMoveSpeed, 175.0f, "bonus_speed_up", 175.0f},
        {&Bonus::WorkSpeedMultiplier, 1.0f, "bonus_build_up", 1.0f},
        {&Bonus::ResourcesGenerationSpeedMultiplier, 1.0f, "bonus_making", 1.0f},
        {&Bonus::ResourcesX2Multiplier, 1.0f, "bonus_res2x", 1.0f},
    };
    return rows[kind - 1];
}

// The kinds' records, icons and info keys, by kind 1 to 6.
struct KindRow
{
    // A member pointer selecting this kind's settings record inside the metadata's
    // BonusesSettings.
    MetadataNative::BonusSettings MetadataNative::BonusesSettings::*record;
    const char* icon;
    const char* infoKey;
};

// The kind must be 1 to 6, and it is indexed as kind − 1.
const KindRow& KindOf(int32_t kind)
{
    using Native = MetadataNative::BonusesSettings;
    static const KindRow rows[6] = {
        {&Native::MoveSpeed, "speed", "speed bonus info"},
        {&Native::WorkSpeed, "work", "work speed bonus info"},
        {&Native::ResourcesGenerationSpeed, "house", "resources generation speed bonus info"},
        {&Native::ResourcesX2, "x2", "resources x2 bonus info"},
        {&Native::ExtraWorker, "morlan", "extra worker bonus info"},
        {&Native::FreezeTime, "time", "freeze time bonus info"},
    };
    return rows[kind - 1];
}

// A kind's constructor body: its settings record, the button on its icon and its info key.
void SetUpKind(Bonus& bonus, int32_t kind)
{
    const KindRow& row = KindOf(kind);
    // The settings must be in place before Setup runs, because Setup reads Value, Cooldown and
    // Duration from them.
    bonus.settings =
        CreateMetadataBonusSettings(&(MetadataNative::gMetadata.Objects.BonusesSettings.*row.record));
    bonus.Setup(row.icon);
    bonus.infoKey = PoolString(row.infoKey);
}

void StartMultiplier(int32_t kind, float value)
{
    const MultiplierRow& row = RowOf(kind);
    *row.global = value * row.scale;
}

void StopMultiplier(int32_t kind)
{
    const MultiplierRow& row = RowOf(kind);
    *row.global = row.fallback;
}
} // namespace

Bonus::Bonus()
{
    Init();
}

Bonus::~Bonus() = default;

void Bonus::Init()
{
    GameObjectEditor* none = GetGameObjectEditor(PoolString());
    // readyParticles and endEffect are created with a final argument of 1 and placed on their own
    // layer. They are not added to the screen in Attach and are not drawn in Bonus::Draw.
    readyParticles = MakeParticlesObject("data\\particles\\bonus_ready.pyro", none, 1);
    readyParticles->layer = kOwnEffectLayer;
    availableGlow = CreateParticlesObjectFor("data\\particles\\bonus_available.pyro", none);
    startEffect = CreateParticlesObjectFor("data\\particles\\bonus_start.pyro", none);
    endEffect = MakeParticlesObject("data\\particles\\bonus_end.pyro", none, 1);
    endEffect->layer = kOwnEffectLayer;
    // activeFade rises towards 1 while the bonus runs and falls back to 0 afterwards. Draw uses it
    // as the glow's extra alpha.
    activeFade = 0.0f;
}

void Bonus::Setup(const char* iconName)
{
    // Init runs again here, so every call to Setup makes a fresh set of effects.
    Init();
    const MetadataNative::BonusSettings* record = settings.Get() != nullptr ? settings->native : nullptr;
    // Without a settings record, the value, cooldown and duration are all 0. With a duration of 0,
    // Update stops the bonus on its first update after a start.
    value = record != nullptr ? record->Value : 0.0f;
    cooldown = record != nullptr ? record->Cooldown : 0.0f;
    duration = record != nullptr ? record->Duration : 0.0f;
    activeTime = 0.0f;
    // The button is built with the cooldown and duration taken from the settings.
    button = CreateLoadButton("data\\images\\gui\\load_button", iconName, cooldown, duration);
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    // A click starts the bonus, and a full charge shows the ready effects at the button. Entering
    // or leaving the button drives hovered just as the bonus's own mouse events do.
    button->onClick = Callback{self, &Bonus::CallStart};
    button->onFull = Callback{self, &Bonus::CallShowEffectAt};
    button->onEnter = Callback{self, &Bonus::OnButtonEnter};
    button->onLeave = Callback{self, &Bonus::OnButtonLeave};
    button->layer = kBonusLayer;
    layer = kBonusLayer;
    // A new bonus is idle, neither available nor running, until SetAvailable(true) arms it.
    button->enabled = false;
    active = false;
    available = false;
    hittable = true;
    glowOnHover = true;
    hovered = false;
    // The bonus's bounds copy the button's bounds.
    UpdateBounds();
}

void Bonus::Attach(Handle<> screen)
{
    GameObject::Attach(screen);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    if (button.Get() != nullptr)
        target->AddObject(button);
    target->AddObject(availableGlow);
    target->AddObject(startEffect);
}

void Bonus::Detach(Handle<> screen)
{
    GameObject::Detach(screen);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    for (const Handle<>& owned : {Handle<>(button), Handle<>(availableGlow), Handle<>(startEffect)})
    {
        if (owned.Get() == nullptr)
            continue;
        // Objects that are not on the screen are skipped, so a Detach without a matching Attach
        // removes nothing.
        const int32_t index = target->objects.IndexOf(owned);
        if (index >= 0)
            target->RemoveObjectAt(index);
    }
}

void Bonus::OnMouseEnter()
{
    hovered = true;
}

void Bonus::OnMouseLeave()
{
    hovered = false;
}

void Bonus::UpdateBounds()
{
    if (const LoadButton* shown = button.Get())
    {
        x = shown->x;
        y = shown->y;
        width = shown->width;
        height = shown->height;
    }
}

bool Bonus::LevelQuiet()
{
    const Level* level = CurrentLevel();
    return level != nullptr && level->quiet;
}

void Bonus::PlayUnlessQuiet(const char* name)
{
    if (LevelQuiet())
        return;
    if (ResourceTableRef<SoundResource> sound = GetSound(PoolString(name)))
        sound->Play(false);
}

void Bonus::SetAvailable(bool on)
{
    // This call is ignored while the bonus runs or when nothing changes, so repeated calls do not
    // replay the sound or the effects.
    if (active || on == available)
        return;
    activeTime = 0.0f;
    LoadButton* shown = button.Get();
    if (on)
    {
        if (shown != nullptr)
        {
            shown->enabled = true;
            // A full charge makes the button show as ready to click.
            shown->charge = 1.0f;
            ShowEffectAt(button);
        }
        PlayUnlessQuiet("bonus_bar_active");
    }
    else
    {
        if (shown != nullptr)
        {
            shown->enabled = false;
            shown->charge = 0.0f;
        }
        StopNow(startEffect);
        StopNow(availableGlow);
    }
    available = on;
}

void Bonus::Start(Handle<> object)
{
    active = true;
    available = false;
    if (LoadButton* shown = button.Get())
    {
        shown->enabled = false;
        // The button switches from charging to draining while the bonus runs.
        shown->draining = true;
    }
    activeTime = 0.0f;
    Restart(startEffect, CentreOf(object));
    StopNow(availableGlow);
    // startedCallback is called with the bonus's own handle, and only when it is set.
    if (startedCallback.IsSet())
        startedCallback.Invoke(Handle<>::FromIndex(ownHandle));
}

void Bonus::ShowEffectAt(Handle<> object)
{
    const FloatPoint centre = CentreOf(object);
    Restart(readyParticles, centre);
    Restart(availableGlow, centre);
}

void Bonus::EndRun(bool withSound)
{
    active = false;
    if (LoadButton* shown = button.Get())
    {
        shown->enabled = false;
        shown->draining = false;
        shown->hovered = false;
        shown->pressed = 0;
        shown->overBlend = 0.0f;
        shown->pressedBlend = 0.0f;
        shown->charge = 0.0f;
        shown->jumpTarget = -1.0f;
        shown->jumpRate = 0.0f;
    }
    activeTime = 0.0f;
    StopNow(availableGlow);
    // The end effect plays at the button's centre.
    Restart(endEffect, CentreOf(button));
    if (withSound)
        PlayUnlessQuiet("bonus_stop");
}

void Bonus::Stop()
{
    EndRun(true);
}

void Bonus::Update(float dt)
{
    // The fade moves 1 per second in either direction and is clamped to 0–1, so it takes one
    // second to reach full.
    activeFade = std::clamp(activeFade + (active ? dt : -dt), 0.0f, 1.0f);
    const Level* level = CurrentLevel();
    // Active time does not advance while the level's time is stopped. With no level it always
    // advances. For example, a duration of 10 stops the bonus after 10 seconds of running time.
    if (active && (level == nullptr || !level->timeStopped))
    {
        activeTime += dt;
        if (activeTime >= duration)
            Stop();
    }
    if (hovered)
    {
        // The info pop-up is created the first time the bonus is hovered. After that it is only
        // shown or hidden.
        if (infoPopUp.Get() == nullptr)
            OpenInfoPopUp();
        if (infoPopUp.Get() != nullptr)
            infoPopUp->shown = true;
    }
    else if (infoPopUp.Get() != nullptr)
        infoPopUp->shown = false;
    // A quiet level withdraws availability and resets the bonus bar's time to 0.
    if (LevelQuiet() && available)
    {
        SetAvailable(false);
        if (GUI* gui = LevelPanel())
            if (auto* bar = dynamic_cast<BonusBar*>(gui->bonusBar.Get()))
                bar->time = 0.0f;
    }
    // A hidden pop-up is destroyed only once its fade has reached 0, so it can finish fading out
    // first.
    if (infoPopUp.Get() != nullptr && !infoPopUp->shown && infoPopUp->fade == 0.0f)
        CloseInfoPopUp();
}

void Bonus::OpenInfoPopUp()
{
    if (button.Get() == nullptr)
        return;
    Handle<PopUpWindow> window = CreatePopUpWindow();
    window->layer = kInfoLayer;
    window->rows.Append(PopUpRow());
    const PoolWString text = gGame != nullptr ? gGame->strings.GetText(infoKey) : PoolWString();
    // The pop-up has one row holding the kind's info text in black, and it is laid out against the
    // button.
    window->rows.ItemAt(0).Append(
        CreateTextInfoWithFont(text, DefaultFont(), FloatPoint(0.0f, 0.0f), kBlack));
    window->Layout(0.0f, 0.0f, button);
    infoPopUp = window;
    if (GameScreen* screen = CurrentScreen())
        screen->AddObject(window);
}

void Bonus::CloseInfoPopUp()
{
    if (GameScreen* screen = CurrentScreen())
    {
        const int32_t index = screen->objects.IndexOf(infoPopUp);
        if (index >= 0)
            screen->RemoveObjectAt(index);
    }
    infoPopUp = Handle<PopUpWindow>();
}

void Bonus::Draw(RenderQueue& queue)
{
    // Nothing is drawn while the queue has a selected preset.
    if (queue.SelectedPreset() != nullptr)
        return;
    if (ParticlesObject* effect = startEffect.Get())
        effect->DrawParticles(queue);
    ParticlesObject* glow = availableGlow.Get();
    if (glow == nullptr)
        return;
    const Color saved = queue.tint;
    queue.tint = kHalfWhite;
    glow->DrawParticles(queue);
    queue.tint = saved;
    // While the bonus runs or fades out, the glow is drawn a second time at activeFade alpha. For
    // example, a fade of 0.5 gives alpha 127.
    if (activeFade != 0.0f)
    {
        queue.tint = Color{{255, 255, 255, uint8_t(int32_t(activeFade * 255.0f))}};
        glow->DrawParticles(queue);
        queue.tint = saved;
    }
}

// The button calls this static trampoline with the bonus as target. The return value is always 0.
int32_t Bonus::CallStart(__BaseClass__* target, Handle<> object)
{
    static_cast<Bonus*>(target)->Start(object);
    return 0;
}

int32_t Bonus::CallShowEffectAt(__BaseClass__* target, Handle<> object)
{
    static_cast<Bonus*>(target)->ShowEffectAt(object);
    return 0;
}

int32_t Bonus::OnButtonEnter(__BaseClass__* target, Handle<>)
{
    static_cast<Bonus*>(target)->hovered = true;
    return 0;
}

int32_t Bonus::OnButtonLeave(__BaseClass__* target, Handle<>)
{
    static_cast<Bonus*>(target)->hovered = false;
    return 0;
}

SpeedBonus::SpeedBonus()
{
    Init();
}

void SpeedBonus::Init()
{
    SetUpKind(*this, 1);
}

void SpeedBonus::Start(Handle<> object)
{
    Bonus::Start(object);
    // The multiplier is set after the shared start, so Start's effects and the callback run first.
    StartMultiplier(1, value);
    PlayUnlessQuiet(RowOf(1).startSound);
}

void SpeedBonus::Stop()
{
    Bonus::Stop();
    // The global goes back to its fallback after the shared stop has played its sound.
    StopMultiplier(1);
}

WorkSpeedBonus::WorkSpeedBonus()
{
    Init();
}

void WorkSpeedBonus::Init()
{
    SetUpKind(*this, 2);
}

void WorkSpeedBonus::Start(Handle<> object)
{
    Bonus::Start(object);
    StartMultiplier(2, value);
    PlayUnlessQuiet(RowOf(2).startSound);
}

void WorkSpeedBonus::Stop()
{
    Bonus::Stop();
    StopMultiplier(2);
}

ResourcesGenerationSpeedBonus::ResourcesGenerationSpeedBonus()
{
    Init();
}

void ResourcesGenerationSpeedBonus::Init()
{
    SetUpKind(*this, 3);
}

void ResourcesGenerationSpeedBonus::Start(Handle<> object)
{
    Bonus::Start(object);
    StartMultiplier(3, value);
    PlayUnlessQuiet(RowOf(3).startSound);
}

void ResourcesGenerationSpeedBonus::Stop()
{
    Bonus::Stop();
    StopMultiplier(3);
}

ResourcesX2Bonus::ResourcesX2Bonus()
{
    Init();
}

void ResourcesX2Bonus::Init()
{
    SetUpKind(*this, 4);
}

void ResourcesX2Bonus::Start(Handle<> object)
{
    Bonus::Start(object);
    StartMultiplier(4, value);
    PlayUnlessQuiet(RowOf(4).startSound);
}

void ResourcesX2Bonus::Stop()
{
    Bonus::Stop();
    StopMultiplier(4);
}

ExtraWorkerBonus::ExtraWorkerBonus()
{
    Init();
}

void ExtraWorkerBonus::Init()
{
    SetUpKind(*this, 5);
    // No removal is pending until the bonus stops.
    removalPending = false;
}

void ExtraWorkerBonus::Start(Handle<> object)
{
    Bonus::Start(object);
    // The new worker appears at the main building's entrance, offset by its hot spot, and joins
    // that building's workers. Without a main building it is only added to the screen.
    Handle<Worker> worker = CreateWorker();
    if (GameScreen* screen = CurrentScreen())
        screen->AddObject(worker);
    if (MainBuilding* home = LevelMainBuilding())
    {
        const FloatPoint entrance = home->GetEntrancePoint();
        const FloatPoint size = worker->GetHotSpot();
        worker->x = float(int32_t(entrance.x)) - size.x;
        worker->y = float(int32_t(entrance.y)) - size.y;
        home->workers.Append(worker);
    }
    removalPending = false;
    PlayUnlessQuiet("bonus_new_worker");
}

void ExtraWorkerBonus::Stop()
{
    Bonus::Stop();
    // The worker is not removed here. Update removes one once an idle worker is found.
    removalPending = true;
}

void ExtraWorkerBonus::Update(float dt)
{
    Bonus::Update(dt);
    if (!removalPending)
        return;
    // The button stays disabled until the removal is done.
    if (LoadButton* shown = button.Get())
        shown->enabled = false;
    MainBuilding* home = LevelMainBuilding();
    if (home == nullptr)
        return;
    int32_t idle = -1;
    // The first worker that is a Human and not busy is the one that leaves.
    for (int32_t i = 0; i < home->workers.Count() && idle < 0; ++i)
        if (const auto* worker = dynamic_cast<const Human*>(home->workers.At(i).Get());
            worker != nullptr && !worker->busy)
            idle = i;
    // Every worker busy: try again on the next update.
    if (idle < 0)
        return;
    const Handle<> leaving = home->workers.At(idle);
    // n is the worker count before the removal. A queued or running job is cancelled when its
    // units needed plus units assigned exceed n − 1. For example, with 3 workers, a job needing 2
    // with 1 assigned gives 3 > 2, so it is cancelled.
    const int32_t n = home->workers.Count();
    std::vector<Handle<>> cancelled;
    Level* level = CurrentLevel();
    if (auto* queue = level != nullptr ? dynamic_cast<GlobalTaskManager*>(level->workerQueue.Get()) : nullptr)
        for (const PoolArray<Handle<>>* list : {&queue->inProgress, &queue->jobs})
            for (int32_t i = 0; i < list->Count(); ++i)
                if (const auto* job = dynamic_cast<const GlobalTask*>(list->At(i).Get());
                    job != nullptr && job->unitsNeeded + job->unitsAssigned > n - 1)
                    cancelled.push_back(job->target);
    for (const Handle<>& target : cancelled)
        if (auto* object = dynamic_cast<MapObject*>(target.Get()))
        {
            // A job whose work had begun took its object's press away; cancelled, the object takes
            // presses again, as after a refunded order, or its goal could never be met.
            const bool begun = object->WorkTimer > 0.0f;
            // Each cancelled job's target object is finished through FinishAction.
            object->FinishAction();
            if (begun && object->WorkTimer < 0.0f)
            {
                object->hittable = object->glowOnHover = object->NormalSelectable = true;
                if (ObjectSelection* ring = object->Selection.Get())
                    ring->enabled = true;
            }
        }
    // Wherever the worker found stands in the list now.
    const int32_t at = home->workers.IndexOf(leaving);
    // The worker's index is looked up again here because FinishAction may have changed the list.
    // If the worker is no longer found, nothing is removed.
    if (at >= 0)
        home->workers.RemoveAt(at);
    removalPending = false;
    // When the removal is done, the button is enabled again only if the bonus is available.
    if (LoadButton* shown = button.Get())
        shown->enabled = available;
}

FreezeTimeBonus::FreezeTimeBonus()
{
    Init();
}

void FreezeTimeBonus::Init()
{
    SetUpKind(*this, 6);
}

void FreezeTimeBonus::Start(Handle<> object)
{
    Bonus::Start(object);
    if (Level* level = CurrentLevel())
        level->loaded = false;
    if (TimeBand* band = IcedBand())
        band->iceActive = true;
    if (AmbientSoundManager* ambience = Ambience())
        ambience->freezePaused = true;
}

void FreezeTimeBonus::Update(float dt)
{
    Bonus::Update(dt);
    const LoadButton* shown = button.Get();
    // charge × drainTime gives the seconds of freeze left. For example, a drain time of 20 at a
    // charge of 0.07 leaves 1.4 seconds, so the ice starts melting in time to finish with the
    // freeze.
    if (active && shown != nullptr && shown->charge * shown->drainTime <= kMeltTime)
        if (TimeBand* band = IcedBand())
            band->iceActive = false;
}

void FreezeTimeBonus::Stop()
{
    // The shared end runs without the stop sound. This override does not call Bonus::Stop.
    EndRun(false);
    if (Level* level = CurrentLevel())
        level->loaded = true;
    if (AmbientSoundManager* ambience = Ambience())
        ambience->freezePaused = false;
}
} // namespace Game

// Each factory creates its bonus kind through CreateObject.
Handle<Game::ExtraWorkerBonus> CreateExtraWorkerBonus()
{
    return CreateObject<Game::ExtraWorkerBonus>();
}

Handle<Game::FreezeTimeBonus> CreateFreezeTimeBonus()
{
    return CreateObject<Game::FreezeTimeBonus>();
}

Handle<Game::ResourcesGenerationSpeedBonus> CreateResourcesGenerationSpeedBonus()
{
    return CreateObject<Game::ResourcesGenerationSpeedBonus>();
}

Handle<Game::ResourcesX2Bonus> CreateResourcesX2Bonus()
{
    return CreateObject<Game::ResourcesX2Bonus>();
}

Handle<Game::SpeedBonus> CreateSpeedBonus()
{
    return CreateObject<Game::SpeedBonus>();
}

Handle<Game::WorkSpeedBonus> CreateWorkSpeedBonus()
{
    return CreateObject<Game::WorkSpeedBonus>();
}
