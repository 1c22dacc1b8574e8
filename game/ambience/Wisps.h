#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/objects/GameObject.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
class Animation;

// The invisible owner of five wisps circling a totem: it fades them in over three seconds while lit
// and out over one second when not, and hands them its place, pivot, mask and drift.
class Wisps : public GameObject
{
public:
    Wisps();
    explicit Wisps(int32_t mode);

    // The constructor body.
    void Init(int32_t mode);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void UpdateBounds() override;

    // The kind record the object points at: its hot spot is the wisps' pivot.
    ObjectEditor ownRecord;
    // The picture the wisps pass behind on the back half of their orbit; none hides nothing.
    Handle<Animation> mask;
    int32_t driftStart = 0;
    int32_t driftEnd = 0;
    PoolArray<Handle<>> wisps;
    bool lit = false;
    float alpha = 0.0f;
};
} // namespace Game

Handle<Game::Wisps> CreateWisps();
Handle<Game::Wisps> CreateWisps(int32_t mode);
