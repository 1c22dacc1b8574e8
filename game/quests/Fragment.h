#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A fragment.
class Fragment : public MapObject
{
public:
    explicit Fragment(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    // Reveals the fragment.
    void StartEffect();

    Handle<> handle1;
    int32_t value1 = 0;
    Handle<> handle2;
    int32_t value2 = 0;
    Handle<> handle3;
    // Revealed; the tomahawk (variant 10) starts hidden.
    bool shown = true;
};
} // namespace Game

Handle<Game::Fragment> CreateFragment(Game::ObjectEditor* editorRecord);
