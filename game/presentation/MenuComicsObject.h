#pragma once

#include "core/Handle.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
class Animation;

// One of the five comic pages of the main menu: an unlocked page glows under the pointer and opens
// its comic when clicked; a page shown for the first time fades in and holds before it takes clicks.
class MenuComicsObject : public GameObject
{
public:
    static constexpr int32_t kPages = 5;

    MenuComicsObject(int32_t page, uint8_t unlocked);
    ~MenuComicsObject() override = default;

    // The constructor body.
    void Init(int32_t page, uint8_t unlocked);
    // The first-show state the main menu may put an unlocked page in.
    void StartOpening();

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // The alpha bytes of the glow and of the picture.
    uint8_t LightAlpha() const;
    uint8_t PictureAlpha() const;

    Handle<Animation> picture;
    Handle<Animation> light;
    uint8_t unlocked = 0;
    uint8_t opening = 0;
    float pictureAlpha = 0.0f;
    float lightHover = 0.0f;
    float holdTime = 2.0f;
    float lightPulse = 0.0f;
    int32_t screenId = 0;
};
} // namespace Game

// A page's icon; a page not yet shown is made hidden.
Handle<Game::MenuComicsObject> CreateMenuComicsObject(int32_t page, uint8_t shown);
// A new handle when the object is a menu comics page, else none.
Handle<Game::MenuComicsObject> CastToMenuComicsObject(const Handle<>& handle);
