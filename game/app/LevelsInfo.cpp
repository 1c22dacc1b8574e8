/*
 * Reads the "levels" sheet of the settings file into one LevelInfo record per sheet row, matched
 * by position. Column names are resolved once per read into columnIndex. Its cache index lists the
 * level columns first and the goal columns after them, in table order. ReadRecord then reads each
 * row with fixed fallbacks and parses each goal cell into the GoalInfo slot of that goal's type.
 * Records survive re-reads: they are marked stale, revived or appended row by row, and any still
 * stale at the end are removed.
 */
#include "game/app/LevelsInfo.h"

#include "game/app/SheetCells.h"
#include "game/app/StartTables.h"

#include <algorithm>

namespace Game
{
namespace
{
constexpr const char* kSettingsFile = "data\\settings\\settings.ods";
constexpr const char* kSheetName = "levels";

// The level columns, in the order of the column cache.
enum LevelColumn
{
    // Each value indexes both kLevelColumns and columnIndex, so the enum and the name table must
    // stay in the same order.
    ChapterNumeration,
    LevelNumeration,
    WoodStart,
    StoneStart,
    SilverStart,
    FoodStart,
    MaxHouseLevel,
    MaxMainBuildingLevel,
    Time1,
    Time2,
    Time3,
    Time1Hardcore,
    Time2Hardcore,
    Time3Hardcore,
    WaterStart,
};

constexpr const char* kLevelColumns[LevelsInfo::kLevelColumnCount] = {
    "chapter_numeration", "level_numeration", "wood_start", "stone_start", "silver_start",
    "food_start",         "max house level",  "max main building level",   "time1",
    "time2",              "time3",            "time1_hardcore",            "time2_hardcore",
    "time3_hardcore",     "water_start",
};

// type is the index into LevelInfo::goals, not the column's position. Goal g's cache index is
// kLevelColumnCount + g.
struct GoalColumn
{
    int32_t type;
    const char* name;
};

// The sheet's own names; goal types 73, 74, 91 and 104 have none.
constexpr GoalColumn kGoalColumns[LevelsInfo::kGoalColumnCount] = {
    {0, "wood goal"},
    {1, "water_goal"},
    {2, "stone goal"},
    {3, "silver goal"},
    {4, "food goal"},
    {5, "bridge goal"},
    {6, "long bridge goal"},
    {7, "repair stair goal"},
    {8, "deck goal"},
    {9, "road woods goal"},
    {10, "tree goal"},
    {11, "light fire goal"},
    {12, "quest chest goal"},
    {13, "upgrade main building goal"},
    {14, "build house1 goal"},
    {15, "build house2 goal"},
    {16, "build house3 goal"},
    {17, "build house4 goal"},
    {18, "build house5 goal"},
    {19, "build house6 goal"},
    {20, "build foodfactory1 goal"},
    {21, "build woodfactory1 goal"},
    {22, "build stonefactory1 goal"},
    {23, "build foodfactory2 goal"},
    {24, "build woodfactory2 goal"},
    {25, "build stonefactory2 goal"},
    {26, "destroy house1 goal"},
    {27, "destroy house2 goal"},
    {28, "destroy house3 goal"},
    {29, "destroy house4 goal"},
    {30, "destroy house5 goal"},
    {31, "destroy house6 goal"},
    {32, "destroy foodfactory1 goal"},
    {33, "destroy woodfactory1 goal"},
    {34, "destroy stonefactory1 goal"},
    {35, "destroy foodfactory2 goal"},
    {36, "destroy woodfactory2 goal"},
    {37, "destroy stonefactory2 goal"},
    {38, "restore settlement goal"},
    {39, "upgrade house11 goal"},
    {40, "upgrade house21 goal"},
    {41, "upgrade house31 goal"},
    {42, "upgrade house41 goal"},
    {43, "upgrade house51 goal"},
    {44, "upgrade house61 goal"},
    {45, "upgrade house12 goal"},
    {46, "upgrade house22 goal"},
    {47, "upgrade house32 goal"},
    {48, "upgrade house42 goal"},
    {49, "upgrade house52 goal"},
    {50, "upgrade house62 goal"},
    {51, "repair fences"},
    {52, "find flowers"},
    {53, "find secret path"},
    {54, "build druid hut"},
    {55, "activate totem"},
    {56, "find gate key"},
    {57, "open tutorial end gate"},
    {58, "find right path"},
    {59, "restore wheat field"},
    {60, "repair shuttle"},
    {61, "drive away bear"},
    {62, "collect acorns"},
    {63, "restore trees"},
    {64, "pontoon goal"},
    {65, "collect crate boxes"},
    {66, "repair stone pillar"},
    {67, "drive away spider"},
    {68, "bring chest back"},
    {69, "collect cole"},
    {70, "build ship"},
    {71, "build snowman"},
    {72, "remove spider nest"},
    {75, "talk_good_shaman"},
    {76, "talk_evil_shaman"},
    {77, "talk_elder"},
    {78, "talk_trader"},
    {79, "repair_thatched_hut"},
    {80, "tree_put_out"},
    {81, "repair boat station"},
    {82, "head falls task"},
    {83, "collect statue fragments"},
    {84, "repair statue"},
    {85, "first talk azteck"},
    {86, "second talk azteck"},
    {87, "damb goal"},
    {88, "remove web"},
    {89, "choke a fire"},
    {90, "repear building elder"},
    {92, "repear wagon"},
    {93, "build garden goal"},
    {94, "destroy garden goal"},
    {95, "collect toxic plants"},
    {96, "collect cool tree"},
    {97, "cure azteck ill"},
    {98, "cooking grass"},
    {99, "repear parsing ship"},
    {100, "collect map"},
    {101, "kick away trol"},
    {102, "chath_maximum_fishing"},
    {103, "find_input_in_holl"},
    {105, "open cocoon"},
    {106, "watering_humans"},
    {107, "kill trol"},
    {108, "talk_greebnik"},
    {109, "grow_greeb"},
    {110, "bonus 0 goal"},
    {111, "bonus 1 goal"},
    {112, "find stone kings"},
    {113, "study gate"},
    {114, "find stone"},
    {115, "insert stone"},
    {116, "find boy"},
    {117, "find shit"},
    {118, "find druid"},
    {119, "find tamohawk"},
    {120, "find mine"},
    {121, "grow leaves"},
    {122, "study totem"},
    {123, "talk azteck find child"},
    {124, "talk child find tamohawk"},
    {125, "talk red beard"},
    {126, "cast altar in 19 lvl"},
    {127, "fire decor Put Out"},
    {128, "sail away"},
    {129, "resource to fill"},
    {130, "pipe breakage"},
    {131, "clean field"},
    {132, "repair big bridge 1"},
    {133, "repair big bridge 2"},
    {134, "repair big bridge 3"},
    {135, "repair chine hous"},
    {136, "repair ship"},
    {137, "remove ice floe"},
    {138, "repair statue2"},
    {139, "talk chinese 01"},
    {140, "_zagluhka"},
    {141, "take pitcher"},
};

// Only ASCII '0' to '9'; other digit characters count as role text in ParseCell.
bool IsAsciiDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}
} // namespace

