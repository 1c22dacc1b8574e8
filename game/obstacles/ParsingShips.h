#pragma once

#include "core/Handle.h"
#include "game/obstacles/PartialStructure.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// Ships to take apart.
class ParsingShips : public PartialStructure
{
public:
    ParsingShips(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // Orders the object's job (its row of the obstacle jobs).
    void StartAction() override;
};
} // namespace Game

Handle<Game::ParsingShips> CreateParsingShips(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
