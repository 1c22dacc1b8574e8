/*
 * Draws a map object's selection ring from four coloured images. Each colour's strength follows a
 * per-state fade, and the whole ring is multiplied by a hover fade. Update advances the fades each
 * frame, and Draw then reads them together with the owner's position, its kind record and the
 * pulse clock. The owner handle is borrowed: it is never released, even in the destructor.
 */
#include "game/level/ObjectSelection.h"

#include "game/app/Game.h"
#include "game/gui/ControlDraw.h"
#include "game/objects/GameScreen.h"
#include "game/presentation/Animation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Game
{
namespace
{
Handle<> RingImage(const char* name)
{
    // The name is appended to a fixed folder path to build the image path.
    return CreateNamedAnimation(PoolString((std::string("data\\images\\objects\\select\\") + name).c_str()));
}

Handle<Animation> AsAnimation(const Handle<>& image)
{
    // The generic handle's slot is reread as an Animation handle, with no type check. Draw skips
    // images whose Get is null.
    return Handle<Animation>::FromIndex(image.Slot());
}
} // namespace

ObjectSelection::ObjectSelection()
{
    Init();
}

ObjectSelection::~ObjectSelection()
{
    // The owner is not ours to release.
    std::construct_at(&owner);
}

void ObjectSelection::Init()
{
    // The object's editor record points at its own record member.
    editorRecord = &record;
    blueImage = RingImage("blue");
    redImage = RingImage("red");
    yellowImage = RingImage("yellow");
    greenImage = RingImage("green");
    bigBlueImage = RingImage("big_blue");
    bigRedImage = RingImage("big_red");
    bigYellowImage = RingImage("big_yellow");
    bigGreenImage = RingImage("big_green");
    state = 0;
    time = 0.0f;
    hoverFade = 0.0f;
    big = false;
    enabled = true;
    hidden = false;
    std::fill(std::begin(stateFades), std::end(stateFades), 0.0f);
}

bool ObjectSelection::UpdateFades(float dt)
{
    time += dt;
    // The fades are kept in the order of states 2, 3, 0 and 1.
    const int32_t states[4] = {2, 3, 0, 1};
    for (int32_t i = 0; i < 4; ++i)
        stateFades[i] = StepToward(stateFades[i], state == states[i], 5.0f * dt);
    auto* target = dynamic_cast<GameObject*>(owner.Get());
    const bool hover = target != nullptr && target->hovered && target->glowOnHover && enabled && !hidden;
    hoverFade = StepToward(hoverFade, hover, 5.0f * dt);
    return hover;
}

void ObjectSelection::Update(float dt)
{
    UpdateFades(dt);
}

void ObjectSelection::Draw(RenderQueue& queue)
{
    auto* screen = gGame != nullptr ? dynamic_cast<GameScreen*>(gGame->levelScreen.Get()) : nullptr;
    // The ring is hidden entirely during a quake or while input is restricted.
    if (screen != nullptr && (screen->quakeActive || screen->inputRestricted))
        return;
    auto* target = dynamic_cast<GameObject*>(owner.Get());
    if (target == nullptr || hoverFade == 0.0f)
        return;
    // The owner's kind record sizes and shifts its ring, as it does the tutorial's light over it.
    const ObjectEditor* kind = target->editorRecord;
    const float scale = kind != nullptr ? kind->selectionSize : 1.0f;
    const float shiftX = kind != nullptr ? float(kind->selectionX) : 0.0f;
    const float shiftY = kind != nullptr ? float(kind->selectionY) : 0.0f;
    // The picture's offset moves the ring off the owner's middle, as it moves the tip's light over
    // the owner: a picture with its top left at its point lies centred.
    const FloatRect frame = FrameOf(AsAnimation(big ? bigRedImage : redImage));
    FloatRect rect;
    // The ring's box is centred on the owner. For example, an owner at x 100 and width 40 has its
    // centre at 120; a frame at x -10 and width 60 has its centre at 20; at scale 1 this gives
    // rect.x 100.
    rect.x = target->x + target->width * 0.5f - (frame.x + frame.width * 0.5f) * scale + shiftX + offsetX;
    rect.y = target->y + target->height * 0.5f - (frame.y + frame.height * 0.5f) * scale + shiftY + offsetY;
    rect.width = frame.width * scale;
    rect.height = frame.height * scale;
    // This is the pulse. At scale 1 and normal size, k peaks at 2.5, so the width grows by 5 and
    // the height by 2.5, and the ring stays centred.
    const float k = std::sin(time * 5.0f) * scale * (big ? 5.0f : 2.5f);
    rect.x -= k;
    rect.width += 2.0f * k;
    rect.y -= k * 0.5f;
    rect.height += k;
    struct Layer
    {
        const Handle<>* image;
        float fade;
    };
    // Red uses the state 2 fade, green state 0, blue state 3 and yellow state 1, following the
    // fade order in stateFades.
    const Layer layers[4] = {{big ? &bigRedImage : &redImage, stateFades[0]},
                             {big ? &bigGreenImage : &greenImage, stateFades[2]},
                             {big ? &bigBlueImage : &blueImage, stateFades[1]},
                             {big ? &bigYellowImage : &yellowImage, stateFades[3]}};
    for (const Layer& layer : layers)
    {
        Handle<Animation> image = AsAnimation(*layer.image);
        if (image.Get() == nullptr)
            continue;
        // The alpha is the state fade times the hover fade. For example, 0.5 × 1 gives an alpha
        // byte of 127.
        const float alpha = layer.fade * hoverFade;
        image->DrawScaled(queue, rect, 0.0f, FloatPoint{}, Color{255, 255, 255, uint8_t(alpha * 255.0f)});
    }
}
} // namespace Game

Handle<Game::ObjectSelection> CreateObjectSelection()
{
    return CreateObject<Game::ObjectSelection>();
}
