#pragma once

#include "core/Maths.h"
#include "game/metadata/MetaRecord.h"

// Where the altar's five freeze images sit and how they move, and the extra
// points of "dop_list".
namespace MetadataNative
{
// One item of "dop_list".
class Lists : public MetaRecord<Lists>
{
public:
    Lists() { Construct(); }
    static const MetaSchema& Schema();

    FloatPoint Position;
    float Angle_0;
    float Angle_1;
    float Live;
};

class Freeze : public MetaRecord<Freeze>
{
public:
    Freeze() { Construct(); }
    static const MetaSchema& Schema();

    FloatPoint Position_0;
    float Angle_0;
    float Live_0;
    float Delay_0;
    FloatPoint Position_1;
    float Angle_1;
    float Live_1;
    float Delay_1;
    FloatPoint Position_2;
    float Angle_2;
    float Live_2;
    float Delay_2;
    FloatPoint Position_3;
    float Angle_3;
    float Live_3;
    float Delay_3;
    FloatPoint Position_4;
    float Angle_4;
    float Live_4;
    float Delay_4;
    MetaList<Lists> dop_list;
};
} // namespace MetadataNative
