#pragma once

#include "core/Handle.h"
#include "game/quests/QuestItem.h"

#include <cstdint>

namespace Game
{
// A quest crate box: offered only once its goal is unlocked; a snow cover when its record asks.
class QuestCrateBox : public QuestItem
{
public:
    QuestCrateBox();

    // The constructor body.
    void Init();

    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void OnWorkDone(Handle<> task) override;

    Handle<Animation> snowImage;
};
} // namespace Game

Handle<Game::QuestCrateBox> CreateQuestCrateBox();
