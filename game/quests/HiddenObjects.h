#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// Base of the hidden path and entrance: they fade in when revealed.
class HiddenObject : public GameObject
{
public:
    HiddenObject();

    Handle<> handle;
    bool revealPending = false;
    bool fadeIn = false;
    float visibility = 0.0f;
    float fadeDuration = 0.0f;
    Callback onRevealed;
};

// A hidden path (variants 0 to 13 have a body).
class HiddenPath : public HiddenObject
{
public:
    explicit HiddenPath(int32_t variant);

    // The constructor body.
    void Init(int32_t variant);
};

// A hidden entrance (only variant 0 has a body).
class HiddenEntrance : public HiddenObject
{
public:
    explicit HiddenEntrance(ObjectEditor* editorRecord);

    // The constructor body.
    void Init();
};
} // namespace Game

Handle<Game::HiddenPath> CreateHiddenPath(Game::ObjectEditor* editorRecord);
Handle<Game::HiddenEntrance> CreateHiddenEntrance(Game::ObjectEditor* editorRecord);
