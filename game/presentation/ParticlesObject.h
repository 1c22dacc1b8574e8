#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "game/objects/GameObject.h"
#include "game/presentation/ParticleItem.h"
#include "game/types/Editor.h"

#include <cstdint>

namespace Game
{
// A particle effect: emitters of one particle file that follow a position, start and stop,
// and linger after a stop.
class ParticlesObject : public GameObject
{
public:
    ParticlesObject(const char* fileName, GameObjectEditor* settings, uint8_t flag);
    ~ParticlesObject() override = default;

    // The constructor body.
    void Init(const char* fileName, GameObjectEditor* settings, uint8_t flag);

    // A new emitting item after the delay; nothing while started. A self-managed object joins the
    // current screen when it is not in it.
    void Start(float delay);
    // Ends emission; the items run out on their own, within the linger time when lingering.
    void Stop(bool linger);
    void Update(float dt) override;
    // Only a self-managed object draws itself; owners call DrawParticles.
    void Draw(RenderQueue& queue) override;
    void DrawParticles(RenderQueue& queue);
    // Index outside the list throws the int 0.
    void AddItem(int32_t index, const ParticleItem& item);
    void RemoveItem(int32_t index);

    // The object's own copy of the placement settings it was given.
    GameObjectEditor placementCopy;
    GameObjectEditor* placementSource = nullptr;
    PoolArray<ParticleItem> items;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    PoolString fileName;
    float startDelay = 0.0f;
    uint8_t started = 0;
    uint8_t selfManaged = 0;
    uint8_t removeWhenDone = 0;
    float repeatTimer = 0.0f;
    uint8_t lingering = 0;
    float lingerTime = 0.0f;
    float alphaFactor = 0.0f;

protected:
    // Only as the base part of the editable particle object.
    struct BaseOnly
    {
    };
    explicit ParticlesObject(BaseOnly);
};
} // namespace Game

// Creates a particle object; the returned slot carries the new block's one
// reference.
int32_t CreateParticlesObject(const char* fileName, Game::GameObjectEditor* settings, uint8_t flag);

// A second counted handle when the object is a particle object, else the empty handle.
Handle<Game::ParticlesObject> CastToParticlesObject(int32_t slot, __BaseClass__* object);
