#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class AdditionObves;
class Animation;
class GameObjectEditor;
class ObjectEditor;
class TreasureBonusChest;

// One stone of the sliding wall: it hides a bonus chest and carries a magic-stone key. Once the
// stone is found, workers may push it (at most three stones a level); the key fades in while they
// push, then the stone slides up half its height with a shake, stands a whole height up, stops
// blocking and lets its chest be opened.
class SliderObject : public MapObject
{
public:
    SliderObject(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    void FinishAction() override;

    void OnStepProgress(Handle<> task);
    void OnStepDone(Handle<> task);

    // The stone's centre, truncated to whole pixels.
    int32_t CentreX() const;
    int32_t CentreY() const;

    // Stones ordered in the current level and not cancelled; every stone's construction resets it.
    static int32_t orderedStones;
    static constexpr int32_t kMaxOrderedStones = 3;
    // Pixels per second of the slide.
    static constexpr float kSlideSpeed = 10.0f;

    Handle<Animation> image;
    // Subtracted from the drawing position: how far the stone has slid up.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int32_t variant = 0;
    Handle<AdditionObves> key;
    float slideDistance = 0.0f;
    bool sliding = false;
    Handle<TreasureBonusChest> chest;
};
} // namespace Game

Handle<Game::SliderObject> CreateSliderObject(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
