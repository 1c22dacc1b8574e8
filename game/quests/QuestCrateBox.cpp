/*
 * A quest item for goal 65 that starts unclickable. Update makes it hittable, glowing and
 * selectable once its goal is unlocked and it has not fully vanished. Draw lays a snow picture
 * over the base picture, at the same vanish alpha, when the placement record marks snow. When the
 * work is done, the box is collected, the goal is credited and the flags are turned off again.
 */
#include "game/quests/QuestCrateBox.h"

#include "game/app/Game.h"
#include "game/hud/GoalItem.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameShortcuts.h"
#include "game/types/Editor.h"

namespace Game
{
namespace
{
constexpr int32_t kCrateGoal = 65;
} // namespace

QuestCrateBox::QuestCrateBox()
{
    Init();
}

void QuestCrateBox::Init()
{
    image = ImageOrBlank("data\\images\\objects\\questitems\\crate_box");
    snowImage = ImageOrBlank("data\\images\\objects\\questitems\\crate_box_snow");
    Info = gGame != nullptr ? gGame->objects.FindRow("crate box") : nullptr;
    InfoKey = PoolString("crate box info");
    TakeGoal(kCrateGoal);
    // It waits for its goal to unlock.
    hittable = glowOnHover = NormalSelectable = false;
}

void QuestCrateBox::Update(float dt)
{
    // The flags are set before the base Update, which applies its own test; vanish < 1 keeps a
    // collected box from being offered again.
    if (auto* goal = dynamic_cast<GoalItem*>(goalLink.Get()); vanish < 1.0f && goal != nullptr && goal->IsUnlocked())
        hittable = glowOnHover = NormalSelectable = true;
    QuestItem::Update(dt);
}

void QuestCrateBox::Draw(RenderQueue& queue)
{
    QuestItem::Draw(queue);
    // The snow is drawn only with a placement record, because its position comes from that record
    // alone.
    if (snowImage.Get() != nullptr && placementRecord != nullptr && placementRecord->snow)
        snowImage->Draw(queue, FloatPoint{float(placementRecord->x), float(placementRecord->y)},
                        Color{{255, 255, 255, VanishAlpha(vanish)}});
}

void QuestCrateBox::OnWorkDone(Handle<> task)
{
    QuestItem::OnWorkDone(task);
    CreditGoal();
    // This runs after CreditGoal has emptied goalLink, so neither this Update nor the base one
    // turns the flags back on.
    hittable = glowOnHover = NormalSelectable = false;
}
} // namespace Game

Handle<Game::QuestCrateBox> CreateQuestCrateBox()
{
    return CreateObject<Game::QuestCrateBox>();
}
