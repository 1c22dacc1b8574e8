#pragma once

#include "core/Handle.h"
#include "game/quests/QuestItem.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A quest chest: a worker fetches it for the chest goal. A chest in the water bobs.
class QuestChest : public QuestItem
{
public:
    explicit QuestChest(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void OnWorkDone(Handle<> task) override;

    // -1 on land (a fixed offset), else seconds of bobbing.
    float bobTimer = -1.0f;
};
} // namespace Game

Handle<Game::QuestChest> CreateQuestChest(Game::ObjectEditor* editorRecord);
