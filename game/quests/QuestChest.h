#pragma once

#include "core/Handle.h"
#include "game/quests/QuestItem.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A quest chest.
class QuestChest : public QuestItem
{
public:
    explicit QuestChest(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    int32_t value = 0;
    Handle<> handle;
};
} // namespace Game

Handle<Game::QuestChest> CreateQuestChest(Game::ObjectEditor* editorRecord);
