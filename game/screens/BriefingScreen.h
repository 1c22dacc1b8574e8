#pragma once

#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolArray.h"
#include "game/gui/DialogFrame.h"
#include "game/gui/ProgressBar.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Animation.h"

#include <cstdint>

namespace Game
{
// The briefing before a level: a framed panel over the chapter's background with the level's
// header, subtitle, description and opening goals, and a bar that fills in five seconds; a press
// on the full bar starts the level.
class BriefingScreen : public GameScreen
{
public:
    explicit BriefingScreen(int32_t levelNumber);

    // The constructor body.
    void Init(int32_t levelNumber);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // The level number.
    int32_t level = 0;
    Handle<Animation> backImage;
    Handle<Animation> separator;
    Handle<Animation> goalToken;
    FloatPoint backPosition;
    FloatPoint separatorPosition;
    FloatRect briefingRect;
    // One goal token per listed goal.
    PoolArray<FloatPoint> tokenPositions;
    DialogFrame frame;
    // None above level 44.
    Handle<Animation> chapterBackground;
    // The loading bar; a key or press on a full bar starts the level.
    Handle<ProgressBar> bar;
    // The share of the five seconds gone.
    float progress = 0.0f;
    // The level table has the level's row; without it the screen only asks for the map.
    bool hasRow = false;
};
} // namespace Game

Handle<Game::BriefingScreen> CreateBriefingScreen(int32_t levelNumber);
