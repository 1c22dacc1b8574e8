#include "tools/sampledata/UnitData.h"

#include "host/particles/PyroFormat.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/LevelObjects.h"
#include "tools/sampledata/TreeWriter.h"
#include "tools/sampledata/Villagers.h"

#include <string>

namespace sampledata
{
namespace
{
// One emitter of small puffs of the colour that drift up and fade; a burst (of the given seconds)
// falls silent after it, so what it leaves where it was started is gone once its puffs have faded,
// while the others puff on for as long as they run.
std::vector<uint8_t> PuffEffect(uint32_t rgba, float rate, float life, float burst)
{
    return pyrotest::Fading(rgba, {rate, life, 8.0f, 1.6f, 4.0f, 10.0f, burst});
}
} // namespace

bool WriteUnitData(TreeWriter& tree)
{
    const struct
    {
        const char* file;
        uint32_t rgba;
        float rate;
        float life;
        float burst;
    } effects[] = {{"collect_resource", 0xFFE080FFu, 60.0f, 0.6f, 0.5f},
                   {"worker_run", 0xC8B090C0u, 30.0f, 0.5f, 0.0f},
                   {"worker_normal_walk", 0xC8B090A0u, 15.0f, 0.4f, 0.0f}};
    for (const auto& effect : effects)
        if (!tree.Put(std::string("data/particles/") + effect.file + ".pyro",
                      PuffEffect(effect.rgba, effect.rate, effect.life, effect.burst)))
            return false;
    // The bag is drawn at the corner of the carrier's 128-pixel square, who stands at its middle:
    // the bag sits over his head there.
    Canvas bag(kWalkerSquare, kWalkerSquare);
    bag.Rect(kWalkerMiddle - 10, 8, 20, 12, {150, 110, 60, 255});
    bag.Ellipse(kWalkerMiddle, 8, 10, 4, {170, 130, 75, 255});
    return tree.Put("data/images/morlan/ferry_bag.png", bag.Png()) && WriteLevelObjects(tree);
}
} // namespace sampledata
