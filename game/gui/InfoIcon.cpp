/*
 * Runs the level icon's delayed show and hide fade and passes the pointer on to the icon's owner.
 * Show and Hide set the target state and either start a countdown or set the fade at once. Update
 * counts elapsed up to the delay, then moves the fade toward the state at 3 per second, and keeps
 * the icon hittable only while it is shown and has an owner. Mouse events go to the owner handle,
 * read again on each call; Detach and ReleaseLinks clear that handle.
 */
#include "game/gui/InfoIcon.h"

#include "game/gui/ControlDraw.h"
#include "game/presentation/RenderQueue.h"

namespace Game
{
InfoIcon::InfoIcon()
{
    Init();
}

// SetImage runs Init itself, so this constructor reaches the same reset state before loading.
InfoIcon::InfoIcon(const char* imageName)
{
    SetImage(imageName);
}

void InfoIcon::Init()
{
    image = Handle<Animation>();
    // Anchor lookups read the icon's own record and its defaults, not a placed object's.
    editorRecord = &ownEditor;
    shown = false;
    fade = 0.0f;
    delay = 0.0f;
    elapsed = 0.0f;
    fading = false;
    ignoreHover = false;
}

void InfoIcon::SetImage(const char* imageName)
{
    Init();
    image = CreateNamedAnimation(PoolString(imageName));
    // The icon's size is taken from its image's frame.
    width = FrameW(image);
    height = FrameH(image);
}

void InfoIcon::Show(float time)
{
    if (shown)
        return;
    fading = true;
    shown = true;
    if (time >= 0.0f)
    {
        // This is a countdown: the fade stays where it is until elapsed reaches delay in Update.
        delay = time;
        elapsed = 0.0f;
    }
    else
    {
        fade = 1.0f;
        // With delay at -1, Update neither counts nor steps the fade, since the clamped elapsed
        // never equals -1; the fade was already set here.
        delay = -1.0f;
    }
    if (image.Get() != nullptr)
        image->elapsed = 0.0f;
}

void InfoIcon::Hide(float time)
{
    if (!shown)
        return;
    fading = true;
    shown = false;
    if (time >= 0.0f)
    {
        delay = time;
        elapsed = 0.0f;
    }
    else
    {
        fade = 0.0f;
        delay = -1.0f;
    }
}

void InfoIcon::Detach(Handle<>)
{
    ReleaseLinks();
}

void InfoIcon::ReleaseLinks()
{
    owner = Handle<GameObject>();
}

void InfoIcon::OnMouseDown(const FloatPoint& point, int32_t button)
{
    // An event goes to the owner only while its handle resolves; an icon without an owner swallows
    // the event.
    if (Handle<GameObject> target = owner; target.Get() != nullptr)
        target->OnMouseDown(point, button);
}

void InfoIcon::OnMouseMove(const FloatPoint& point, int32_t button)
{
    if (Handle<GameObject> target = owner; target.Get() != nullptr)
        target->OnMouseMove(point, button);
}

void InfoIcon::OnMouseUp(const FloatPoint& point, int32_t button)
{
    if (Handle<GameObject> target = owner; target.Get() != nullptr)
        target->OnMouseUp(point, button);
}

void InfoIcon::OnDoubleClick(const FloatPoint& point)
{
    if (Handle<GameObject> target = owner; target.Get() != nullptr)
        target->OnDoubleClick(point);
}

void InfoIcon::OnMouseHover(const FloatPoint& point)
{
    if (Handle<GameObject> target = owner; target.Get() != nullptr && !ignoreHover)
        target->OnMouseHover(point);
}

void InfoIcon::OnMouseEnter()
{
    if (Handle<GameObject> target = owner; target.Get() != nullptr && !ignoreHover)
        target->OnMouseEnter();
}

void InfoIcon::OnMouseLeave()
{
    if (Handle<GameObject> target = owner; target.Get() != nullptr && !ignoreHover)
        target->OnMouseLeave();
}

void InfoIcon::Update(float dt)
{
    // A hidden or orphaned icon cannot be pointed at.
    hittable = glowOnHover = shown && owner.Slot() > 0;
    if (delay >= 0.0f)
    {
        elapsed += dt;
        // elapsed is clamped to 0..delay so that the equality test below fires once the countdown
        // is done. With delay 0.5 and dt 0.2, elapsed goes 0.2, 0.4, 0.5, and the fade starts
        // moving on the third step.
        elapsed = elapsed < 0.0f ? 0.0f : (elapsed > delay ? delay : elapsed);
    }
    if (elapsed == delay)
    {
        // fade moves by at most 3*dt toward shown taken as 0 or 1. fading clears once fade lands
        // on either end.
        fade = StepToward(fade, shown, 3.0f * dt);
        fading = fade != 0.0f && fade != 1.0f;
    }
    if (image.Get() != nullptr)
        image->Advance(dt);
}

void InfoIcon::Draw(RenderQueue& queue)
{
    // Nothing is drawn while the queue has a preset selected, so the icon is left out of such
    // passes.
    if (queue.SelectedPreset() != nullptr || image.Get() == nullptr || !image->resource)
        return;
    image->Draw(queue, FloatPoint(RoundHalfDown(x), RoundHalfDown(y)), Color::WithAlpha(kWhite, fade));
}
} // namespace Game

Handle<Game::InfoIcon> CreateInfoIcon()
{
    return CreateObject<Game::InfoIcon>();
}

Handle<Game::InfoIcon> CreateInfoIcon(const char* imageName)
{
    return CreateObject<Game::InfoIcon>(imageName);
}
