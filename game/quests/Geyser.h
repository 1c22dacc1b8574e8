#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/AnimationObject.h"
#include "game/types/Editor.h"

#include <cstdint>
#include <string>

namespace Game
{
// A geyser of the scenery: an animated picture by the variant, the six large ones with a shadow
// drawn under the ordinary objects.
class Geyser : public GameObject
{
public:
    explicit Geyser(ObjectEditor* editorRecord);

    // The constructor body.
    void Init(ObjectEditor* editorRecord);

    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // The picture and shadow names of a variant; empty when it has none.
    static std::string ImageName(int32_t variant);
    static std::string ShadowName(int32_t variant);

    // Where the shadow stands: the geyser's record position.
    GameObjectEditor shadowPlacement;
    Handle<Animation> image;
    Handle<AnimationObject> shadow;
};
} // namespace Game

Handle<Game::Geyser> CreateGeyser(Game::ObjectEditor* editorRecord);
