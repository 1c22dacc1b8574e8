/*
 * Builds a batch draw state from stage operations and a blend code, and compares two states field
 * by field.
 */
#include "engine/render/BlendPreset.h"

// writeMask always starts at 15. When alphaOp is below 2, a blend of 37 (source 5, destination 2)
// becomes 34, which keeps destination 2 and uses source 2.
BlendPreset::BlendPreset(uint8_t colourOp, uint8_t alphaOp, uint8_t stage1ColourOp, uint8_t blendCode)
{
    alphaOp0 = alphaOp;
    colourOp0 = colourOp;
    colourOp1 = stage1ColourOp;
    blend = blendCode;
    writeMask = 15;
    // Additive blending by source alpha is meaningless when the texture's alpha is not used.
    if (blend == 37 && alphaOp < 2)
        blend = 34;
}

// All thirteen fields take part, so presets that differ only in addressing or filtering are
// unequal.
bool BlendPreset::operator==(const BlendPreset& o) const
{
    return alphaOp0 == o.alphaOp0 && colourOp0 == o.colourOp0 && colourOp1 == o.colourOp1 &&
           blend == o.blend && writeMask == o.writeMask && addressU0 == o.addressU0 &&
           addressV0 == o.addressV0 && addressU1 == o.addressU1 && addressV1 == o.addressV1 &&
           magFilter0 == o.magFilter0 && minFilter0 == o.minFilter0 && magFilter1 == o.magFilter1 &&
           minFilter1 == o.minFilter1;
}
