/*
 * Checks that BlendPreset stores its arguments and fills in defaults, and that grDrawSprite turns
 * a preset into render, stage and sampler states on the recording device of the RenderTest
 * fixture. Each case of the second test draws one frame, then reads the last value the device
 * received for each state.
 */
#include "testkit/RecordingDeviceFixture.h"

#include "engine/render/BlendPreset.h"
#include "engine/render/RenderPrimitives.h"

namespace
{

TEST(BlendPreset, ConstructorStoresTheOperationsAndAdjustsAdditiveBlending)
{
    BlendPreset p(4, 2, 1, 0x65);
    EXPECT_EQ(p.colourOp0, 4);
    EXPECT_EQ(p.alphaOp0, 2);
    EXPECT_EQ(p.colourOp1, 1);
    EXPECT_EQ(p.blend, 0x65);
    EXPECT_EQ(p.writeMask, 15);
    EXPECT_EQ(p.addressU0, 1);
    EXPECT_EQ(p.addressU1, 0);
    EXPECT_EQ(p.magFilter0, 1);
    // source alpha / one without texture alpha becomes one / one
    EXPECT_EQ(BlendPreset(4, 1, 1, 37).blend, 34);
    // With alphaOp0 2 instead of 1, the same blend value is kept as given.
    EXPECT_EQ(BlendPreset(4, 2, 1, 37).blend, 37);
    EXPECT_EQ(BlendPreset(4, 2, 1, 37), BlendPreset(4, 2, 1, 37));
    EXPECT_NE(BlendPreset(4, 2, 1, 37), BlendPreset(4, 2, 1, 0x65));
}

class PresetStateTest : public RenderTest
{
};

TEST_F(PresetStateTest, PresetsReachTheDeviceAsTheyShould)
{
    ASSERT_EQ(Init(), 0);
    grDeviceTexture tex{9, 16, 16};
    TestSprite sprite(16, 16, {WholePiece(&tex, 16, 16)});
    using host::RenderState;
    using host::SamplerState;
    using host::StageState;

    BlendPreset alpha(4, 4, 1, 0x65);
    BlendPreset additive(4, 4, 1, 0x22);
    BlendPreset opaque(2, 2, 4, 0);
    opaque.writeMask = 0x17; // only the low four bits count
    opaque.addressU0 = 0;
    opaque.magFilter0 = 0;
    opaque.minFilter1 = 0;
    // The device values expected per preset. The table has blend 0x65 arriving as SrcBlend 5 and
    // DestBlend 6, and 0x22 as 2 and 2.
    struct Case
    {
        BlendPreset preset;
        uint32_t enable, src, dest, mask, stage1Colour, stage1Alpha, addressU0, magFilter0, minFilter1;
    } cases[] = {
        {alpha, 1, 5, 6, 15, 1, 1, 3, 2, 2},
        {additive, 1, 2, 2, 15, 1, 1, 3, 2, 2},
        {opaque, 0, 0, 0, 7, 4, 4, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        DrawsOfFrame([&] { grDrawSprite(c.preset, 0, 0, 16, 16, &sprite, 0, 0, 16, 16, ~0u, 0); });
        EXPECT_EQ(device.renderStates[size_t(RenderState::AlphaBlendEnable)], c.enable);
        if (c.enable)
        {
            // Blend factors are checked only when blending is on, because the opaque case expects
            // AlphaBlendEnable 0.
            EXPECT_EQ(device.renderStates[size_t(RenderState::SrcBlend)], c.src);
            EXPECT_EQ(device.renderStates[size_t(RenderState::DestBlend)], c.dest);
        }
        EXPECT_EQ(device.renderStates[size_t(RenderState::ColorWriteEnable)], c.mask);
        EXPECT_EQ(device.stageStates[0][size_t(StageState::ColorOp)], c.preset.colourOp0);
        EXPECT_EQ(device.stageStates[0][size_t(StageState::AlphaOp)], c.preset.alphaOp0);
        // Stage 1 colour and alpha both follow colourOp1 (1 or 4). Sampler fields are mapped, not
        // passed through: addressU0 0 and 1 arrive as 1 and 3, and filters 0 and 1 as 1 and 2.
        // Stage 1's AddressU is 1 whatever the preset holds.
        EXPECT_EQ(device.stageStates[1][size_t(StageState::ColorOp)], c.stage1Colour);
        EXPECT_EQ(device.stageStates[1][size_t(StageState::AlphaOp)], c.stage1Alpha);
        EXPECT_EQ(device.samplerStates[0][size_t(SamplerState::AddressU)], c.addressU0);
        EXPECT_EQ(device.samplerStates[1][size_t(SamplerState::AddressU)], 1u);
        EXPECT_EQ(device.samplerStates[0][size_t(SamplerState::MagFilter)], c.magFilter0);
        EXPECT_EQ(device.samplerStates[1][size_t(SamplerState::MinFilter)], c.minFilter1);
    }
}

} // namespace
