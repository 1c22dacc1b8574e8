/*
 * Builds a water lily from its editor record, where variant 0 loads the leaf image and variant 1
 * the flower. After that the lily only advances its own phase clock and draws that image at the
 * placement point, shifted vertically by a sine of the phase.
 */
#include "game/ambience/Lily.h"

#include "core/Maths.h"
#include "core/Random.h"
#include "game/level/ObjectJob.h"
#include "game/presentation/RenderQueue.h"
#include "game/types/Editor.h"

namespace Game
{
Lily::Lily(ObjectEditor* editorRecord)
{
    Init(editorRecord);
}

void Lily::Init(ObjectEditor* editor)
{
    // A null editor record reads as variant -1, which matches neither branch, so no image is
    // loaded and Draw returns early whenever animation.Get() is null.
    const int32_t variant = editor != nullptr ? editor->variant : -1;
    if (variant == 0)
        animation = ImageOrBlank("data\\images\\objects\\water_lily\\leaf");
    else if (variant == 1)
        animation = ImageOrBlank("data\\images\\objects\\water_lily\\flower");
    layer = -3;
    // Neighbouring lilies do not bob in step.
    phase = RandomFloat(0.0f, 10.0f);
}

void Lily::Update(float dt)
{
    phase += dt;
}

void Lily::UpdateBounds()
{
    SetBoundsFromImage(*this, animation.Get());
}

void Lily::Draw(RenderQueue& queue)
{
    if (animation.Get() == nullptr || placementRecord == nullptr)
        return;
    // The vertical shift is 0.5·sin(2·phase), so the bob repeats every π seconds; at phase π/4 the
    // lily sits a full half pixel along +y.
    const FloatPoint at{float(placementRecord->x), float(placementRecord->y) + 0.5f * mathSin(2.0f * phase)};
    animation->Draw(queue, at, Color{{255, 255, 255, 255}});
}
} // namespace Game

Handle<Game::Lily> CreateLily(Game::ObjectEditor* editorRecord)
{
    return CreateObject<Game::Lily>(editorRecord);
}
