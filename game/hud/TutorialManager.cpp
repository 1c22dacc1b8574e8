#include "game/hud/TutorialManager.h"

#include "game/hud/TutorialItem.h"

namespace Game
{
TutorialManager::TutorialManager()
{
    layer = 4;
}

bool TutorialManager::IsTipOpen() const
{
    auto* item = dynamic_cast<TutorialItem*>(current.Get());
    return shown && item != nullptr && queue.Count() > 0 && item->active;
}
} // namespace Game

Handle<Game::TutorialManager> CreateTutorialManager()
{
    return CreateObject<Game::TutorialManager>();
}
