/*
 * Shared behaviour of the villagers. Init loads the bag image, the dust and collect particle
 * effects and the sounds. Update runs each frame: it counts down waits, finds the innermost first
 * subtask, and updates its dust and water look before the base class moves the unit. The terrain
 * under the anchor point, read from the level's pass grid, gives the speed factor for the dust and
 * the water kind that turns a walk into a boat trip; a shuttle spline turns it into a ferry ride.
 * An outside unit with no tasks that is neither busy nor returning is recalled after 2 seconds.
 * Gains are either booked at once by ShowResourceGain or carried home and booked by DeliverCargo.
 */
#include "game/units/Human.h"
#include "game/objects/CheckedCast.h"

#include "game/ambience/FootPrint.h"
#include "game/app/Game.h"
#include "game/buildings/BuildingObject.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/Task.h"
#include "game/level/TerrainType.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/FloatText.h"
#include "game/presentation/OrientedAnimation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/presentation/Spline.h"
#include "game/quests/Bonuses.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game
{
namespace
{
bool Contains(const PoolString& text, const char* word)
{
    return std::string(text.CStr()).find(word) != std::string::npos;
}

bool StartsWith(const PoolString& text, const char* word)
{
    // rfind starting at position 0 can match only at the very start.
    return std::string(text.CStr()).rfind(word, 0) == 0;
}

// The metadata name of the spline the unit follows; empty when it follows none.
PoolString SplineName(const ActiveObject& unit)
{
    auto* spline = static_cast<Spline*>(unit.currentSpline.Get());
    if (spline == nullptr || spline->Source() == nullptr)
        return PoolString();
    return spline->Source()->Name;
}

// The cell of the level grid under a pixel point, clamped into the grid; null without a grid.
const PassCell* CellUnder(FloatPoint point)
{
    LevelMap* map = CurrentLevelMap();
    PassGrid* grid = map != nullptr ? map->Grid() : nullptr;
    if (grid == nullptr || grid->CellCount() == 0 || grid->cellWidth <= 0.0f || grid->cellHeight <= 0.0f)
        return nullptr;
    // The pixel is truncated, divided by the cell size and clamped: with 32-pixel cells and 10
    // columns, x 400 gives column 12, clamped to 9.
    const int32_t column = std::clamp(int32_t(float(int32_t(point.x)) / grid->cellWidth), 0, grid->columns - 1);
    const int32_t row = std::clamp(int32_t(float(int32_t(point.y)) / grid->cellHeight), 0, grid->rows - 1);
    return &grid->CellAt(column, row);
}

const TerrainType* TerrainOf(const PassCell* cell)
{
    // A terrain index outside the table gives null, and Update then falls back to factor 1 and
    // kind 0.
    if (cell == nullptr || static_cast<uint32_t>(cell->terrain) >= static_cast<uint32_t>(gTerrainTypeCount))
        return nullptr;
    return &gTerrainTypes[cell->terrain];
}

void PlaceAndStart(ParticlesObject* effect, FloatPoint at)
{
    if (effect == nullptr)
        return;
    effect->offsetX = at.x;
    effect->offsetY = at.y;
    effect->Start(0.0f);
}

void StopNow(ParticlesObject* effect)
{
    if (effect != nullptr)
        effect->Stop(false);
}

// To whole pixels, halves down.
float RoundHalfDown(float v)
{
    // Example: 10.5 gives 10 and 10.6 gives 11.
    return std::ceil(v - 0.5f);
}

// One icon for each gain slot, in the order food, wood, stone, silver, water; silver has no icon
// and gets a silver text instead.
constexpr const char* kResourceIcons[5] = {
    "data\\images\\gui\\resource_icons\\food_big", "data\\images\\gui\\resource_icons\\wood_big",
    "data\\images\\gui\\resource_icons\\stone_big", nullptr, "data\\images\\gui\\resource_icons\\water_big"};
} // namespace

Human::Human()
{
    Init();
}

void Human::Init()
{
    bagImage = GetImage(PoolString("Data\\Images\\morlan\\ferry_bag"));
    // The burst draws itself on the screen, sorted just in front of its source, and leaves when done.
    collectEffect = MakeParticlesObject("data\\particles\\collect_resource.pyro", nullptr, 1);
    runDust = MakeParticlesObject("data\\particles\\worker_run.pyro", nullptr, 0);
    walkDust = MakeParticlesObject("data\\particles\\worker_normal_walk.pyro", nullptr, 0);
    enterSound = SoundRef(GetSound(PoolString("building_ppl_in")).Get());
    leaveSound = SoundRef(GetSound(PoolString("building_ppl_out")).Get());
    collectSound = SoundRef(GetSound(PoolString("worker_collect")).Get());
    collectBuildingSound = SoundRef(GetSound(PoolString("worker_collect_building")).Get());
    busy = false;
    outside = false;
    showBag = false;
    waitTime = 0.0f;
    returning = false;
    idleTimer = -1.0f;
    // ApplySpeed resets this at the start of every Update, before water can slow the unit.
    speed = Bonus::UnitMoveSpeed;
    width = 128.0f;
    height = 128.0f;
}

void Human::Attach(Handle<> screen)
{
    ActiveObject::Attach(screen);
    // The dust effects go on the same screen as the unit and leave it with the unit.
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
    {
        owner->AddObject(runDust);
        owner->AddObject(walkDust);
    }
}

void Human::Detach(Handle<> screen)
{
    ActiveObject::Detach(screen);
    if (auto* owner = dynamic_cast<GameScreen*>(screen.Get()))
    {
        owner->RemoveObject(runDust);
        owner->RemoveObject(walkDust);
    }
}

void Human::ApplySpeed()
{
    speed = Bonus::UnitMoveSpeed;
}

void Human::UpdateDust(Task* step, float factor)
{
    // Dust needs an outside unit above layer -2 that is walking a non-empty route; on a spline it
    // also needs both shuttle words in the spline's name.
    bool wanted = outside && layer > -2 && step != nullptr && step->needsRoute && step->route.Count() > 0;
    if (wanted && currentSpline.Slot() > 0)
    {
        const PoolString name = SplineName(*this);
        wanted = Contains(name, "shuttle_forward") && Contains(name, "shuttle_back");
    }
    if (!wanted)
    {
        StopNow(runDust.Get());
        StopNow(walkDust.Get());
        return;
    }
    // Each start adds an emitter: the dust starts and stops only when the ground or the speed
    // changes, and a running one just follows the feet.
    const float f = factor * speed;
    // Ground speed above 175 takes the run dust, 140 to 175 the walk dust, and below 140 neither:
    // factor 0.9 at speed 175 gives 157.5, so walk dust.
    ParticlesObject* wantedDust = f > 175.0f ? runDust.Get() : f >= 140.0f ? walkDust.Get() : nullptr;
    for (ParticlesObject* dust : {runDust.Get(), walkDust.Get()})
        if (dust != wantedDust && dust->started)
            dust->Stop(true);
    PlaceAndStart(wantedDust, AnchorPoint());
}

void Human::UpdateWater(Task& step, int32_t kind, float dt)
{
    // The step's own animation name is saved in landName before it is switched to ferry or boat,
    // and restored once back on land. Example at move speed 175: the ferry goes 50 and the boat
    // 70.
    const PoolString splineName = SplineName(*this);
    const bool onSpline = currentSpline.Slot() > 0;
    const auto saveName = [&]
    {
        if (landName.Length() == 0)
            landName = step.name.Length() > 0 ? step.name : moveName;
    };
    if (onSpline && (StartsWith(splineName, "shuttle_forward") || StartsWith(splineName, "shuttle_back")))
    {
        saveName();
        // The bag shows on the ferry only when the saved step was carrying.
        if (!showBag && landName == PoolString("carry"))
            showBag = true;
        step.name = PoolString("ferry");
        speed = Bonus::UnitMoveSpeed * 50.0f / 175.0f;
        return;
    }
    if (onSpline)
    {
        auto* spline = static_cast<Spline*>(currentSpline.Get());
        // On any other spline, the water kind comes from the terrain under the spline's first
        // point, and is -1 without points or terrain.
        kind = -1;
        if (spline->Points().Count() > 0)
        {
            const IntPoint first = spline->Points().At(0);
            if (const TerrainType* terrain = TerrainOf(CellUnder({float(first.x), float(first.y)})))
                kind = terrain->kind;
        }
    }
    if (kind == 3)
    {
        saveName();
        if (paddleCountdown > 0.0f)
            paddleCountdown -= dt;
        // The paddle sound plays again each time its countdown, set to the sound's length, runs
        // out.
        if (paddleCountdown <= 0.0f)
        {
            SoundResource* paddle = GetSound(PoolString("boat_paddle")).Get();
            paddleCountdown = paddle->GetLength();
            paddle->PlayAt(x, false);
        }
        StopNow(runDust.Get());
        StopNow(walkDust.Get());
        step.name = PoolString("boat");
        speed = Bonus::UnitMoveSpeed * 70.0f / 175.0f;
        return;
    }
    // Leaving water restores the saved name once and hides the bag.
    if (landName.Length() > 0)
    {
        step.name = landName;
        landName = PoolString();
        showBag = false;
    }
}

void Human::Update(float dt)
{
    ApplySpeed();
    const TerrainType* terrain = TerrainOf(CellUnder(AnchorPoint()));
    const float factor = terrain != nullptr ? terrain->speedFactor : 1.0f;
    const int32_t kind = terrain != nullptr ? terrain->kind : 0;
    // While waiting, nothing moves. The wait is capped at 5, so a wait set to 7 drops to 5 on the
    // first frame.
    if (waitTime != 0.0f)
        waitTime = std::clamp(waitTime - dt, 0.0f, 5.0f);
    else
    {
        Handle<> step;
        if (tasks.Count() > 0)
        {
            step = tasks.At(0);
            // Goes down to the innermost first subtask, which is the step actually being carried
            // out.
            while (static_cast<Task*>(step.Get())->subTasks.Count() > 0)
                step = static_cast<Task*>(step.Get())->subTasks.At(0);
        }
        auto* current = static_cast<Task*>(step.Get());
        UpdateDust(current, factor);
        if (current != nullptr && current->needsRoute)
            UpdateWater(*current, kind, dt);
        ActiveObject::Update(dt);
    }
    if (tasks.Count() == 0 && !busy && !returning && outside)
    {
        // idleTimer -1 means not armed: the first idle frame arms it at 2 s, later frames count it
        // down, and below 0 the unit is recalled.
        if (idleTimer < 0.0f)
            idleTimer = 2.0f;
        else
            idleTimer -= dt;
        if (idleTimer < 0.0f)
            Recall();
    }
}

void Human::Draw(RenderQueue& queue)
{
    if (outside)
    {
        ActiveObject::Draw(queue);
        if (showBag && bagImage)
        {
            ImageResource* bag = bagImage.Get();
            queue.DrawImageBatched(bag, {x, y, float(bag->width), float(bag->height)}, {0.0f, 0.0f, 1.0f, 1.0f},
                                   Color{{255, 255, 255, 255}});
        }
    }
    // The dust particles are drawn only at speeds of 175 or more, even while the unit is inside.
    if (speed >= 175.0f)
    {
        runDust->DrawParticles(queue);
        walkDust->DrawParticles(queue);
    }
}

void Human::AssignGlobalTask(Handle<> task, float delay)
{
    ActiveObject::AssignGlobalTask(task, delay);
    // A new global task cancels any return and disarms the idle timer; a unit that is inside also
    // waits out the delay before it moves.
    busy = true;
    returning = false;
    idleTimer = -1.0f;
    if (!outside)
        waitTime = delay;
}

void Human::QueueTasks(Handle<> task)
{
    ActiveObject::QueueTasks(task);
}

void Human::OnFirstTaskReached(Handle<> task)
{
    // Reaching the first task and arriving both hand over to LeaveHome.
    LeaveHome(task);
}

void Human::OnArrive(Handle<> task)
{
    LeaveHome(task);
}

void Human::OnWorkDone(Handle<> task)
{
    ActiveObject::OnWorkDone(task);
    ReturnHome(task);
}

void Human::OnLastTaskReached(Handle<> task)
{
    // ReturnHome runs before busy is cleared.
    ReturnHome(task);
    busy = false;
}

void Human::Wait(float seconds)
{
    waitTime = seconds;
    busy = true;
}

void Human::OnWaitEvent(Handle<>) {}

void Human::MoveTo(const PoolString&) {}

void Human::OnMoveEventA(Handle<>) {}

void Human::OnMoveEventB(Handle<>) {}

void Human::ReturnHome(Handle<>) {}

void Human::LeaveHome(Handle<>) {}

bool Human::Recall()
{
    // Drops every task. busy stays true only while the unit carries something, and that flag is
    // returned.
    ClearTasks();
    busy = IsCarrying();
    returning = true;
    return busy;
}

bool Human::IsCarrying() const
{
    // Any cargo amount of 1 or more counts, including the demolition gains.
    return cargo.woodProfit >= 1 || cargo.stoneProfit >= 1 || cargo.silverProfit >= 1 || cargo.foodProfit >= 1 ||
           cargo.waterProfit >= 1 || cargo.demolitionWoodProfit >= 1 || cargo.demolitionStoneProfit >= 1 ||
           cargo.demolitionSilverProfit >= 1 || cargo.demolitionWaterProfit >= 1;
}

void Human::ShowGainTexts(const int32_t amounts[5])
{
    const Color green{{0, 255, 0, 255}};
    float offset = 0.0f;
    const FontRef font = gGame != nullptr ? gGame->defaultFont : FontRef();
    // Texts stack downward one font line plus 5 pixels apart: with a 20-pixel line, the wood text
    // sits 25 below the food text. Zero amounts take no line.
    const float lineStep = float((font ? font->lineHeight : 0) + 5);
    for (int32_t k = 0; k < 5; ++k)
    {
        if (amounts[k] == 0)
            continue;
        const PoolWString text = PoolWString::Concat(PoolWString(u"+"), PoolWString::FromInt(amounts[k]));
        Handle<FloatText> label = kResourceIcons[k] != nullptr
                                      ? CreateResourceFloatText(text, PoolString(kResourceIcons[k]), green)
                                      : CreateSilverFloatText(text, green);
        label->ShowAt({RoundHalfDown(x + width / 2.0f), RoundHalfDown(y + offset)});
        offset += lineStep;
    }
}

void Human::BookCargo()
{
    if (Level* level = CurrentLevel())
        level->AddProfit(&cargo);
    // The cargo is cleared after booking, so it is never counted twice.
    cargo = ObjectInfo();
}

void Human::DeliverCargo(Handle<>)
{
    // Delivery ends the busy state even without cargo; only the five main amounts are shown, but
    // the whole cargo is booked.
    busy = false;
    if (!IsCarrying())
        return;
    const int32_t amounts[5] = {cargo.foodProfit, cargo.woodProfit, cargo.stoneProfit, cargo.silverProfit,
                                cargo.waterProfit};
    ShowGainTexts(amounts);
    BookCargo();
}

void Human::ShowResourceGain(const ObjectInfo& profit, Handle<> source, bool show)
{
    // Each amount is scaled by the resource multiplier and truncated: 3 food at 1.5 gives 4.
    const float m = Bonus::ResourcesX2Multiplier;
    const int32_t food = int32_t(float(profit.foodProfit) * m);
    const int32_t water = int32_t(float(profit.waterProfit) * m);
    const int32_t wood = int32_t(float(profit.woodProfit) * m);
    const int32_t stone = int32_t(float(profit.stoneProfit) * m);
    const int32_t silver = int32_t(float(profit.silverProfit) * m);
    const int32_t amounts[5] = {food, wood, stone, silver, water};
    if (show)
        ShowGainTexts(amounts);
    cargo.foodProfit = food;
    cargo.woodProfit = wood;
    cargo.stoneProfit = stone;
    cargo.silverProfit = silver;
    cargo.waterProfit = water;
    auto* from = dynamic_cast<GameObject*>(source.Get());
    if (from == nullptr)
        return;
    // The burst and a collect sound play only for a non-zero gain from a known object, with the
    // building sound when the source is a building.
    if (food != 0 || wood != 0 || stone != 0 || silver != 0 || water != 0)
    {
        collectEffect->Stop(false);
        const FloatPoint anchor = from->GetHotSpot();
        collectEffect->offsetX = from->x + anchor.x;
        collectEffect->offsetY = from->y + anchor.y;
        // The burst is drawn just in front of the source only when both have editor records.
        if (from->editorRecord != nullptr && collectEffect->editorRecord != nullptr)
            collectEffect->SetDrawOrderRelative(Handle<GameObject>::FromIndex(from->ownHandle), 1.0f);
        collectEffect->Start(0.0f);
        const bool building = CastToBuildingObject(source.Slot(), source.Get()).Slot() > 0;
        SoundResource* sound = building ? collectBuildingSound.Get() : collectSound.Get();
        if (sound != nullptr)
            sound->PlayAt(x, false);
    }
    // Paid on the spot: nothing is carried home.
    BookCargo();
}

void Human::LeaveFootprints(Task& step, std::initializer_list<std::pair<int32_t, int32_t>> frames)
{
    auto* anim = static_cast<OrientedAnimation*>(activeAnim.Get());
    if (anim == nullptr || !step.needsRoute || step.route.Count() == 0)
        return;
    const TerrainType* terrain = TerrainOf(CellUnder(AnchorPoint()));
    if (terrain == nullptr || terrain->kind != 2)
        return;
    for (const auto& [frame, sign] : frames)
        if (anim->HasReachedFrame(frame))
        {
            // The print puts itself on the level screen.
            const FloatPoint position{x, y};
            const FloatPoint anchor = GetHotSpot();
            CreateFootPrint(sign * (facing + 1), &position, &anchor);
        }
}

// Static trampolines for task callbacks: each one casts target to Human, forwards the task and
// returns 0.
int32_t Human::CallWaitEvent(__BaseClass__* target, Handle<> task)
{
    static_cast<Human*>(target)->OnWaitEvent(task);
    return 0;
}

int32_t Human::CallMoveEventA(__BaseClass__* target, Handle<> task)
{
    static_cast<Human*>(target)->OnMoveEventA(task);
    return 0;
}

int32_t Human::CallMoveEventB(__BaseClass__* target, Handle<> task)
{
    static_cast<Human*>(target)->OnMoveEventB(task);
    return 0;
}

int32_t Human::CallDeliverCargo(__BaseClass__* target, Handle<> task)
{
    static_cast<Human*>(target)->DeliverCargo(task);
    return 0;
}
} // namespace Game

Handle<Game::Human> CastToHuman(int32_t slot, __BaseClass__* object)
{
    return CheckedCast<Game::Human>(slot, object);
}
