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
    // 0.5 .. 1.0; drops to 0.5 at once when the flowers become covered.
    float fade = 1.0f;
    // No other object covers the flowers (the level's overlap pass decides).
    bool uncovered = true;
};
} // namespace Game

Handle<Game::QuestFlowers> CreateQuestFlowers(Game::ObjectEditor* editorRecord);
