/*
 * Drives one main-menu comic page. The page index picks an editor record, a picture animation, a
 * glow animation and a screen id. Init places the page at the editor record's touch area, shifted
 * left. Update advances the fade-in of an opening page, and otherwise decays the pulse and follows
 * the hover. Draw renders the glow additively and then the picture over it, and a click on an
 * unlocked page that is not opening asks the game for its screen.
 */
#include "game/presentation/MenuComicsObject.h"

#include "game/app/Game.h"
#include "game/objects/CheckedCast.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/Animation.h"
#include "game/presentation/DrawState.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
struct Page
{
    const char* editor;
    const char* picture;
    const char* light;
    int32_t screenId;
};

// Indexed by the page number Init receives. A page outside 0 to kPages - 1 keeps no editor record
// or animations, so UpdateBounds and Draw do nothing for it.
constexpr Page kPageTable[MenuComicsObject::kPages] = {
    {"Objects\\01_comics", "data\\images\\mainmenu\\01_comics\\image", "data\\images\\mainmenu\\01_comics\\light", 4001},
    {"Objects\\02_comics", "data\\images\\mainmenu\\02_comics\\image", "data\\images\\mainmenu\\02_comics\\light", 4002},
    {"Objects\\03_comics", "data\\images\\mainmenu\\03_comics\\image", "data\\images\\mainmenu\\03_comics\\light", 4003},
    {"Objects\\04_comics", "data\\images\\mainmenu\\04_comics\\image", "data\\images\\mainmenu\\04_comics\\light", 4004},
    {"Objects\\05_comics", "data\\images\\mainmenu\\05_comics\\image", "data\\images\\mainmenu\\05_comics\\light", 4005},
};

// The pages stand 171 pixels left of their editor place.
constexpr float kShiftX = 171.0f;

float Limited(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

Color White(uint8_t alpha)
{
    return Color{{255, 255, 255, alpha}};
}
} // namespace

MenuComicsObject::MenuComicsObject(int32_t page, uint8_t unlockedIn)
{
    Init(page, unlockedIn);
}

void MenuComicsObject::Init(int32_t page, uint8_t unlockedIn)
{
    if (page >= 0 && page < kPages)
    {
        const Page& p = kPageTable[page];
        editorRecord = ObjectEditor::GetOrCreate(PoolString(p.editor));
        picture = MakeAnimation(p.picture);
        light = MakeAnimation(p.light);
        screenId = p.screenId;
    }
    unlocked = unlockedIn;
    opening = 0;
    holdTime = 2.0f;
    lightPulse = 0.0f;
    lightHover = 0.0f;
    // A locked page starts with its picture invisible. Update returns at once for it, so the
    // picture stays hidden until StartOpening.
    pictureAlpha = unlocked ? 1.0f : 0.0f;
    layer = 1;
    updateWhenPaused = true;
    updated = true;
    // Needs the editorRecord set above; without one the bounds stay as they were.
    UpdateBounds();
}

void MenuComicsObject::StartOpening()
{
    unlocked = 1;
    opening = 1;
    // The fade restarts from nothing even when the picture was already fully shown.
    pictureAlpha = 0.0f;
    holdTime = 2.0f;
    lightPulse = 0.0f;
    lightHover = 0.0f;
}

void MenuComicsObject::UpdateBounds()
{
    if (!editorRecord)
        return;
    // Only the horizontal position is shifted; the size is the editor's touch area as it stands.
    x = editorRecord->touchX - kShiftX;
    y = editorRecord->touchY;
    width = editorRecord->touchWidth;
    height = editorRecord->touchHeight;
}

void MenuComicsObject::OnMouseDown(const FloatPoint&, int32_t)
{
    // An opening page ignores clicks until its hold time has run out.
    if (!unlocked || opening || !gGame)
        return;
    gGame->fade = 0.0f;
    gGame->requestedScreen = screenId;
}

void MenuComicsObject::OnMouseEnter()
{
    hovered = true;
}

void MenuComicsObject::OnMouseLeave()
{
    hovered = false;
}

void MenuComicsObject::Update(float dt)
{
    if (!unlocked)
        return;
    if (opening)
    {
        // While opening, all three values rise by a quarter per second, so from 0 they reach 1
        // after 4 seconds.
        const float a = dt / 4.0f;
        lightPulse = Limited(lightPulse + a);
        pictureAlpha = Limited(pictureAlpha + a);
        lightHover = Limited(lightHover + a);
        // The hold counts down only once the picture is full. With holdTime 2, opening ends and
        // clicks are taken about 6 seconds after StartOpening.
        if (pictureAlpha == 1.0f)
        {
            if (holdTime > 0.0f)
                holdTime -= dt;
            if (holdTime <= 0.0f)
                opening = 0;
        }
        return;
    }
    // After opening, the pulse falls by 1 per second. The hover glow rises or falls by 4 per
    // second, so it reaches full in a quarter of a second.
    lightPulse = Limited(lightPulse - dt);
    lightHover = Limited(hovered ? lightHover + 4.0f * dt : lightHover - 4.0f * dt);
}

uint8_t MenuComicsObject::LightAlpha() const
{
    // The glow runs from 0.2 to 0.4 of full, times the hover: pulse 1 and hover 1 give (0.2 + 0.2)
    // x 255 = 102, and no hover gives 0.
    return uint8_t(int32_t((lightPulse * 0.2f + 0.2f) * lightHover * 255.0f));
}

uint8_t MenuComicsObject::PictureAlpha() const
{
    return uint8_t(int32_t(pictureAlpha * 255.0f));
}

void MenuComicsObject::Draw(RenderQueue& queue)
{
    if (light.Get())
    {
        // The earlier preset is restored after the glow, so the picture and later draws keep the
        // queue's previous blending.
        const BlendPreset* remembered = queue.SelectedPreset();
        queue.SetBlendPreset(&BlendAdditive);
        light->Draw(queue, {-kShiftX, 0.0f}, White(LightAlpha()));
        queue.SetBlendPreset(remembered);
    }
    if (picture.Get())
        picture->Draw(queue, {-kShiftX, 0.0f}, White(PictureAlpha()));
}
} // namespace Game

Handle<Game::MenuComicsObject> CreateMenuComicsObject(int32_t page, uint8_t shown)
{
    // shown is passed to Init as the unlocked flag.
    return CreateObject<Game::MenuComicsObject>(page, shown);
}

Handle<Game::MenuComicsObject> CastToMenuComicsObject(const Handle<>& handle)
{
    return CheckedCast<Game::MenuComicsObject>(handle);
}
