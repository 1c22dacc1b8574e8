#pragma once

#include "core/Handle.h"
#include "game/hud/ArrowIcon.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class GameObjectEditor;
class ObjectEditor;
class ParticlesObject;

// A chest that a worker opens: it plays its opening frames once, sparkles until opened and spills
// the tokens of its record's list. A "decor" chest stays hidden (and unclickable) until a reveal,
// which fades it in and announces it once with the arrow; 3 s after opening it takes no more clicks.
class TreasureChest : public MapObject
{
public:
    TreasureChest(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    // The rectangle of the chest's picture at its placement.
    void UpdateBounds() override;
    // The spill once opened.
    virtual void OnOpened();

    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);
    // Shows a hidden chest, fading it in over the seconds (0: clickable but left transparent), and
    // puts it on the bear's list of chests to dig for.
    void Reveal(float fadeSeconds);

    // The image's frame and the sparkles at the position, in white at the fade.
    void DrawAt(RenderQueue& queue, FloatPoint position);
    bool Decor() const;

    Handle<Animation> image;
    Handle<ParticlesObject> sparkles;
    Handle<ArrowIcon> arrow;
    bool visible = true;
    float fade = 1.0f;
    // Seconds until an opened hidden chest stops taking clicks; -1 off.
    float vanishTimer = -1.0f;
    // The work's progress; 1 once opened.
    float openProgress = 0.0f;
    float fadeDuration = 1.0f;
    bool setUp = false;
    // Set by a gate stone of this chest once collected.
    bool gateStoneCollected = false;

protected:
    // The members without the body: the bonus chest runs it itself once its records are set.
    struct BaseOnly
    {
    };
    explicit TreasureChest(BaseOnly);
};
} // namespace Game

Handle<Game::TreasureChest> CreateTreasureChest(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
// A second counted handle when the object is a treasure chest (a bonus chest too), else none.
Handle<Game::TreasureChest> CastToTreasureChest(const Handle<>& object);
