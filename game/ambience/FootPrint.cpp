/*
 * Runs a footprint that fades away. Init picks the image from the direction code and its sign,
 * mirrors the west-facing ones, and adds the print to the level screen on layer -1. Update lowers
 * alpha by 0.25 per second and removes the print at 0. Draw shrinks it to 0.85 around the pivot at
 * 80% of the current alpha.
 */
#include "game/ambience/FootPrint.h"

#include "game/app/Game.h"
#include "game/objects/GameScreen.h"
#include "game/objects/GameShortcuts.h"
#include "game/presentation/RenderQueue.h"

#include <algorithm>
#include <string>

namespace Game
{
FootPrint::FootPrint(int32_t direction, const FloatPoint* position, const FloatPoint* pivot)
{
    Init(direction, position, pivot);
}

void FootPrint::Init(int32_t direction, const FloatPoint* position, const FloatPoint* pivot)
{
    // Only five directions are drawn: the three facing west show the east-facing ones mirrored.
    static const char* const kDirections[] = {"n", "ne", "e", "se", "s", "se", "e", "ne"};
    // The sign picks the frame folder, positive "008" and negative "002". For example, -7 gives
    // code 7 and folder "e" with "\002", mirrored.
    const int32_t code = direction < 0 ? -direction : direction;
    if (code >= 1 && code <= 8)
    {
        const std::string name = std::string("data\\images\\particles\\footprints\\") + kDirections[code - 1] +
                                 (direction > 0 ? "\\008" : "\\002");
        image = MakeAnimation(name.c_str());
        if (code >= 6)
            image->mirrorX = 1;
    }
    alpha = 1.0f;
    layer = -1;
    x = position->x;
    y = position->y;
    pivotOffset = *pivot;
    if (GameScreen* screen = LevelScreen())
        screen->AddObject(Handle<GameObject>::FromIndex(ownHandle));
}

void FootPrint::Update(float dt)
{
    // From 1, alpha reaches 0 after four seconds, and the clamp keeps it there.
    alpha = std::clamp(alpha - 0.25f * dt, 0.0f, 1.0f);
    if (alpha != 0.0f)
        return;
    if (GameScreen* screen = LevelScreen())
    {
        // Held until the step ends: the screen's reference may be the last one.
        const Handle<> self = Handle<>::FromIndex(ownHandle);
        const int32_t index = screen->objects.IndexOf(self);
        if (index >= 0)
            screen->RemoveObjectAt(index);
    }
}

void FootPrint::Draw(RenderQueue& queue)
{
    if (image.Get() == nullptr)
        return;
    const Transform2D saved = queue.transform2D;
    const FloatPoint pivot{x + pivotOffset.x, y + pivotOffset.y};
    // The scale is centred on the pivot and combined with the saved transform. The saved transform
    // is restored afterwards so later draws are not shrunk.
    queue.transform2D = Transform2D::Multiply(Transform2D::AroundPoint(Transform2D::Scale(0.85f), pivot), saved);
    // For example, alpha 0.5 gives 0.5 × 0.8 × 255 = 102.
    image->Draw(queue, {x, y}, Color{{255, 255, 255, uint8_t(int32_t(alpha * 0.8f * 255.0f))}});
    queue.transform2D = saved;
}
} // namespace Game

Handle<Game::FootPrint> CreateFootPrint(int32_t direction, const FloatPoint* position, const FloatPoint* pivot)
{
    return CreateObject<Game::FootPrint>(direction, position, pivot);
}
