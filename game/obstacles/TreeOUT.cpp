#include "game/obstacles/TreeOUT.h"

#include "game/app/Game.h"
#include "game/objects/GameScreen.h"
#include "game/obstacles/TrubesObstacles.h"
#include "game/types/Editor.h"

namespace Game
{
TreeOUT::TreeOUT(int32_t number)
{
    Init(number);
}

void TreeOUT::Init(int32_t) {}

void TreeOUT::LinkObstacles()
{
    linkedObstacles.Clear();
    auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr;
    if (screen == nullptr || placementRecord == nullptr)
        return;
    const PoolString& own = placementRecord->tag;
    for (int32_t i = 0; i < screen->objects.Count(); ++i)
    {
        auto* pipe = dynamic_cast<TrubesObstacles*>(screen->ObjectAt(i));
        if (pipe == nullptr || pipe->placementRecord == nullptr)
            continue;
        const PoolString& tag = pipe->placementRecord->tag;
        if (tag.Length() == own.Length() && PoolString::Compare(tag, own) == 0)
            linkedObstacles.Append(screen->objects.ItemAt(i));
    }
}
} // namespace Game

Handle<Game::TreeOUT> CreateTreeOUT(int32_t number)
{
    return CreateObject<Game::TreeOUT>(number);
}
