#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "game/gui/ProgressBar.h"
#include "game/objects/GameObject.h"

#include <cstdint>

namespace Game
{
// The level's clock for bonuses: a progress bar that fills with level time, with the bonuses along
// it at their time offsets. A bonus the fill reaches becomes available; starting one slides the
// bar's time back by its offset.
class BonusBar : public GameObject
{
public:
    explicit BonusBar(const PoolArray<Handle<>>& bonuses);

    // The constructor body.
    void Init(const PoolArray<Handle<>>& bonuses);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // The started callback of every bonus on the bar.
    static int32_t OnBonusStarted(__BaseClass__* bar, Handle<> bonus);
    // Slides the time up to the bar's length.
    void ResetToLevelTime();

    // Seconds of the player's mode's bar length; 0 (told once) when the metadata gives none.
    float BarLength();
    // Slot width: the first bonus's button width less 10, or 10 without bonuses.
    float SlotWidth() const;
    // What the time part of the fill spans: the full image's width less one slot per bonus.
    float InnerWidth() const;

    Handle<ProgressBar> progressBar;
    PoolArray<Handle<>> bonuses;
    uint8_t active = 0;
    // Seconds of bar time, 0 to the bar's length.
    float time = 0.0f;
    // Seconds still to slide (below 0 while sliding back); 0 when still.
    float slideRemaining = 0.0f;
    // Where the slide goes; 0 when still.
    float slideTarget = 0.0f;

private:
    bool badLengthLogged = false;
};
} // namespace Game

Handle<Game::BonusBar> CreateBonusBar(const PoolArray<Handle<>>& bonuses);
// The bar's progress bar on the bonus bar's image folder.
Handle<Game::ProgressBar> CreateBonusBarProgress(float start, uint8_t shown);
