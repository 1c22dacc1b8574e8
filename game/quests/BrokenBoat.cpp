/*
 * Draws a wrecked boat among four debris images from one level folder, each bobbing on a sine wave
 * of a clock that only sums frame time. Draw places every image at the placement record's point,
 * so the images differ only in their vertical offsets. The boat is drawn right after the second
 * bit, so it sits over bits 0 and 1 and under bits 2 and 3.
 */
#include "game/quests/BrokenBoat.h"

#include "game/level/ObjectJob.h"
#include "game/types/Editor.h"

#include <cmath>
#include <string>

namespace Game
{
namespace
{
constexpr const char* kFolder = "data\\images\\levels\\level_-3\\";
// Neighbouring bits bob a sixth of a turn apart.
constexpr float kPhaseStep = 1.0471976f;
constexpr float kQuarterTurn = 1.5707964f;
} // namespace

BrokenBoat::BrokenBoat()
{
    Init();
}

void BrokenBoat::Init()
{
    boat = ImageOrBlank((std::string(kFolder) + "boat").c_str());
    for (int32_t i = 0; i < 4; ++i)
        debris.Append(ImageOrBlank((std::string(kFolder) + "stuff_" + std::to_string(i)).c_str()));
    clock = 0.0f;
}

void BrokenBoat::Update(float dt)
{
    clock += dt;
}

void BrokenBoat::UpdateBounds()
{
    SetBoundsFromImage(*this, boat.Get());
}

void BrokenBoat::Draw(RenderQueue& queue)
{
    // With no placement record nothing is drawn.
    if (placementRecord == nullptr)
        return;
    const float x = float(placementRecord->x);
    const float y = float(placementRecord->y);
    const Color white{{255, 255, 255, 255}};
    // Bit i bobs 1.5 px at 2 rad/s, i sixths of a turn ahead of bit 0; the boat bobs 0.25 px, a
    // quarter turn ahead.
    for (int32_t i = 0; i < debris.Count(); ++i)
    {
        if (Animation* bit = debris.ItemAt(i).Get())
            bit->Draw(queue, {x, y + 1.5f * std::sin(float(i) * kPhaseStep + 2.0f * clock)}, white);
        if (i == 1 && boat.Get() != nullptr)
            boat->Draw(queue, {x, y + 0.25f * std::sin(2.0f * clock + kQuarterTurn)}, white);
    }
}
} // namespace Game

Handle<Game::BrokenBoat> CreateBrokenBoat()
{
    return CreateObject<Game::BrokenBoat>();
}
