#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;

// A part of the level's picture that a totem reveals: a fade toward shown or hidden over the
// reveal time, drawn with the fade to the fourth power.
class HiddenObject : public GameObject
{
public:
    HiddenObject();

    // Starts the fade toward visible over the seconds.
    virtual void Reveal(float time);
    virtual void Conceal();
    virtual void DrawOpaque(RenderQueue& queue);
    virtual void DrawFaded(RenderQueue& queue);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    Handle<Animation> image;
    bool revealPending = false;
    // The fade's direction: toward visible when set.
    bool shown = false;
    float fade = 0.0f;
    float revealTime = 6.0f;
    // Called with the object once a reveal has completed; nothing sets it by default.
    Callback onRevealed;
};

// A road that fades into view (variants 0 and 10 to 13 have a picture).
class HiddenPath : public HiddenObject
{
public:
    explicit HiddenPath(int32_t variant);

    // The constructor body.
    void Init(int32_t variant);
};

// A cover drawn from the start that fades away when revealed (only variant 0 has a picture).
class HiddenEntrance : public HiddenObject
{
public:
    explicit HiddenEntrance(ObjectEditor* editorRecord);

    // The constructor body.
    void Init();

    // The cover fades out over its own time, whatever time is asked.
    void Reveal(float time) override;
    void Conceal() override;
};
} // namespace Game

Handle<Game::HiddenPath> CreateHiddenPath(Game::ObjectEditor* editorRecord);
Handle<Game::HiddenEntrance> CreateHiddenEntrance(Game::ObjectEditor* editorRecord);
// A second counted handle when the object is a hidden path or entrance, else the empty handle.
Handle<Game::HiddenObject> CastToHiddenObject(int32_t slot, __BaseClass__* object);
