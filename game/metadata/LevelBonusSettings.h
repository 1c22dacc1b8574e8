#pragma once

#include "game/metadata/MetaRecord.h"

// A level's special bonus content: experience factors, the queue of figures,
// the treasure chests' ranges and the fishing bonus.
namespace MetadataNative
{
// A range [Min, Max].
class Level_Bonus_Limmit : public MetaRecord<Level_Bonus_Limmit>
{
public:
    Level_Bonus_Limmit() { Construct(); }
    static const MetaSchema& Schema();

    int32_t Min;
    int32_t Max;
};

class Level_Bonus_Queue_Humans : public MetaRecord<Level_Bonus_Queue_Humans>
{
public:
    Level_Bonus_Queue_Humans() { Construct(); }
    static const MetaSchema& Schema();

    int32_t CountHumans;
    // Spacing of the figures along the queue's path; the file name is "limmit".
    int32_t limmit;
    int32_t Speed;
};

class Level_Bonus_Treasure : public MetaRecord<Level_Bonus_Treasure>
{
public:
    Level_Bonus_Treasure() { Construct(); }
    static const MetaSchema& Schema();

    // Range of the first chest opened.
    Level_Bonus_Limmit Level_Bonus_Limmit1;
    // Range of the later chests.
    Level_Bonus_Limmit Level_Bonus_Limmit2;
    // Carried along; no chest draws from it.
    Level_Bonus_Limmit Level_Bonus_Limmit3;
};

class Fish : public MetaRecord<Fish>
{
public:
    Fish() { Construct(); }
    static const MetaSchema& Schema();

    int32_t Min;
    int32_t Med;
    int32_t Max;
};

class Bonus_Fishing_Setting : public MetaRecord<Bonus_Fishing_Setting>
{
public:
    Bonus_Fishing_Setting() { Construct(); }
    static const MetaSchema& Schema();

    Level_Bonus_Limmit Diffuse;
    Level_Bonus_Limmit Delay;
    MetadataNative::Fish Fish;
};

class Fishing_Setting_Rings : public MetaRecord<Fishing_Setting_Rings>
{
public:
    Fishing_Setting_Rings() { Construct(); }
    static const MetaSchema& Schema();

    int32_t CountRings1;
    int32_t CountRings2;
    int32_t CountRings3;
};

// The fishing bonus. Its Read resets every value under it first.
class Level_Bonus_Fishing : public MetaRecord<Level_Bonus_Fishing>
{
public:
    Level_Bonus_Fishing() { Construct(); }
    static const MetaSchema& Schema();

    Bonus_Fishing_Setting Level_Bonus_Fishing1;
    Bonus_Fishing_Setting Level_Bonus_Fishing2;
    Bonus_Fishing_Setting Level_Bonus_Fishing3;
    MetadataNative::Fishing_Setting_Rings Fishing_Setting_Rings;
};

// Member "Level_Bonus_Settings" of the level. Its Read resets every value
// under it first, so a later occurrence in one file replaces an earlier one.
class Level_Bonus_Settings : public MetaRecord<Level_Bonus_Settings>
{
public:
    Level_Bonus_Settings() { Construct(); }
    static const MetaSchema& Schema();

    bool Level_Bonus;
    // The n-th bonus event of a kind adds n times its factor in experience.
    int32_t DiamonFactor1;
    int32_t DiamonFactor2;
    int32_t DiamonFactor3;
    Level_Bonus_Queue_Humans Queue_Humans;
    MetadataNative::Level_Bonus_Treasure Level_Bonus_Treasure;
    MetadataNative::Level_Bonus_Fishing Level_Bonus_Fishing;
};
} // namespace MetadataNative
