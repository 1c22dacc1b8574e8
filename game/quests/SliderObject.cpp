/*
 * A wall stone that workers push once the find-stone goal (114) is complete; each push counts one
 * step of the insert-stone goal (115). The stone owns a magic-stone key effect and a bonus chest.
 * It adds them to the screen it attaches to, removes them on detach, and keeps both centred on
 * itself in each Update. A static count caps open orders at three: StartAction raises it and
 * FinishAction lowers it. After the work step, the stone slides up, shaking in Draw, then
 * refreshes the level map and makes its chest clickable.
 */
#include "game/quests/SliderObject.h"

#include "core/PoolString.h"
#include "core/Random.h"
#include "game/ambience/AdditionObves.h"
#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/Level.h"
#include "game/level/LevelMap.h"
#include "game/level/ObjectJob.h"
#include "game/level/ObjectSelection.h"
#include "game/level/Task.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/RenderQueue.h"
#include "game/quests/QuestItem.h"
#include "game/quests/TreasureBonusChest.h"
#include "game/quests/WorkCycle.h"
#include "game/types/Editor.h"
#include "game/units/ActiveObject.h"

#include <string>

namespace Game
{
// Shared by every stone; each Init resets it to 0, so building any stone discards the running
// count.
int32_t SliderObject::orderedStones = 0;

namespace
{
// The found stone (goal "find stone") lets the wall be pushed.
constexpr int32_t kFindStoneGoal = 114;
// Each pushed stone counts one "insert stone".
constexpr int32_t kInsertStoneGoal = 115;

void SetClickable(GameObject& object, bool on)
{
    // A non-map object such as the chest gets hittable and glow but has no NormalSelectable to
    // set.
    object.hittable = object.glowOnHover = on;
    if (auto* mapObject = dynamic_cast<MapObject*>(&object))
        mapObject->NormalSelectable = on;
}

void Remove(GameScreen& screen, const Handle<>& object)
{
    if (object.Get() == nullptr)
        return;
    const int32_t index = screen.objects.IndexOf(object);
    if (index >= 0)
        screen.RemoveObjectAt(index);
}

// One step of the shared generator as a value in 0..1.
float NextUniform()
{
    // The top 16 bits divided by 65535 give 0..1 inclusive; for example, a step of 0x80000000
    // gives 32768 / 65535, about 0.5.
    return float(RandomStep() >> 16) / 65535.0f;
}
} // namespace

SliderObject::SliderObject(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void SliderObject::Init(ObjectEditor* editor, GameObjectEditor* placement)
{
    editorRecord = editor;
    placementRecord = placement;
    // The placement record is pointed back at its editor record.
    if (placement != nullptr)
        placement->prototype = editor;
    offsetX = offsetY = 0.0f;
    slideDistance = 0.0f;
    sliding = false;
    blocking = true;
    footprintState = 0;
    variant = editor != nullptr ? editor->variant : 0;
    // Variants outside 0..4 fall back to 0, so the picture, key and chest names always end in a
    // digit 0..4.
    if (variant < 0 || variant > 4)
        variant = 0;
    orderedStones = 0;

    // The same digit picks the stone picture, the key's placement and the chest record; for
    // example, variant 2 gives SliderRockStone_2 and BonusChest2.
    const std::string v = std::to_string(variant);
    image = ImageOrBlank(("data\\images\\levels\\level_42\\SliderRockStone_" + v).c_str());
    key = CreateAdditionObves("data\\images\\levels\\level_42\\masgic_stone", "level_42\\stone0_keys",
                              GetGameObjectEditor(PoolString(("level_42//stone0_key" + v).c_str())));
    GameObjectEditor* chestRecord = GetGameObjectEditor(PoolString(("Objects\\Chests\\BonusChest" + v).c_str()));
    // The chest is built from the record's prototype when the record exists, and from null
    // otherwise.
    chest = CreateTreasureBonusChest(chestRecord != nullptr ? chestRecord->prototype : nullptr, chestRecord);

    goalLink = LevelGoalItem(kInsertStoneGoal);

    // Bounds are set first so that the chest is placed at the stone's truncated centre.
    UpdateBounds();
    chest->Place(CentreX(), CentreY());

    Info = gGame != nullptr ? gGame->objects.FindRow("open_great_wall") : nullptr;
    InfoKey = PoolString("great wall info");
    // The stone starts unclickable; Update turns it on once the find-stone goal is complete.
    SetClickable(*this, false);
}

int32_t SliderObject::CentreX() const
{
    return int32_t(x + width / 2.0f);
}

int32_t SliderObject::CentreY() const
{
    return int32_t(y + height / 2.0f);
}

void SliderObject::Attach(Handle<> screen)
{
    MapObject::Attach(screen);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    if (key.Get() != nullptr)
        target->AddObject(Handle<GameObject>(key));
    if (chest.Get() != nullptr)
        target->AddObject(Handle<GameObject>(chest));
}

void SliderObject::Detach(Handle<> screen)
{
    MapObject::Detach(screen);
    auto* target = dynamic_cast<GameScreen*>(screen.Get());
    if (target == nullptr)
        return;
    Remove(*target, key);
    Remove(*target, chest);
}

void SliderObject::Update(float dt)
{
    MapObject::Update(dt);
    auto* found = dynamic_cast<GoalItem*>(LevelGoalItem(kFindStoneGoal).Get());
    // A stone with footprintState 1 has finished sliding; neither such a stone nor one sliding now
    // is offered.
    const bool eligible = found != nullptr && found->IsComplete() && footprintState != 1 && !sliding;
    // For example, with orderedStones at 3, an eligible stone with WorkTimer 0.4 keeps its flags,
    // while one with WorkTimer -1 is switched off.
    if (eligible && orderedStones < kMaxOrderedStones)
        SetClickable(*this, true);
    // A stone whose order runs keeps its flags; the idle ones wait for a cancel.
    else if (!eligible || WorkTimer == -1.0f)
        SetClickable(*this, false);

    // The own handle anchors draw order: the key at +100, the selection at +50 and the chest at -1
    // relative to the stone.
    const Handle<GameObject> self = Handle<GameObject>::FromIndex(ownHandle);
    if (key.Get() != nullptr)
    {
        key->SetDrawOrderRelative(self, 100.0f);
        key->offsetX = CentreX();
        key->offsetY = CentreY();
    }
    if (chest.Get() != nullptr)
    {
        chest->SetDrawOrderRelative(self, -1.0f);
        chest->offsetX = CentreX();
        chest->offsetY = CentreY();
    }
    if (Selection.Get() != nullptr)
        Selection->SetDrawOrderRelative(self, 50.0f);

    if (!sliding)
        return;
    const AnimationResource* resource = image.Get() != nullptr ? image->resource.Get() : nullptr;
    // h is the picture's box height, or 0 without a resource or frames; 0 ends the slide on the
    // first sliding Update.
    const float h = resource != nullptr && resource->FrameCount() > 0 ? resource->box.height : 0.0f;
    offsetX = 0.0f;
    // The test is slideDistance < h / 2; for example, with h 80 at 10 px/s the stone slides 40 px
    // in about 4 s, then snaps to 80.
    if (slideDistance < h - h * 0.5f)
    {
        slideDistance += dt * kSlideSpeed;
        offsetY = slideDistance;
        return;
    }
    // Half way up it jumps to a whole height and frees its cells; only now the chest opens.
    sliding = false;
    offsetY = h;
    slideDistance = h;
    footprintState = 1;
    // The map is refreshed after footprintState changes so that it reads the new state.
    if (LevelMap* map = CurrentLevelMap())
        map->Refresh(true, false);
    // The chest becomes clickable only here, once the slide has ended.
    if (chest.Get() != nullptr)
        SetClickable(*chest.Get(), true);
}

void SliderObject::UpdateBounds()
{
    SetBoundsFromImage(*this, image.Get());
}

void SliderObject::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr || image->resource.Get() == nullptr)
        return;
    // Offsets are subtracted, so a growing offsetY draws the stone higher up.
    FloatPoint at{-offsetX, -offsetY};
    if (placementRecord != nullptr)
    {
        at.x += float(placementRecord->x);
        at.y += float(placementRecord->y);
    }
    if (sliding)
    {
        // The shake draws from the shared generator on every drawn frame: y first, then x.
        at.y += NextUniform() * 2.0f - 1.0f;
        // The shake reaches up to 1 px vertically and up to 5 px horizontally on either side.
        at.x += NextUniform() * 10.0f - 5.0f;
    }
    image->Draw(queue, at, Color{{255, 255, 255, 255}});
}

