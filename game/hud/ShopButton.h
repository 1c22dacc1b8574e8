#pragma once

#include "core/Handle.h"
#include "game/gui/Button.h"

#include <cstdint>

namespace Game
{
// The card of one shop item: a frame of nine-slice images in three looks (inactive, normal and the
// selected hover look) with the item's title, picture and figures; a card that is not enabled shows
// a lock and the level from which the item can be bought, and takes no input.
class ShopButton : public Button
{
public:
    ShopButton();

    // The constructor body.
    void Init();

    void OnMouseUp(const FloatPoint& point, int32_t button) override;
    void OnMouseHover(const FloatPoint& point) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;
    // What a locked card says: from which level the item can be bought, or that it cannot be now.
    PoolWString AvailabilityLine() const;

    Handle<Animation> cornerInactive;
    Handle<Animation> backgroundInactive;
    Handle<Animation> lockImage;
    Handle<Animation> cornerNormal;
    Handle<Animation> backgroundNormal;
    Handle<Animation> cornerSelected;
    Handle<Animation> backgroundSelected;
    Handle<Animation> frameSelected;
    Handle<Animation> druidTextBack;
    float baseY = 0.0f;
    bool isDruidItem = false;
    int32_t availableLevel = 0;
    float frameWidth = 0.0f;
    float frameHeight = 0.0f;

private:
    // A corner image in each corner and the background stretched along the edges (and over the
    // centre when asked), in the colour.
    void DrawLook(RenderQueue& queue, const Handle<Animation>& corner, const Handle<Animation>& background,
                  bool centre, Color colour);
};

// The level a level's availability rules compare with: its number, or (n - 40) x 10 above 40.
int32_t ShopEffectiveLevel(int32_t levelNumber);
// The number of the game's current level; 0 without one.
int32_t CurrentLevelNumber();
} // namespace Game

Handle<Game::ShopButton> CreateShopButton();
