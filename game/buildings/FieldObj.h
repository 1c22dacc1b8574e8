#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/MapObject.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
class GameObjectEditor;
class ObjectEditor;

// The tribes' field: overgrown until the road obstacles on it are gone and the tree-outs of its tag
// let go; then, after a rest of 40 s, workers harvest it, cutting most of its grass stalks.
class FieldObj : public MapObject
{
public:
    FieldObj(ObjectEditor* editorRecord, GameObjectEditor* placement);

    // The constructor body.
    void Init(ObjectEditor* editorRecord, GameObjectEditor* placement);

    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;
    void StartAction() override;

    // Called by the level once every object exists.
    void CollectObstacles();
    // (Re)creates the grass stalks on the garden points.
    void SetupPatches();

    void OnWorkProgress(Handle<> task);
    void OnWorkDone(Handle<> task);

    // The overgrown look, fading out once the field can be worked.
    Handle<Animation> patchesImage;
    Handle<Animation> fieldImage;
    // One stalk per garden point.
    PoolArray<Handle<>> patches;
    // The obstacles are cleared this frame.
    bool ready = false;
    float overgrowth = 1.0f;
    // The one-time unlock (goal credit) has happened.
    bool unlocked = false;
    PoolArray<Handle<>> roadObstacles;
    PoolArray<Handle<>> treeOuts;
    // Seconds before the field can be worked again.
    float restTimer = 0.0f;
};
} // namespace Game

Handle<Game::FieldObj> CreateFieldObj(Game::ObjectEditor* editorRecord, Game::GameObjectEditor* placement);