void SliderObject::StartAction()
{
    // Counted when ordered; FinishAction takes it back off before the base runs.
    ++orderedStones;
    const Handle<> self = SelfHandle(*this);
    WorkCycle cycle;
    cycle.shape = WorkShape::ActionAndCarry;
    cycle.stepName = "action";
    cycle.speedBonusFlag = 1;
    cycle.hooks = {MakeHook(self, &QuestItem::CallOnWorkStart),
                   MakeCallback<SliderObject, &SliderObject::OnStepProgress>(self),
                   MakeCallback<SliderObject, &SliderObject::OnStepDone>(self)};
    QueueWorkCycle(*this, Info, cycle);
}

void SliderObject::FinishAction()
{
    --orderedStones;
    MapObject::FinishAction();
}

void SliderObject::OnStepProgress(Handle<> task)
{
    // A task that is not a Task leaves WorkTimer and the key unchanged.
    auto* step = dynamic_cast<Task*>(task.Get());
    if (step == nullptr)
        return;
    // The key's alpha follows the step progress, so it fades in while the stone is pushed.
    WorkTimer = StepProgress(*step);
    if (key.Get() != nullptr)
        key->alpha = WorkTimer;
}

void SliderObject::OnStepDone(Handle<>)
{
    WorkTimer = -1.0f;
    if (key.Get() != nullptr)
        key->alpha = 1.0f;
    // The slide starts here; Update carries it on, and Draw shakes the stone until it ends.
    sliding = true;
    Level* level = CurrentLevel();
    // Progress is credited from the level's main building rather than from the stone, and goalLink
    // is not emptied.
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()); goal != nullptr && level != nullptr)
        goal->AddProgressFrom(1, level->mainBuilding);
}
} // namespace Game

Handle<Game::SliderObject> CreateSliderObject(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::SliderObject>(editorRecord, placement);
}
