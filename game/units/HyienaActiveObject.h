#pragma once

#include "core/Handle.h"
#include "core/PoolWString.h"
#include "game/units/ActiveObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// The walking figure of a hyena (kind 0) or a brown hyena (kind 1): walks its hyena's routes with
// an eight-way walk and otherwise plays the stand and action images of one direction.
class HyienaActiveObject : public ActiveObject
{
public:
    explicit HyienaActiveObject(int32_t kind);

    // The constructor body.
    void Init(int32_t kind);

    void Update(float dt) override;
    // Drawn by its hyena, never by the screen.
    void Draw(RenderQueue& queue) override;
    void DrawBody(RenderQueue& queue);

    // Loads the stand and action images of `direction` when they are not the loaded ones.
    void SetDirection();
    // Walking, or held by the unit's hold: the walk shows instead of the images.
    bool ShowsWalk() const;

    // "Hyiena" or "Brown" for the two kinds; empty for any other, which loads nothing.
    static const char* SetNameOf(int32_t kind);

    Handle<Animation> standAnim;
    Handle<Animation> actionAnim;
    Handle<> walkAnim;
    int32_t loadedDirection = -1;
    int32_t direction = 0;
    bool standing = false;
    // Neither follows its route nor shows its walk.
    bool holdStill = false;
    bool reloadPending = false;
    PoolWString setName;
};
} // namespace Game

Handle<Game::HyienaActiveObject> CreateHyienaActiveObject(int32_t kind);
