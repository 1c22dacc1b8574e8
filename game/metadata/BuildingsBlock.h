#pragma once

#include "game/metadata/MetaRecord.h"
#include "game/metadata/Presentation.h"

namespace MetadataNative
{
// The presentation block of a building record. FactoriesField and DruidHut
// are separate classes over one field list (BuildingsBlockSchema).
class FactoriesField : public MetaRecord<FactoriesField>
{
public:
    FactoriesField() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::BuildingFields BuildingFields;
};

class DruidHut : public MetaRecord<DruidHut>
{
public:
    DruidHut() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::BuildingFields BuildingFields;
};
} // namespace MetadataNative
