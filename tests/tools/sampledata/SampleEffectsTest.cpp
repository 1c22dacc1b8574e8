// Every particle effect of the sample tree, played through the particle kit as the game plays it:
// no effect stands on the level as a still square.
#include "SampleDataReadFixture.h"

#include "game/presentation/ParticleFileResource.h"
#include "host/particles/PyroFile.h"
#include "testkit/FlatPatches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sampletree
{
namespace
{
// What a curve holds at its first and at its last key; the default when it has none.
float FirstValue(const host::PyroCurve& curve, float fallback)
{
    return curve.keys.empty() ? fallback : curve.keys.front().v[1];
}

float LastValue(const host::PyroCurve& curve, float fallback)
{
    return curve.keys.empty() ? fallback : curve.keys.back().v[1];
}

bool AnyNonZero(const host::PyroCurve& curve)
{
    for (const host::PyroKey& key : curve.keys)
        if (key.v[1] != 0.0f)
            return true;
    return false;
}

// The kit's curves: 2 speed, 3 size (default 16), 7 alpha (default 1), 9 gravity.
bool Moves(const host::PyroParticleTypeData& type)
{
    return AnyNonZero(type.curves[2]) || AnyNonZero(type.curves[9]);
}

// Its particles end their life at a third of their opacity or size at most.
bool FadesOrShrinks(const host::PyroParticleTypeData& type)
{
    const host::PyroCurve &size = type.curves[3], &alpha = type.curves[7];
    return LastValue(alpha, 1.0f) <= FirstValue(alpha, 1.0f) / 3.0f ||
           LastValue(size, 16.0f) <= FirstValue(size, 16.0f) / 3.0f;
}
} // namespace

// Each particle shows as a soft dot, not as a square of one colour, and each either moves away from
// where it was born or fades or shrinks away over its life: particles that do neither pile up where
// the emitter stands into one still patch, the marks players saw by a cauldron, a tree or a fire.
TEST_F(SampleDataRead, EveryEffectsParticlesAreSoftDotsThatMoveOrFade)
{
    Load();
    int effects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.program + "data/particles"))
    {
        if (entry.path().extension() != ".pyro")
            continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++effects;
        auto effect = CreateParticleEmitter(PoolString(("data\\particles\\" + name + ".pyro").c_str()));
        ASSERT_NE(nullptr, effect.Get());
        ASSERT_NE(nullptr, effect->file);
        effect->Advance(1.0f, 1.0f);
        EXPECT_GT(effect->emitter->GetNumParticles(), 0);
        const std::vector<testkit::FlatPatch> squares =
            testkit::FlatPatchesOf(DrawsOfFrame([&] { effect->emitter->Render(); }), device, 1.0f);
        EXPECT_TRUE(squares.empty()) << squares.size() << " particles drawn as squares of one colour";
        for (const host::PyroEmitterData& emitter : effect->file->Data().emitters)
            for (const host::PyroParticleTypeData& type : emitter.types)
                EXPECT_TRUE(Moves(type) || FadesOrShrinks(type))
                    << type.name << ": its particles neither move nor fade";
    }
    EXPECT_GT(effects, 0);
}
} // namespace sampletree
