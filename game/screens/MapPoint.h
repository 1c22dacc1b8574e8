#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "game/gui/PopUpWindow.h"
#include "game/objects/GameObject.h"
#include "game/presentation/Animation.h"
#include "game/presentation/SoundResource.h"

#include <cstdint>

namespace Game
{
// One level on the world map: its sign shows whether the level is locked, open or won, a flag
// stands over the selected level, and a pop-up tells the level's header, points and stars (or why
// it is locked) while the pointer rests on it.
class MapPoint : public GameObject
{
public:
    explicit MapPoint(int32_t levelNumber);

    // The constructor body.
    void Init(int32_t levelNumber);

    // Open, completed and stars from the level's rating in the current player's statistics.
    void SetStateFromRating(int32_t rating);

    void OnMouseDown(const FloatPoint& point, int32_t button) override;
    void OnDoubleClick(const FloatPoint& point) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Update(float dt) override;
    // The yellow sign's box at the anchor, whatever the state.
    void UpdateBounds() override;
    void Draw(RenderQueue& queue) override;

    // The info pop-up: made, filled and laid out at once when dt is -1, else glided.
    void UpdateInfoPopUp(float dt);
    void FillInfoPopUp();
    void LayoutPopUpRow(int32_t row, float centre, float dt);
    void HidePopUpRow(int32_t row);
    void CentrePopUpRow(int32_t row);
    void CreateLockedPopUp();
    void RemoveInfoPopUp();
    void RemoveLockedPopUp();

    Handle<Animation> yellow;
    Handle<Animation> yellowSelected;
    Handle<Animation> green;
    Handle<Animation> greenSelected;
    Handle<Animation> red;
    Handle<Animation> redSelected;
    Handle<Animation> star;
    Handle<Animation> flag;
    Handle<PopUpWindow> infoPopUp;
    // Best star count of a won level; 0 otherwise.
    int32_t stars = 0;
    bool open = true;
    bool completed = false;
    bool selected = false;
    int32_t level = 0;
    int32_t levelIndex = 0;
    // The flag's alpha.
    float selectionFade = 0.0f;
    // Given the point's handle on a click.
    Callback callback;
    SoundRef clickSound;
    Handle<PopUpWindow> lockedPopUp;
    bool bonus = false;
    Handle<Animation> bonusSelected;
    Handle<Animation> bonusImage;

private:
    FloatPoint Anchor() const;
};
} // namespace Game

Handle<Game::MapPoint> CreateMapPoint(int32_t levelNumber);
