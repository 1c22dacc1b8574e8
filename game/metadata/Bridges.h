#pragma once

#include "game/metadata/MetaRecord.h"
#include "game/metadata/Presentation.h"

// The light sources of each bridge variant. A bridge takes the record whose
// name carries its image set's number: bridge_30 uses Bridge_30, port_30
// uses LongBridge_30.
namespace MetadataNative
{
class Bridge : public MetaRecord<Bridge>
{
public:
    Bridge() { Construct(); }
    static const MetaSchema& Schema();

    MetaList<LightSource> LightSources;
};

class Bridges : public MetaRecord<Bridges>
{
public:
    Bridges() { Construct(); }
    static const MetaSchema& Schema();

    Bridge Bridge_0;
    Bridge Bridge_30;
    Bridge Bridge_45;
    Bridge Bridge_60;
    Bridge Bridge_90;
    Bridge Bridge_120;
    Bridge Bridge_135;
    Bridge Bridge_150;
    Bridge LongBridge_0;
    Bridge LongBridge_30;
    Bridge LongBridge_45;
    Bridge LongBridge_60;
    Bridge LongBridge_90;
    Bridge LongBridge_120;
    Bridge LongBridge_135;
    Bridge LongBridge_150;
};
} // namespace MetadataNative
