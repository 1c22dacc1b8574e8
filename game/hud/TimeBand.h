#pragma once

#include "core/Color.h"
#include "core/Handle.h"
#include "core/Maths.h"
#include "core/PoolWString.h"
#include "game/gui/PopUpWindow.h"
#include "game/hud/TimePanelIce.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/ParticlesObject.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
class GameScreen;
class Level;

// What the time panel and the bonus level's time panel share: the band that shrinks with the level
// time, the ice of the freeze-time bonus, the green sweep of returned time and the frozen end.
class TimeBand : public GameObject
{
public:
    // The panel's rectangle: its frame image's offset (x shifted by the side band) and size.
    void UpdateBounds() override;

    // The tip: on the first call (-1) the pop-up is made, added to the level and filled by
    // BuildTipTexts; every call refreshes its time rows, centres the rows and places it under the
    // band, at once on the first call.
    void ShowTip(float x);
    // The tip's rows; the time rows are refreshed by the panel on every call of ShowTip.
    virtual void BuildTipTexts(PopUpWindow& window) = 0;
    // Takes the tip off the screen and drops it.
    void RemoveTip();
    PopUpWindow* Tip() const { return dynamic_cast<PopUpWindow*>(tip.Get()); }
    void OnMouseEnter() override;
    void OnMouseLeave() override;

    // The level's time, or the frozen time once frozen.
    float ShownTime() const;
    // The band's place and size: the band image's offset and frame.
    FloatRect BandRect() const;

    Handle<Animation> timePanelImage;
    Handle<Animation> bandImage;
    Handle<Animation> frozenBandImage;
    Handle<> tip;
    float bandLength = 0.0f;
    bool frozen = false;
    float frozenTime = -1.0f;
    float remainingAtFreeze = 0.0f;
    ChannelRef freezeChannel;
    SoundRef freezeSound;
    SoundRef iceBreakSound;
    // Set and cleared by the freeze-time bonus.
    bool iceActive = false;
    Handle<ParticlesObject> iceFillupParticles;
    Handle<ParticlesObject> iceParticles;
    Handle<ParticlesObject> iceSparklesParticles;
    Handle<ParticlesObject> iceBreakParticles;
    // Seconds left of the ice break; -1.0 idle, 0 while the ice is active.
    float iceBreakTimer = -1.0f;
    Handle<TimePanelIce> iceOverlay;
    float iceFill = 0.0f;
    // The returned-time sweep, pixels from the band's left edge.
    float greenX = 0.0f;
    float greenFade = 0.0f;
    // Opacity of the returned segment; 99999.0 when idle.
    float greenGlow = 0.0f;
    // Seconds of level time still to give back; -1.0 while none was returned.
    float returnTime = -1.0f;
    float greenStart = 999999.0f;
    Handle<Animation> greenBandImage;
    Handle<ParticlesObject> greenParticles;

protected:
    TimeBand() = default;

    // The images, sounds, particles and ice overlay, and the start values.
    void InitBand();
    // A band length of 0 or less is told once; the band then stays empty.
    void CheckBandLength();
    // Opens the tip while the pointer rests on the band (when the panel allows it and is not
    // frozen), closes it otherwise and removes it once it has faded out.
    void UpdateTip(float dt, bool allowed);
    // The panel's time rows, laid out on the lines below the mode row (snapped on the first call).
    virtual void UpdateTipRows(PopUpWindow& window, bool snap) = 0;
    // Row 0: "time bar mode tip" and the mode's name in its colour, the pair centred on 100; no
    // name in relax unless asked.
    static void BuildModeRow(PopUpWindow& window, bool relaxName);
    // The row's last item becomes a new "hh:mm:ss" text of the seconds, where the old one stood.
    static void SetTimeText(PopUpRow& row, float seconds);
    // The line height of the tip (the first text's height plus 1) and the first line's middle.
    static void TipLines(const PopUpWindow& window, float& line, float& base);
    // The ice sequence of the freeze-time bonus and the places of the ice particles.
    void UpdateIce(float dt);
    // The green sweep that gives time back to the level.
    void UpdateReturnedTime(float dt);
    // The frame, the band (or the frozen band while the level's clock is stopped), its soft end
    // and the green segment.
    void DrawBand(RenderQueue& queue);
    // The ice and green particle objects and the ice overlay, in the order the screen takes them.
    void AddEffects(GameScreen& screen);
    void RemoveEffects(GameScreen& screen);
    // The band's fraction of the length left at a time; 0 without a length.
    float FractionLeft(float time) const;

    static Level* CurrentLevel();
    // The current player's time mode (1 without a player).
    static int32_t TimeMode();
};

// Draws the u0..u1 share (fractions of the width) of the image's first frame into the rectangle.
void DrawImageShare(RenderQueue& queue, const Handle<Animation>& image, const FloatRect& dest, float u0, float u1,
                    Color colour);
} // namespace Game
