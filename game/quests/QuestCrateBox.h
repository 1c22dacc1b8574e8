#pragma once

#include "core/Handle.h"
#include "game/quests/QuestItem.h"

#include <cstdint>

namespace Game
{
// A quest crate box.
class QuestCrateBox : public QuestItem
{
public:
    QuestCrateBox();

    // The constructor body.
    void Init();
};
} // namespace Game

Handle<Game::QuestCrateBox> CreateQuestCrateBox();
