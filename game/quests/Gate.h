#pragma once

#include "core/Handle.h"
#include "game/level/MapObject.h"

#include <cstdint>

namespace Game
{
class Animation;
class ObjectEditor;

// The two-leaf gate at the end of the tutorial road: locked until the gate key is found, then
// opened by workers once the level-18 sand skull gives the signal. Variant -1 stands open as
// scenery.
class Gate : public MapObject
{
public:
    explicit Gate(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;
    // The gate's own refusal: no voice, no cost check.
    void OnActivate() override;
    void BuildResourceLines(const PoolWString& text, const PoolWString& secondText) override;
    void ShowInfoWindows(float t) override;

    // The key is missing and the placement does not waive it.
    bool IsLocked() const;

    // The first worker's step callbacks.
    void OnOpenStart(Handle<> task);
    void OnOpenProgress(Handle<> task);
    void OnOpenDone(Handle<> task);

    Handle<Animation> middleAnimation;
    Handle<Animation> leftLeaf;
    Handle<Animation> rightLeaf;
    // 0 closed, follows the opening work, 1 open.
    float openFraction = 0.0f;
};
} // namespace Game

Handle<Game::Gate> CreateGate(Game::ObjectEditor* editorRecord);
