#pragma once

#include "core/Handle.h"
#include "game/hud/TimeBand.h"
#include "game/hud/TimeStarIcon.h"

#include <cstdint>

namespace Game
{
// The time band of a level that is not a bonus level: the level's time against the star limits of
// the player's mode, warnings before a star is lost, the lost and regained stars, the returned
// time, the ice, and at the end the count-up that sends the earned stars to the result dialog.
class TimePanel : public TimeBand
{
public:
    TimePanel();

    // The constructor body.
    void Init();

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    void Update(float dt) override;
    void Draw(RenderQueue& queue) override;

    // 1..3; relax always 3; a time equal to a limit loses that star.
    int32_t GetStars() const;
    // The level has ended: the shown time stops and the count-up begins.
    void Freeze();
    // Not relax.
    static bool IsTimed();
    // Row 0 the mode, row 1 three stars and the time left to limit3, row 2 two stars and the time
    // left to limit2.
    void BuildTipTexts(PopUpWindow& window) override;

    Handle<TimeStarIcon> starIcon3;
    Handle<TimeStarIcon> starIcon2;
    // The star of every finished level, at the band's left end.
    Handle<TimeStarIcon> starIcon1;
    // Keep three stars while below limit3, two while below limit2.
    float limit3 = 0.0f;
    float limit2 = 0.0f;
    // Stars sent to the result dialog by the count-up.
    int32_t starsSent = 0;
    // "20sec_to_star" warnings played, 0..2.
    int32_t warningsPlayed = 0;

protected:
    // A row whose limit has passed hides; the next row then moves up.
    void UpdateTipRows(PopUpWindow& window, bool snap) override;

private:
    void PlaceStars();
    void UpdateStars();
    void CountUp(float dt);
    // A completion star to the dialog's slot starsSent, from the icon (or from nowhere); counts it.
    void SendStar(TimeStarIcon* icon);
    // Hidden at once with fade 0, and its star sent.
    void SendIconStar(TimeStarIcon& icon);
};

// "hh:mm:ss" of the whole seconds.
PoolWString FormatTime(float seconds);
} // namespace Game

Handle<Game::TimePanel> CreateTimePanel();