// Level names come first, then goal names. For example, cache index kLevelColumnCount + 2 gives
// "stone goal". Out of range gives null.
const char* LevelsInfo::ColumnName(int32_t cacheIndex)
{
    if (cacheIndex < 0 || cacheIndex >= kColumnCount)
        return nullptr;
    return cacheIndex < kLevelColumnCount ? kLevelColumns[cacheIndex]
                                          : kGoalColumns[cacheIndex - kLevelColumnCount].name;
}

// Splits the trimmed cell into alternating runs of digits and non-digits. Each number's meaning
// comes from the trimmed text run just before it. Example: "12 n3 >5 >7" gives target 12, order 3
// and prerequisites 5 and 7.
void GoalInfo::ParseCell(const OdsTable::Row& row, int32_t column, GoalInfo& goal)
{
    const PoolWString text = row.At(column).Trim();
    goal.target = 0;
    // A cell with no order number gets its column plus 10000, so unnumbered goals keep column
    // order after any numbered ones.
    goal.order = column + 10000;
    PoolWString role;
    int32_t i = 0;
    const int32_t length = text.Length();
    while (i < length)
    {
        const int32_t runStart = i;
        if (IsAsciiDigit(*text.DataAt(i)))
        {
            // Digit runs too long for 32 bits saturate.
            int64_t number = 0;
            for (; i < length && IsAsciiDigit(*text.DataAt(i)); ++i)
                number = std::min<int64_t>(number * 10 + (*text.DataAt(i) - u'0'), INT32_MAX);
            const int32_t value = int32_t(number);
            // A number with no text before it is the target. A later bare number overwrites it
            // only if no role has been seen yet.
            if (role.Length() == 0)
                goal.target = value;
            else if (role.Length() == 1)
            {
                const char16_t r = *role.DataAt(0);
                // A one-character role of n, N, # or the numero sign sets the order, and > adds a
                // prerequisite. Numbers after any other role, or a longer one, are ignored.
                if (r == u'n' || r == u'N' || r == u'#' || r == u'\u2116')
                    goal.order = value;
                else if (r == u'>')
                    goal.prerequisites.Append(value);
            }
        }
        else
        {
            while (i < length && !IsAsciiDigit(*text.DataAt(i)))
                ++i;
            // The role persists until the next text run, so "n3 4" sets the order to 3 and then to
            // 4.
            role = text.Substring(runStart, i - runStart).Trim();
        }
    }
}

