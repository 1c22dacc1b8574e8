/*
 * Tracks a level's time on a band that shrinks as the time grows toward bandLength, and adds three
 * effects: an ice sequence for the freeze-time bonus, a green sweep that gives time back to the
 * level, and a hover tip. InitBand must run first, because the per-frame methods dereference the
 * particle and overlay handles it creates without testing them. A subclass's Update then calls
 * UpdateIce and UpdateReturnedTime, and its Draw calls DrawBand. The particles and ice overlay are
 * separate screen objects, so AddEffects and RemoveEffects must be paired with attaching and
 * detaching. Both update methods write into the current Level: one sets its loaded flag, the other
 * lowers levelTime.
 */
#include "game/hud/TimeBand.h"

#include "engine/app/Log.h"
#include "game/app/Game.h"
#include "game/app/VideoMode.h"
#include "game/gui/ControlDraw.h"
#include "game/gui/TipRow.h"
#include "game/hud/TimePanel.h"
#include "game/level/Level.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/RenderQueue.h"
#include "game/presentation/ResourceTables.h"
#include "game/screens/Player.h"
#include "game/screens/ScreenHelpers.h"

namespace Game
{
namespace
{
// Keeps fills, fades and glows inside 0..1; 1.3 gives 1 and -0.2 gives 0.
float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Looks the sound up by its pooled name and wraps the result; callers test it before playing.
SoundRef Sound(const char* name)
{
    return SoundRef(GetSound(PoolString(name)).Get());
}

// Each effect comes from a particle file plus an editor record and sits on layer 101, below the
// ice overlay's layer 103 set in InitBand.
Handle<ParticlesObject> Particles(const char* file, const char* record)
{
    Handle<ParticlesObject> made = MakeParticlesObject(file, GetGameObjectEditor(PoolString(record)), 1);
    made->layer = 101;
    return made;
}

void Place(ParticlesObject& particles, float x, float y)
{
    particles.offsetX = x;
    particles.offsetY = y;
}

// Empty handles are skipped, so a missing effect does not stop the rest from being added.
void AddTo(GameScreen& screen, const Handle<>& object)
{
    if (object.Get() != nullptr)
        screen.AddObject(Handle<GameObject>(object.Slot(), true));
}

// Only an object the screen actually holds is removed, so removing twice or removing something
// never added does nothing.
void RemoveFrom(GameScreen& screen, const Handle<>& object)
{
    const int32_t index = screen.objects.IndexOf(object);
    if (index >= 0)
        screen.RemoveObjectAt(index);
}
} // namespace

// Cuts a vertical strip out of the frame's texture rectangle. A texture 200 wide starting at x 40,
// with u0 0.25 and u1 0.5, gives a source strip from x 90 that is 50 wide and full height. Nothing
// is drawn without an image or resource, or with a destination width of 0 or less.
void DrawImageShare(RenderQueue& queue, const Handle<Animation>& image, const FloatRect& dest, float u0, float u1,
                    Color colour)
{
    if (image.Get() == nullptr || !image->resource || dest.width <= 0.0f)
        return;
    FloatRect texture;
    ImageTableRef sheet = image->resource->GetFrameTexture(texture);
    const FloatRect share{texture.x + u0 * texture.width, texture.y, (u1 - u0) * texture.width, texture.height};
    queue.DrawImageRect(sheet.Get(), dest, share, colour);
}

// Null when there is no game or the level screen is not a Level, so every caller tests the result.
Level* TimeBand::CurrentLevel()
{
    return gGame != nullptr ? dynamic_cast<Level*>(gGame->levelScreen.Get()) : nullptr;
}

int32_t TimeBand::TimeMode()
{
    return gGame != nullptr && gGame->currentPlayer.Get() != nullptr ? gGame->currentPlayer->SelectedMode : 1;
}

void TimeBand::InitBand()
{
    timePanelImage = MakeAnimation("data\\images\\gui\\menu_achieve\\time_panel");
    bandImage = MakeAnimation("data\\images\\gui\\menu_achieve\\time_band");
    frozenBandImage = MakeAnimation("data\\images\\gui\\menu_achieve\\time_band_frozen");
    greenBandImage = MakeAnimation("data\\images\\gui\\menu_achieve\\time_band_green");
    freezeSound = Sound("time_bar_freeze");
    iceBreakSound = Sound("time_bar_ice_break");
    iceFillupParticles = Particles("data\\particles\\ice_fillup.pyro", "Objects\\TimePanel\\ice_fillup");
    iceParticles = Particles("data\\particles\\ice.pyro", "Objects\\TimePanel\\ice");
    iceSparklesParticles = Particles("data\\particles\\icesparkles.pyro", "Objects\\TimePanel\\icesparkles");
    iceBreakParticles = Particles("data\\particles\\ice_break.pyro", "Objects\\TimePanel\\ice_break");
    greenParticles = Particles("data\\particles\\green_time.pyro", "Objects\\TimePanel\\green");
    // The ice overlay is drawn over the band at layer 103, above the particles.
    iceOverlay = CreateTimePanelIce();
    iceOverlay->layer = 103;
    frozen = false;
    frozenTime = -1.0f;
    iceActive = false;
    iceBreakTimer = -1.0f;
    iceFill = 0.0f;
    greenX = 0.0f;
    greenFade = 0.0f;
    greenGlow = 0.0f;
    returnTime = -1.0f;
    // A greenStart far beyond any band width keeps DrawBand's green segment hidden until a sweep
    // sets it, since that draw needs greenStart below greenX.
    greenStart = 999999.0f;
    layer = 100;
    hittable = true;
}

void TimeBand::CheckBandLength()
{
    // A NaN limit also fails this test and is replaced by 0, so FractionLeft then returns 0 and
    // the band stays empty.
    if (bandLength > 0.0f)
        return;
    appLog("time band: the level's time limit %g is not above 0; the band stays empty", double(bandLength));
    bandLength = 0.0f;
}

float TimeBand::FractionLeft(float time) const
{
    if (!(bandLength > 0.0f))
        return 0.0f;
    // With bandLength 300, time 75 gives 0.75 left; any time past the length gives 0.
    const float fraction = 1.0f - time / bandLength;
    return fraction < 0.0f ? 0.0f : fraction;
}

float TimeBand::ShownTime() const
{
    // After the freeze this is the counting-up frozenTime rather than the level's clock.
    if (frozen)
        return frozenTime;
    const Level* level = CurrentLevel();
    return level != nullptr ? level->levelTime : 0.0f;
}

FloatRect TimeBand::BandRect() const
{
    return FrameOf(bandImage);
}

void TimeBand::UpdateBounds()
{
    const FloatRect frame = FrameOf(timePanelImage);
    // Shifted by the wide-screen offset, just as DrawBand shifts the band, so the hover area
    // matches what is drawn.
    x = frame.x + float(WideScreenOffset);
    y = frame.y;
    width = frame.width;
    height = frame.height;
}

void TimeBand::OnMouseEnter()
{
    hovered = true;
}

void TimeBand::OnMouseLeave()
{
    hovered = false;
}

void TimeBand::UpdateTip(float dt, bool allowed)
{
    if (hovered && !frozen && allowed)
    {
        // On the first hovered frame there is no tip yet, so ShowTip gets -1 and builds it; later
        // frames pass dt. A hidden tip is removed only once its fade reaches exactly 0, so it
        // fades out before it leaves the level.
        ShowTip(Tip() == nullptr ? -1.0f : dt);
        if (PopUpWindow* window = Tip())
            window->shown = true;
    }
    else if (PopUpWindow* window = Tip())
        window->shown = false;
    if (const PopUpWindow* window = Tip(); window != nullptr && !window->shown && window->fade == 0.0f)
        RemoveTip();
}

void TimeBand::ShowTip(float x)
{
    // Only the -1 marker is read from x.
    const bool first = x == -1.0f;
    if (first)
    {
        Handle<PopUpWindow> made = CreatePopUpWindow();
        tip = made;
        if (Level* level = CurrentLevel())
            level->AddObject(made);
        // The rows are built before UpdateTipRows runs, because it refreshes rows that must
        // already exist.
        BuildTipTexts(*made.Get());
        made->shown = true;
    }
    PopUpWindow* window = Tip();
    if (window == nullptr)
        return;
    UpdateTipRows(*window, first);
    for (int32_t r = 0; r < window->rows.Count(); ++r)
        TipRow::LayoutPair(window->rows.At(r));
    window->Layout(0.0f, 0.0f, Handle<GameObject>::FromIndex(ownHandle));
    if (first)
    {
        // On creation every frame value jumps straight to its target, so the tip appears in place
        // instead of sliding in; the tiny Update then applies those values.
        for (AnimatedFloat* value : {&window->frameX, &window->frameY, &window->frameWidth, &window->frameHeight})
        {
            value->start = value->target;
            value->t = 1.0f;
        }
        window->Update(0.001f);
    }
}

void TimeBand::RemoveTip()
{
    // The handle is cleared first, so Tip() returns null even when there is no level to remove the
    // tip from.
    Handle<> gone = tip;
    tip = Handle<>();
    if (Level* level = CurrentLevel())
        RemoveFrom(*level, gone);
}

void TimeBand::BuildModeRow(PopUpWindow& window, bool relaxName)
{
    const FontRef font = DefaultFont();
    PoolWString lead = GameText("time bar mode tip");
    lead.Append(PoolWString(u" "));
    Handle<TextInfo> first = CreateTextInfoWithFont(lead, font, FloatPoint(0.0f, 0.0f), kBlack);
    PopUpRow row;
    row.Append(first);
    const int32_t mode = TimeMode();
    // Mode 2 shows "mode hardcore" in red. Mode 0 shows "mode relax" in green only when relaxName
    // is set, and otherwise no name. Any other mode shows "mode normal" in green.
    const char* name = mode == 2 ? "mode hardcore" : mode == 0 ? (relaxName ? "mode relax" : nullptr) : "mode normal";
    if (name != nullptr)
    {
        const Color colour = mode == 2 ? Color{{191, 0, 0, 255}} : Color{{74, 141, 61, 255}};
        Handle<TextInfo> second = CreateTextInfoWithFont(GameText(name), font, FloatPoint(0.0f, 0.0f), colour);
        const float both = TipRow::ItemSize(*first.Get()).x + TipRow::ItemSize(*second.Get()).x;
        // This centres the pair on 100: texts 60 and 40 wide give the lead a left margin of 50.
        first->margins.left = int32_t(RoundHalfDown(100.0f - both / 2.0f));
        row.Append(second);
    }
    window.rows.Append(row);
}

void TimeBand::SetTimeText(PopUpRow& row, float seconds)
{
    // An empty row is left alone.
    if (row.Count() == 0)
        return;
    const TextInfo& old = *row.At(row.Count() - 1).Get();
    Handle<TextInfo> text =
        CreateTextInfoWithFont(FormatTime(seconds), DefaultFont(), FloatPoint(0.0f, 0.0f), kBlack);
    // It takes the old text's place and fade, so the time does not slide in anew every frame.
    text->offsetX = old.offsetX;
    text->offsetY = old.offsetY;
    text->alpha = old.alpha;
    text->margins = old.margins;
    row.At(row.Count() - 1) = text;
}

void TimeBand::TipLines(const PopUpWindow& window, float& line, float& base)
{
    float first = 0.0f;
    if (window.rows.Count() > 0 && window.rows.ItemAt(0).Count() > 0)
        first = TipRow::ItemSize(*window.rows.ItemAt(0).ItemAt(0).Get()).y;
    line = first + 1.0f;
    base = RoundHalfDown(first / 2.0f);
}

void TimeBand::UpdateIce(float dt)
{
    const FloatRect band = BandRect();
    const float side = float(WideScreenOffset);
    TimePanelIce& overlay = *iceOverlay.Get();
    overlay.x = band.x;
    overlay.y = band.y - 15.0f;
    overlay.width = band.width;
    overlay.height = band.height;
    const float iceWidth = FrameW(overlay.iceImage);
    if (iceActive)
    {
        // The fill grows by half per second, so the ice covers the band after 2 seconds, eased by
        // a sine curve. The break timer is held at 0 so that the first frame without ice starts
        // the break.
        iceFill = Clamp01(iceFill + dt * 0.5f);
        overlay.coverage = EaseInOutSine(iceFill);
        iceBreakTimer = 0.0f;
        if (overlay.coverage < 1.0f)
        {
            // The freeze sound starts once per fill, because the channel stays set until the
            // coverage is full.
            if (!freezeChannel && freezeSound)
                freezeChannel = freezeSound->PlayAt(x, false);
            iceFillupParticles->Start(0.0f);
            const float w = iceFillupParticles->width;
            // The fill-up sparks move from the ice image's right end to its left as the coverage
            // grows: coverage 0 puts them at iceWidth - w, coverage 1 at 0, each centred by
            // subtracting half their width.
            Place(*iceFillupParticles.Get(),
                  side + band.x + mathFloor((1.0f - overlay.coverage) * (iceWidth - w)) - w / 2.0f, band.y);
        }
        else
        {
            freezeChannel = ChannelRef();
            iceFillupParticles->Stop(false);
            iceParticles->Start(0.0f);
            iceSparklesParticles->Start(0.0f);
        }
    }
    else if (iceBreakTimer == 0.0f)
    {
        iceParticles->Stop(false);
        iceSparklesParticles->Stop(false);
        iceBreakParticles->Stop(false);
        iceBreakParticles->Start(0.0f);
        if (iceBreakSound)
            iceBreakSound->PlayAt(x, false);
        // The break then runs for 1.5 seconds, counted down by the next branch.
        iceBreakTimer = 1.5f;
    }
    else if (iceBreakTimer > 0.0f)
        iceBreakTimer -= dt;
    else
    {
        // No ice, or its break is over: the level's clock runs again.
        overlay.coverage = 0.0f;
        iceFill = 0.0f;
        if (Level* level = CurrentLevel())
            level->loaded = true;
        iceBreakTimer = -1.0f;
    }
    // The other three ice effects are placed at the middle of the ice image, 10 pixels to the
    // left, on every frame whatever the state.
    const float iceX = iceWidth / 2.0f + band.x - 10.0f + side;
    for (ParticlesObject* particles : {iceParticles.Get(), iceBreakParticles.Get(), iceSparklesParticles.Get()})
        Place(*particles, iceX, band.y);
}

void TimeBand::UpdateReturnedTime(float dt)
{
    const FloatRect band = BandRect();
    Level* level = CurrentLevel();
    const float levelTime = level != nullptr ? level->levelTime : 0.0f;
    const float endX = FractionLeft(levelTime) * band.width;
    if (returnTime > 0.0f)
    {
        greenParticles->Start(0.0f);
        // While time is owed, the sweep moves right at half the band's width per second.
        greenX += band.width * dt * 0.5f;
        if (greenX > endX && band.width > 0.0f)
        {
            // The sweep's overshoot past the band's end is turned into seconds and taken from both
            // returnTime and levelTime, which moves the end right after the sweep. With a band 200
            // wide and a length of 300, an overshoot of 4 pixels gives 6 seconds, capped at what
            // is still owed.
            float step = (greenX - endX) / band.width * bandLength;
            if (step > returnTime)
                step = returnTime;
            returnTime -= step;
            if (level != nullptr)
                level->levelTime -= step;
        }
        else
            greenStart = greenX;
        Place(*greenParticles.Get(), band.x + float(WideScreenOffset) + greenX - greenParticles->width / 2.0f, band.y);
    }
    // greenFade rises by dt while the sweep lies inside the filled band and falls by dt otherwise.
    greenFade = Clamp01(greenFade + (greenX > 0.0f && greenX < endX ? dt : -dt));
    if (greenFade > 0.0f && greenX > 0.0f && greenX > greenGlow)
        greenGlow = Clamp01(greenGlow + 2.0f * dt);
    else if (greenFade == 0.0f && greenGlow != 0.0f)
        greenGlow = Clamp01(greenGlow - dt / 6.0f);
    else if (greenGlow == 0.0f)
    {
        greenX = 0.0f;
        greenGlow = 99999.0f;
        greenParticles->Stop(false);
    }
}

void TimeBand::DrawBand(RenderQueue& queue)
{
    const float side = float(WideScreenOffset);
    if (timePanelImage.Get() != nullptr)
        timePanelImage->Draw(queue, FloatPoint(side, 0.0f), kWhite);
    const Level* level = CurrentLevel();
    // A level whose loaded flag is clear gets the frozen band; UpdateIce sets that flag again once
    // the ice is gone.
    const Handle<Animation>& image = level == nullptr || level->loaded ? bandImage : frozenBandImage;
    const FloatRect band = BandRect();
    const float fraction = FractionLeft(ShownTime());
    // The visible width is floored to whole pixels, and the next one-pixel column takes the
    // dropped fraction as its alpha. Width 200 with 0.7525 left gives 150 full pixels plus a
    // column at alpha 127.
    const float w = mathFloor(band.width * fraction);
    const float left = band.x + side;
    if (!(band.width > 0.0f) || !(bandLength > 0.0f))
        return;
    DrawImageShare(queue, image, FloatRect{left, band.y, w, band.height}, 0.0f, w / band.width, kWhite);
    if (fraction < 1.0f)
    {
        // The band's end moves by fractions of a pixel.
        const uint8_t alpha = uint8_t((band.width * fraction - w) * 255.0f);
        DrawImageShare(queue, image, FloatRect{left + w, band.y, 1.0f, band.height}, w / band.width,
                       (w + 1.0f) / band.width, Color{{255, 255, 255, alpha}});
    }
    if (greenStart < greenX)
    {
        // The green segment spans from greenStart to the band's current end and fades with
        // greenGlow; the idle value 99999 clamps to full opacity.
        const uint8_t alpha = uint8_t(Clamp01(greenGlow) * 255.0f);
        DrawImageShare(queue, greenBandImage, FloatRect{left + greenStart, band.y, w - greenStart, band.height},
                       greenStart / band.width, w / band.width, Color{{255, 255, 255, alpha}});
    }
}

void TimeBand::AddEffects(GameScreen& screen)
{
    // The same six objects, in the same order, are taken off again by RemoveEffects.
    AddTo(screen, iceParticles);
    AddTo(screen, iceBreakParticles);
    AddTo(screen, iceFillupParticles);
    AddTo(screen, iceSparklesParticles);
    AddTo(screen, iceOverlay);
    AddTo(screen, greenParticles);
}

void TimeBand::RemoveEffects(GameScreen& screen)
{
    RemoveFrom(screen, iceParticles);
    RemoveFrom(screen, iceBreakParticles);
    RemoveFrom(screen, iceFillupParticles);
    RemoveFrom(screen, iceSparklesParticles);
    RemoveFrom(screen, iceOverlay);
    RemoveFrom(screen, greenParticles);
}
} // namespace Game
