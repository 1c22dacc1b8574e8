#pragma once
// The draw state of a render batch: texture addressing and filtering of both stages, the stage
// operations, blending and the colour write mask.

#include <cstdint>

struct BlendPreset
{
    int32_t addressU0 = 1; // 0 wrap, 1 clamp
    int32_t addressV0 = 1;
    int32_t addressU1 = 0;
    int32_t addressV1 = 0;
    uint8_t magFilter0 = 1; // 0 point, 1 linear
    uint8_t minFilter0 = 1;
    uint8_t magFilter1 = 1;
    uint8_t minFilter1 = 1;
    uint8_t alphaOp0 = 0;  // 1 disable, 2 texture, 3 diffuse, 4 modulate
    uint8_t colourOp0 = 0; // the same values
    uint8_t colourOp1 = 0; // stage 1; its alpha operation is disable when this is 1, else modulate
    uint8_t blend = 0;     // 0 off; else source factor in the low 4 bits, destination in the high 4
    uint8_t writeMask = 15;

    BlendPreset() = default;
    BlendPreset(uint8_t colourOp, uint8_t alphaOp, uint8_t stage1ColourOp, uint8_t blend);

    // Stage-1 alpha operation, address and filter codes as the device takes them.
    uint32_t Stage1AlphaOp() const { return colourOp1 == 1 ? 1u : 4u; }
    static uint32_t AddressCode(int32_t address) { return address == 0 ? 1u : 3u; }
    static uint32_t FilterCode(uint8_t filter) { return filter == 0 ? 1u : 2u; }

    bool operator==(const BlendPreset& o) const;
    bool operator!=(const BlendPreset& o) const { return !(*this == o); }
};
