/*
 * Declares the small tuning records as MetaRecord subclasses that pass themselves as the template
 * argument. Each constructor calls Construct. Each Schema, defined in the matching source, names
 * the keys that fill the public fields. No field has an in-class initializer, so any start value
 * must come from Construct or from the read.
 */
#pragma once

#include "core/Maths.h"
#include "game/metadata/MetaRecord.h"
#include "game/metadata/Presentation.h"
#include "game/objects/IntPoint.h"

// The small tuning records of OtherSettings: stairs, sheep, ship, the Loki
// records, rays, bear feeders, build place, totems, ferries, fire, pontoons.
namespace MetadataNative
{
class StairSettings : public MetaRecord<StairSettings>
{
public:
    // Construct runs in the body of the derived constructor, after every member of StairSettings
    // already exists. Each record below follows the same pattern.
    StairSettings() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint SelectionOffset;
};

class Sheep : public MetaRecord<Sheep>
{
public:
    Sheep() { Construct(); }
    static const MetaSchema& Schema();

    float FeedTime;
    float SilverTime;
    float JailBreakTime;
};

class Ship : public MetaRecord<Ship>
{
public:
    Ship() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint WaveOffset;
    float WaveRotation;
};

class HiddenSwordKey : public MetaRecord<HiddenSwordKey>
{
public:
    HiddenSwordKey() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint ArrowOffset;
};

class Loki39 : public MetaRecord<Loki39>
{
public:
    Loki39() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint EscapePoint;
};

// One escape point of Loki33.
class Loki33Point : public MetaRecord<Loki33Point>
{
public:
    Loki33Point() { Construct(); }
    static const MetaSchema& Schema();

    bool Flip;
    Game::IntPoint Point;
};

class Loki33 : public MetaRecord<Loki33>
{
public:
    Loki33() { Construct(); }
    static const MetaSchema& Schema();

    // Each item is a Loki33Point record, so every escape point carries its own Flip flag beside
    // its position.
    MetaList<Loki33Point> EscapePoints;
    Game::IntPoint ChestOffset;
};

class Loki38 : public MetaRecord<Loki38>
{
public:
    Loki38() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint EscapePoint;
    Game::IntPoint LokiOffset;
};

class MagicRay : public MetaRecord<MagicRay>
{
public:
    MagicRay() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint CurvePos;
    Game::IntPoint EndPos;
    Game::IntPoint LightPos;
};

class BearFeederSettings : public MetaRecord<BearFeederSettings>
{
public:
    BearFeederSettings() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint BearSeatOffset;
    Game::IntPoint BearEatOffset;
    Game::IntPoint BearGrowlOffset;
};

class BuildPlaceSettings : public MetaRecord<BuildPlaceSettings>
{
public:
    BuildPlaceSettings() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint ArrowOffset;
    Game::IntPoint TableOffset;
};

class TotemSettings : public MetaRecord<TotemSettings>
{
public:
    TotemSettings() { Construct(); }
    static const MetaSchema& Schema();

    // A list of LightSource items from the presentation records. BuildingFields uses the same item
    // type for its own LightSources.
    MetaList<LightSource> LightSources;
    Game::IntPoint LightPillarOffset;
    // FirstPoint and SecondPoint are plain int32 numbers, not Game::IntPoint like the offsets
    // above.
    int32_t FirstPoint;
    int32_t SecondPoint;
};

class FerrySettings : public MetaRecord<FerrySettings>
{
public:
    FerrySettings() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint OffsetForward;
    Game::IntPoint OffsetBack;
    // The ferry's only scalar; every other field is an IntPoint.
    float Rotation;
    Game::IntPoint WaveOffsetForward;
    Game::IntPoint WaveOffsetBack;
};

class FireSettings : public MetaRecord<FireSettings>
{
public:
    FireSettings() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint SnowOffset;
};

class PontoonSettings : public MetaRecord<PontoonSettings>
{
public:
    PontoonSettings() { Construct(); }
    static const MetaSchema& Schema();

    Game::IntPoint FirstOffset;
    Game::IntPoint FirstLink;
    Game::IntPoint SecondOffset;
    Game::IntPoint SecondLink;
    Game::IntPoint ThirdOffset;
};
} // namespace MetadataNative
