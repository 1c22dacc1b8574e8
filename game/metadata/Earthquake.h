#pragma once

#include "game/metadata/MetaRecord.h"

namespace MetadataNative
{
// A level's earthquake. Reads without resetting: the level reset has done it.
// The names are lower case on purpose; "Time" is not "time".
class Earthquake : public MetaRecord<Earthquake>
{
public:
    Earthquake() { Construct(); }
    static const MetaSchema& Schema();

    // Elapsed level seconds at which the earthquake starts; 0: none.
    float time;
    float d_time;
};
} // namespace MetadataNative
