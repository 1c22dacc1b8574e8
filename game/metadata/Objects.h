#pragma once

#include "game/metadata/BonusesSettings.h"
#include "game/metadata/Bridges.h"
#include "game/metadata/Buildings.h"
#include "game/metadata/Freeze.h"
#include "game/metadata/MetaRecord.h"
#include "game/metadata/OtherSettings.h"
#include "game/metadata/TrollSettings.h"

namespace MetadataNative
{
// The objects side of the metadata, read once from the game's settings file.
// Its Read begins with the objects reset, which resets its members in field
// order.
class Objects : public MetaRecord<Objects>
{
public:
    Objects() { Construct(); }
    static const MetaSchema& Schema();

    MetadataNative::Freeze Freeze;
    MetadataNative::Buildings Buildings;
    MetadataNative::Bridges Bridges;
    MetadataNative::OtherSettings OtherSettings;
    MetadataNative::BonusesSettings BonusesSettings;
    MetadataNative::TrollSettings TrollSettings;
};
} // namespace MetadataNative
