#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/PoolString.h"
#include "core/PoolWString.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/FormattedText.h"

namespace Game
{
// The floating "+N" or "-N" label with a resource icon that rises from a level object: invisible
// until shown, it fades in within a third of a second, rises for 4/3 s, fades out while it keeps
// rising and then takes itself off the current screen.
class FloatText : public GameObject
{
public:
    // Loads the float-text font and lays the label out.
    FloatText(const PoolWString& text, const PoolString& iconName, const Color& colour);
    ~FloatText() override = default;

    // The constructor body.
    void Init(const PoolWString& text, FontRef font, const PoolString& iconName, const Color& colour);
    // Centres the label on the position and adds it to the current screen.
    void ShowAt(const FloatPoint& position);
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    Handle<FormattedText> layout;
    Handle<Animation> icon;
    Color colour;
    // Rising (shown) or fading out.
    bool shown = false;
    float alpha = 0.0f;
    // Position on the scale curves, 0..1.
    float pop = 0.0f;
    // -1 before ShowAt, then 0 rising to 1.
    float life = -1.0f;
};
} // namespace Game

// A float text with the resource icon of the path, and one with the silver icon.
Handle<Game::FloatText> CreateResourceFloatText(const PoolWString& text, const PoolString& iconPath,
                                                const Color& colour);
Handle<Game::FloatText> CreateSilverFloatText(const PoolWString& text, const Color& colour);
