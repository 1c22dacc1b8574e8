/*
 * Builds a geyser decoration from its editor variant: an image for the listed variant ranges and,
 * for variants 0 to 2 and 20 to 22, a shadow object added to the current game screen. UpdateBounds
 * copies the placement's position to the geyser and to the shadow's placement, and Draw draws the
 * image at the placement.
 */
#include "game/quests/Geyser.h"

#include "game/app/Game.h"
#include "game/level/ObjectJob.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/AnimationObject.h"

namespace Game
{
namespace
{
constexpr const char* kFolder = "data\\images\\geyser\\";
} // namespace

std::string Geyser::ImageName(int32_t variant)
{
    // Variants 0 to 16 and 20 to 35 have images; for example, 5 gives "geyser_5" in the folder.
    // Any other variant returns an empty name, and Init then loads no image.
    if ((variant >= 0 && variant <= 16) || (variant >= 20 && variant <= 35))
        return kFolder + std::string("geyser_") + std::to_string(variant);
    return std::string();
}

std::string Geyser::ShadowName(int32_t variant)
{
    // 20 to 22 stand on the shadows of 0 to 2.
    if (variant >= 0 && variant <= 2)
        return kFolder + std::string("geyser_shadow_") + std::to_string(variant);
    // For example, variant 21 uses "geyser_shadow_1".
    if (variant >= 20 && variant <= 22)
        return kFolder + std::string("geyser_shadow_") + std::to_string(variant - 20);
    return std::string();
}

Geyser::Geyser(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Geyser::Init(ObjectEditor* kind)
{
    editorRecord = kind;
    // Without an editor record the variant is -1, so neither an image nor a shadow is made.
    const int32_t variant = kind != nullptr ? kind->variant : -1;
    const std::string name = ImageName(variant);
    if (!name.empty())
        image = ImageOrBlank(name.c_str());
    const std::string shadowName = ShadowName(variant);
    if (shadowName.empty())
        return;
    shadow = MakeShadowObject(shadowName.c_str(), shadowPlacement);
    if (shadow.Get() == nullptr)
        return;
    // The shadow is neither hit-tested nor pickable.
    shadow->hittable = false;
    shadowPlacement.pickable = false;
    // The shadow is added only when the current screen is a GameScreen.
    if (auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->currentScreen.Get()) : nullptr)
        screen->AddObject(shadow);
}

void Geyser::UpdateBounds()
{
    // Without a placement, the position and bounds stay as they are.
    if (placementRecord == nullptr)
        return;
    // The shadow's placement follows the geyser's placement.
    shadowPlacement.x = placementRecord->x;
    shadowPlacement.y = placementRecord->y;
    x = float(placementRecord->x);
    y = float(placementRecord->y);
    SetBoundsFromImage(*this, image.Get());
}

void Geyser::Draw(RenderQueue& queue)
{
    // Nothing is drawn without both an image and a placement.
    if (image.Get() == nullptr || placementRecord == nullptr)
        return;
    image->Draw(queue, FloatPoint{float(placementRecord->x), float(placementRecord->y)},
                Color{{255, 255, 255, 255}});
}
} // namespace Game

Handle<Game::Geyser> CreateGeyser(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Geyser>(editorRecord);
}
