/*
 * A quest item that a worker fetches for goal 12, shown with a land picture or a water picture
 * depending on the editor record's variant. Init picks the picture and the bob state. Update
 * advances the bob timer only for a water chest, and Draw lowers the picture by a sine of that
 * timer. When the work finishes, the base class collects the chest and then the goal is credited.
 */
#include "game/quests/QuestChest.h"

#include "game/app/Game.h"
#include "game/objects/GameShortcuts.h"
#include "game/level/ObjectJob.h"
#include "game/types/Editor.h"

#include <cmath>

namespace Game
{
namespace
{
constexpr int32_t kChestGoal = 12;
} // namespace

QuestChest::QuestChest(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void QuestChest::Init(ObjectEditor* editor)
{
    // A null record counts as land; any non-zero variant picks the water chest.
    const bool onLand = editor == nullptr || editor->variant == 0;
    image = ImageOrBlank(onLand ? "data\\images\\objects\\questitems\\chest"
                                : "data\\images\\objects\\questitems\\chest_water");
    // -1 marks land: Update only advances a timer that is >= 0, so Draw's offset stays fixed at
    // sin(-2) x 1.5, about -1.36 pixels.
    bobTimer = onLand ? -1.0f : 0.0f;
    Info = gGame != nullptr ? gGame->objects.FindRow("quest_chest") : nullptr;
    InfoKey = PoolString("quest chest info");
    TakeGoal(kChestGoal);
}

void QuestChest::Update(float dt)
{
    QuestItem::Update(dt);
    if (bobTimer >= 0.0f)
        bobTimer += dt;
}

void QuestChest::Draw(RenderQueue& queue)
{
    DrawImage(queue, std::sin(2.0f * bobTimer) * 1.5f);
}

void QuestChest::OnWorkDone(Handle<> task)
{
    QuestItem::OnWorkDone(task);
    // The base collects first, then the goal gets one step; CreditGoal empties goalLink, so a
    // repeated call credits nothing.
    CreditGoal();
}
} // namespace Game

Handle<Game::QuestChest> CreateQuestChest(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::QuestChest>(editorRecord);
}