LevelInfo::LevelInfo()
{
    Reset();
}

void LevelInfo::Reset()
{
    stale = false;
    woodStart = 0;
    stoneStart = 0;
    silverStart = 0;
    foodStart = 0;
    waterStart = 0;
    for (int32_t k = 0; k < 3; ++k)
    {
        // 5.0 is also the fallback ReadRecord uses for an empty or missing time cell.
        normalStarTimes[k] = 5.0f;
        hardcoreStarTimes[k] = 5.0f;
    }
    // Sized once, without spare room.
    goals = PoolArray<GoalInfo>();
    // One GoalInfo per goal text key, so goals can be indexed directly by goal type in ReadRecord.
    goals.Reserve(GoalTextKeys.Count());
    for (int32_t t = 0; t < GoalTextKeys.Count(); ++t)
        goals.Append(GoalInfo());
}

void LevelsInfo::ReadSheet(const OdsDocument& document)
{
    for (int32_t i = 0; i < levels.Count(); ++i)
        levels.At(i).stale = true;

    // When the sheet is missing, every record stays stale and the list ends up empty.
    if (const OdsTable* sheet = FindSettingsSheet(document, kSheetName, kSettingsFile))
    {
        // A later column with the same name wins. A name not found keeps whatever index it had
        // before.
        for (int32_t c = 0; c < sheet->columnNames.Count(); ++c)
        {
            const PoolString& name = sheet->columnNames.At(c);
            for (int32_t k = 0; k < kColumnCount; ++k)
                if (PoolString::Equals(name, PoolString(ColumnName(k))))
                    columnIndex[k] = c;
        }
        for (int32_t i = 0; i < sheet->rowNames.Count(); ++i)
        {
            // An existing record is reused at its position without Reset. Only the fields
            // ReadRecord writes are refreshed.
            if (i < levels.Count())
                levels.At(i).stale = false;
            else
                levels.Append(LevelInfo());
            ReadRecord(*sheet, i, levels.At(i));
        }
    }

    // The index advances only when nothing is removed, so consecutive stale records are all
    // dropped.
    for (int32_t i = 0; i < levels.Count();)
    {
        if (levels.At(i).stale)
            levels.RemoveAt(i);
        else
            ++i;
    }
}

void LevelsInfo::ReadRecord(const OdsTable& sheet, int32_t row, LevelInfo& record) const
{
    const OdsTable::Row& cells = sheet.RowAt(row);
    const SheetCellPlace place{kSettingsFile, kSheetName, sheet.RowNameAt(row)};
    // Both lambdas look up the sheet column through columnIndex and pass on the row's place and
    // column name along with the fallback.
    auto readInt = [&](LevelColumn c, int32_t fallback) {
        return ReadIntCell(cells, columnIndex[c], fallback, place, kLevelColumns[c]);
    };
    auto readFloat = [&](LevelColumn c, float fallback) {
        return ReadFloatCell(cells, columnIndex[c], fallback, place, kLevelColumns[c]);
    };
    record.woodStart = readInt(WoodStart, 0);
    record.stoneStart = readInt(StoneStart, 0);
    record.silverStart = readInt(SilverStart, 0);
    record.foodStart = readInt(FoodStart, 0);
    record.waterStart = readInt(WaterStart, 0);
    record.normalStarTimes[0] = readFloat(Time1, 5.0f);
    record.normalStarTimes[1] = readFloat(Time2, 5.0f);
    record.normalStarTimes[2] = readFloat(Time3, 5.0f);
    record.hardcoreStarTimes[0] = readFloat(Time1Hardcore, 5.0f);
    record.hardcoreStarTimes[1] = readFloat(Time2Hardcore, 5.0f);
    record.hardcoreStarTimes[2] = readFloat(Time3Hardcore, 5.0f);
    // Unspecified caps default to 1, and unspecified numbering defaults to -1.
    record.maxHouseLevel = readInt(MaxHouseLevel, 1);
    record.maxMainBuildingLevel = readInt(MaxMainBuildingLevel, 1);
    record.chapterNumber = readInt(ChapterNumeration, -1);
    record.levelNumber = readInt(LevelNumeration, -1);
    // Goal cell g writes goals[kGoalColumns[g].type]. Types with no column, such as 73, keep the
    // values Reset gave them.
    for (int32_t g = 0; g < kGoalColumnCount; ++g)
        GoalInfo::ParseCell(cells, columnIndex[kLevelColumnCount + g], record.goals.At(kGoalColumns[g].type));
}
} // namespace Game
