#include "game/units/ActiveShip.h"

#include "game/app/Game.h"
#include "game/level/Level.h"
#include "game/level/MapObject.h"

namespace Game
{
ActiveShip::ActiveShip(ObjectEditor* editorRecord, GameObjectEditor* placement)
{
    Init(editorRecord, placement);
}

void ActiveShip::Init(ObjectEditor*, GameObjectEditor*) {}

void ActiveShip::DeselectAllMapObjects()
{
    if (auto* level = gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr)
        for (int32_t i = 0; i < level->objects.Count(); ++i)
        {
            auto* other = dynamic_cast<MapObject*>(level->ObjectAt(i));
            if (other == nullptr || !(other->BlinkA > 0.0f))
                continue;
            other->BlinkCountA = 99;
            other->BlinkUpA = false;
        }
    blinkCount = 0;
    if (blink > 0.0f)
        return;
    blink = 0.0f;
    blinkRising = true;
}
} // namespace Game

Handle<Game::ActiveShip> CreateActiveShip(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement)
{
    return CreateObject<Game::ActiveShip>(editorRecord, placement);
}
