/*
 * Builds the roadside trader from its editor and placement records. Init picks the images by
 * variant, adds a table on level 30, and writes the placement's exchange into the shared "simple
 * npc" row through SetDeal. StartAction queues a job in which each unit walks to the trader, talks
 * for three lengths of the talk animation, then walks to the main building. Only the first unit's
 * talk step carries callbacks, so the look switch, the progress shown in WorkTimer and the closing
 * of the deal happen once per job. Draw picks the snowy or plain image from the placement's snow
 * flag and idleLook.
 */
#include "game/units/Trader.h"

#include "core/Random.h"
#include "game/app/Game.h"
#include "game/level/GlobalTask.h"
#include "game/level/Level.h"
#include "game/level/ObjectJob.h"
#include "game/level/Task.h"
#include "game/level/TaskCreators.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"
#include "game/units/Human.h"

#include <algorithm>

namespace Game
{
namespace
{
// Ordered like the cost fields in SetDeal (food, wood, stone, silver, water), so one kind index
// picks both the cost field and its icon.
constexpr const char* kPriceIcons[5] = {
    "data\\images\\GUI\\resource_icons\\food", "data\\images\\GUI\\resource_icons\\wood",
    "data\\images\\GUI\\resource_icons\\stone", "data\\images\\GUI\\resource_icons\\silver",
    "data\\images\\GUI\\resource_icons\\water"};

bool OnLevel30()
{
    Level* level = CurrentLevel();
    return level != nullptr && level->levelNumber == 30;
}

// An empty handle draws nothing; otherwise the frame is brought up to date before an untinted draw
// at the given point.
void Show(const Handle<Animation>& image, RenderQueue& queue, FloatPoint at)
{
    if (image.Get() == nullptr)
        return;
    image->UpdateFrame();
    image->Draw(queue, at, Color{{255, 255, 255, 255}});
}

// Gives an empty rectangle when there is no image, no resource or no frame, so a missing picture
// adds no size to the bounds.
FloatRect Box(const Handle<Animation>& image)
{
    const AnimationResource* r = image.Get() != nullptr ? image->resource.Get() : nullptr;
    return r != nullptr && r->FrameCount() > 0 ? r->box : FloatRect{};
}
} // namespace

Trader::Trader(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void Trader::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    // The shared row: the trader writes its deal into it.
    Info = gGame != nullptr ? gGame->objects.FindRow("simple npc") : nullptr;
    InfoKey = PoolString("trader info");
    idleLook = true;
    // Without an editor record the variant is -1, which matches neither branch and leaves every
    // figure image empty.
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    if (variant == 0)
    {
        // Variant 0 loads no second image and no body, so while a worker talks (idleLook false)
        // Show finds an empty handle and no figure is drawn.
        firstImage = ImageOrBlank("data\\images\\NPCs\\Seller\\seat");
        firstSnowy = ImageOrBlank("data\\images\\NPCs\\Seller\\seat2");
    }
    else if (variant == 1)
    {
        firstImage = ImageOrBlank("data\\images\\NPCs\\Seller\\smoke");
        secondImage = ImageOrBlank("data\\images\\NPCs\\Seller\\seat");
        firstSnowy = ImageOrBlank("data\\images\\NPCs\\Seller\\smoke2");
        secondSnowy = ImageOrBlank("data\\images\\NPCs\\Seller\\seat2");
        body = ImageOrBlank("data\\images\\NPCs\\Seller");
    }
    if (OnLevel30())
        table = ImageOrBlank("data\\images\\NPCs\\Seller\\table");
    // Only the two plain figure images get play mode 3; the snowy images, the body and the table
    // keep their own.
    for (const Handle<Animation>* image : {&firstImage, &secondImage})
        if (image->Get() != nullptr)
            (*image)->playMode = 3;
    // Kept so OnDealDone can rewrite the kinds on level 30; a null placement leaves the row as it
    // was.
    deal = placement;
    if (placement != nullptr)
        SetDeal(placement->resourcesBuyType, placement->resourcesBuy, placement->resourcesSaleType,
                placement->resourcesSale);
}

// Every cost and profit is cleared first, so the row holds at most one cost and one profit.
// Example: SetDeal(2, 5, 4, 3) leaves stoneCost 5 and waterProfit 3, all else 0, and loads the
// stone icon. A price kind out of range leaves the previous priceIcon in place.
void Trader::SetDeal(int32_t priceKind, int32_t price, int32_t yieldKind, int32_t yield)
{
    if (Info == nullptr)
        return;
    ObjectInfo& row = *Info;
    row.woodCost = row.stoneCost = row.silverCost = row.foodCost = row.waterCost = 0;
    row.woodProfit = row.stoneProfit = row.silverProfit = row.foodProfit = row.waterProfit = 0;
    int32_t* costs[5] = {&row.foodCost, &row.woodCost, &row.stoneCost, &row.silverCost, &row.waterCost};
    int32_t* profits[5] = {&row.foodProfit, &row.woodProfit, &row.stoneProfit, &row.silverProfit, &row.waterProfit};
    if (priceKind >= 0 && priceKind <= 4)
    {
        *costs[priceKind] = price;
        priceIcon = ImageOrBlank(kPriceIcons[priceKind]);
    }
    if (yieldKind >= 0 && yieldKind <= 4)
        *profits[yieldKind] = yield;
}

void Trader::StartAction()
{
    // The talk lasts three plays of the main building's first worker's talk; without that worker
    // the job cannot be timed, and the order is refused.
    float talk = 0.0f;
    // When the talk length cannot be read, OnActivate is called and no job is queued.
    if (!UnitAnimationLength(FirstMainBuildingWorker(), "talk", talk, 0))
    {
        OnActivate();
        return;
    }
    Handle<GlobalTask> job = BeginObjectJob(*this, Info);
    const Handle<> self = Handle<>::FromIndex(ownHandle);
    Level* level = CurrentLevel();
    // Without a level the way home is an empty handle.
    const Handle<> home = level != nullptr ? level->mainBuilding : Handle<>();
    // Each unit gets a carry to the trader, the talk step and a carry home. Example: a talk length
    // of 0.8 gives a 2.4 long talk step.
    for (int32_t i = 0; i < job->unitsNeeded; ++i)
    {
        Handle<Task> step = MakeNamedTaskFlagged(Handle<>(), PoolString("talk"), 3.0f * talk, 0);
        step->target = self;
        // Callbacks sit only on the first unit's step, so the trader's look and deal change once
        // per job, however many units it needs.
        if (i == 0)
        {
            step->onStart = MakeCallback<Trader, &Trader::OnWorkerArrived>(self);
            step->onProgress = MakeCallback<Trader, &Trader::OnWorkProgress>(self);
            step->onEnd = MakeCallback<Trader, &Trader::OnDealDone>(self);
        }
        AddUnitSteps(*job.Get(), MakeCarryTask(Handle<>(), self), {step, MakeCarryTaskB(Handle<>(), home)});
    }
    QueueObjectJob(job);
}

void Trader::OnWorkerArrived(Handle<>)
{
    idleLook = false;
}

// Steps of another type are ignored and WorkTimer keeps its value.
void Trader::OnWorkProgress(Handle<> task)
{
    if (auto* step = dynamic_cast<Task*>(task.Get()))
        WorkTimer = StepProgress(*step);
}

void Trader::OnDealDone(Handle<> task)
{
    // WorkTimer -1 marks that no work is in progress, and the look returns to the first image.
    idleLook = true;
    WorkTimer = -1.0f;
    const Handle<> worker = WorkerOfStep(task);
    if (auto* unit = dynamic_cast<Human*>(worker.Get()); unit != nullptr && Info != nullptr)
        unit->ShowResourceGain(*Info, Handle<>::FromIndex(ownHandle), true);
    AddExperience("action_gather_food");
    if (OnLevel30() && deal != nullptr)
    {
        // Any of food, wood, stone or silver is wanted next; water is paid.
        const uint32_t s = RandomStep();
        // Example: s = 0x18003 gives s >> 15 = 3, 0x18003 ^ 3 = 0x18000, and masking with 3 gives
        // 0, food. The amounts stay as they were; SetDeal then rewrites the row and the price icon
        // for the new kinds.
        deal->resourcesBuyType = int32_t((s ^ (s >> 15)) & 3u);
        deal->resourcesSaleType = 4;
        SetDeal(deal->resourcesBuyType, deal->resourcesBuy, deal->resourcesSaleType, deal->resourcesSale);
    }
}

// Only the two plain figure images are advanced here; the snowy, body, table and icon images are
// only brought up to date when drawn.
void Trader::Update(float dt)
{
    MapObject::Update(dt);
    for (const Handle<Animation>* image : {&firstImage, &secondImage})
        if (image->Get() != nullptr)
            (*image)->Advance(dt);
}

// Takes the union of the first image's box and the body's box, placed at the placement position.
// Example: boxes {-20,-60,40,60} and {-30,-50,70,50} give {-30,-60,70,60}, so x becomes the
// placement x minus 30. Without a placement the old bounds stay.
void Trader::UpdateBounds()
{
    if (placementRecord == nullptr)
        return;
    FloatRect box = Box(firstImage);
    if (body.Get() != nullptr)
    {
        const FloatRect b = Box(body);
        const float left = std::min(box.x, b.x);
        const float top = std::min(box.y, b.y);
        box = FloatRect{left, top, std::max(box.x + box.width, b.x + b.width) - left,
                        std::max(box.y + box.height, b.y + b.height) - top};
    }
    x = float(placementRecord->x) + box.x;
    y = float(placementRecord->y) + box.y;
    width = box.width;
    height = box.height;
}

void Trader::Draw(RenderQueue& queue)
{
    // Without a placement the trader's own position anchors the drawing.
    const FloatPoint at = placementRecord != nullptr ? FloatPoint(float(placementRecord->x), float(placementRecord->y))
                                                     : FloatPoint(x, y);
    // The body goes first so the figure is drawn over it.
    Show(body, queue, at);
    const bool snow = placementRecord != nullptr && placementRecord->snow;
    if (snow)
        Show(idleLook ? firstSnowy : secondSnowy, queue, at);
    else
        Show(idleLook ? firstImage : secondImage, queue, at);
    if (OnLevel30())
    {
        // The table and the price icon sit at fixed offsets left of the anchor, with the icon over
        // the table.
        Show(table, queue, FloatPoint{at.x - 50.0f, at.y - 10.0f});
        Show(priceIcon, queue, FloatPoint{at.x - 27.0f, at.y + 2.0f});
    }
}
} // namespace Game

Handle<Game::Trader> CreateTrader(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::Trader>(editorRecord, placement);
}
