#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class ObjectEditor;

// A corrupted wheat field that a druid's cast heals once, for its goal.
class WheatField : public MapObject
{
public:
    explicit WheatField(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    void OnWorkStarted(Handle<> task);
    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // None for variants past the table.
    Handle<Animation> corruptedImage;
    Handle<Animation> fieldImage;
    // 0 corrupted, 1 healed; follows the cast.
    float restored = 0.0f;
};
} // namespace Game

Handle<Game::WheatField> CreateWheatField(Game::ObjectEditor* editorRecord);
