#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/level/FogItem.h"
#include "game/objects/GameObject.h"
#include "game/presentation/ImageResource.h"

#include <cstdint>

namespace Game
{
// The level's shadow layer and its fog puffs.
class ShadowMap : public GameObject
{
public:
    explicit ShadowMap(int32_t argument);

    // The constructor body.
    void Init(int32_t argument);

    ImageRef shadowImage;
    Handle<> handle;
    PoolArray<FogItem> fog;
    int32_t value = 0;

protected:
    // Only as the base part of the blizzard: no body runs.
    struct BaseOnly
    {
    };
    explicit ShadowMap(BaseOnly);
};
} // namespace Game

Handle<Game::ShadowMap> CreateShadowMap(int32_t argument);
