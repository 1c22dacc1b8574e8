#pragma once

#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/gui/Dialog.h"
#include "game/gui/Label.h"
#include "game/presentation/Animation.h"
#include "game/presentation/Particle.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
class Button;

// The result window of a won level. At creation it books the level's experience, writes the
// player's results and saves them; on a normal level it then drops in, bounces, freezes the time
// panel (which flies the earned stars into its slots) and counts the points up; on a bonus level it
// counts the collected items row by row instead. Its buttons go on or replay the level.
class LevelCompletedDialog : public Dialog
{
public:
    explicit LevelCompletedDialog(uint8_t bonusFlag);
    ~LevelCompletedDialog() override = default;

    // The constructor body.
    void Init(uint8_t bonusFlag);

    void Attach(Handle<> screen) override;
    void Detach(Handle<> screen) override;
    // Enter acts as the next button; Escape does not close the window.
    void OnKeyDown(int32_t key, int32_t flags) override;
    void Update(float dt) override;
    // Open pauses the level, Close lets it run again.
    void Open() override;
    void Close() override;
    void DrawOverlay(RenderQueue& queue) override;
    void DrawContent(RenderQueue& queue) override;

    void OnNextClicked(Handle<> sender);
    void OnRestartClicked(Handle<> sender);
    // Three empty star slots.
    void ResetSlots();

    // The bonus level's counting tick, shared by every dialog of the run.
    static float countTick;

    HandleArray starSlots;
    Handle<Animation> separatorImage;
    Handle<Animation> fieldCornerImage;
    Handle<Animation> fieldBorderImage;
    Handle<Animation> fieldBackgroundImage;
    Handle<Animation> rowIcon1;
    ChannelRef countChannel;
    SoundRef countSound;
    FloatRect fieldRect;
    FloatPoint separatorPos;
    Particle drop;
    Handle<Label> levelPointsLabel;
    int32_t levelPointsShown = 0;
    Handle<Label> totalPointsLabel;
    int32_t totalPointsShown = 0;
    int32_t stars = 0;
    bool counting = false;
    bool bonus = false;
    Handle<Label> row1Label;
    int32_t row1Count = 0;
    int32_t row1Factor = 0;
    Handle<Label> row2Label;
    int32_t row2Count = 0;
    int32_t row2Factor = 0;
    Handle<Label> row3Label;
    int32_t row3Count = 0;
    int32_t row3Factor = 0;
    Handle<Animation> rowIcon2;
    Handle<Animation> rowIcon3;
    bool starSoundPending = false;

private:
    void WriteResults();
    void CountNormal(float dt);
    void CountBonus(float dt);
    void DropStep(float dt);
    // The slots side by side below the header, their places rounded the given way.
    void PlaceSlots(float offsetY, float (*round)(float));
    // Starts the looped counting sound unless it already runs.
    void StartCountSound();
    // Right-aligned inset from the field's right edge, at the row.
    void Align(Label& label, float inset, float rowY);
    // The number in the label, aligned so.
    void ShowNumber(Label& label, int32_t value, float inset, float rowY);
    // A counted figure moved to the value: the counting sound and the number in the label, aligned
    // so; nothing when it stands there already.
    void MoveFigure(int32_t& figure, Label& label, int32_t value, float inset, float rowY);
    void ShowRows();
};
} // namespace Game

Handle<Game::LevelCompletedDialog> CreateLevelCompletedDialog(uint8_t bonusFlag);

// A second counted handle when the object is of the class, else the empty handle.
Handle<Game::LevelCompletedDialog> CastToLevelCompletedDialog(int32_t slot, __BaseClass__* object);

// A black label showing "0".
Handle<Game::Label> CreateZeroLabel(const FontRef& font);
// A black label with the text.
Handle<Game::Label> CreateBlackLabel(const PoolWString& text, const FontRef& font);
// The menu button on its extra large template.
Handle<Game::Button> CreateExtraLargeMenuButton();
