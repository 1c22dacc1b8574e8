#pragma once

#include "core/Maths.h"
#include "game/metadata/MetaRecord.h"

namespace MetadataNative
{
// A point where waves start, in level coordinates.
class WaveSource : public MetaRecord<WaveSource>
{
public:
    WaveSource() { Construct(); }
    static const MetaSchema& Schema();

    FloatPoint Position;
};

// Member "Water" of the level. Its Read first empties the wave sources.
class Water : public MetaRecord<Water>
{
public:
    Water() { Construct(); }
    static const MetaSchema& Schema();

    MetaList<WaveSource> WaveSources;
    bool LavaMode;
};
} // namespace MetadataNative
