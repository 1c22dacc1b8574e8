#pragma once

#include "core/Maths.h"
#include "game/metadata/MetaRecord.h"

namespace MetadataNative
{
// One arrow of a level. Its Read first restores every field. Members drop
// the leading underscore of the file names, which C++ reserves.
class Arrow : public MetaRecord<Arrow>
{
public:
    Arrow() { Construct(); }
    static const MetaSchema& Schema();

    FloatPoint start;
    float R_start;
    FloatPoint end;
    float R_end;
    float time_max;
    float time_min;
    float S_t_min;
    float S_t_max;
    float T_Live;
    float alfa_s_t_min;
    float alfa_s_t_max;
    int32_t count_arrow;
};

// The level's arrows. Its Read first empties the list.
class Level_Arrow_Manager : public MetaRecord<Level_Arrow_Manager>
{
public:
    Level_Arrow_Manager() { Construct(); }
    static const MetaSchema& Schema();

    MetaList<Arrow> Arrows;
};
} // namespace MetadataNative
