#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// Quest flowers.
class QuestFlowers : public MapObject
{
public:
    explicit QuestFlowers(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    Handle<> handle1;
    Handle<> handle2;
};
} // namespace Game

Handle<Game::QuestFlowers> CreateQuestFlowers(Game::ObjectEditor* editorRecord);
