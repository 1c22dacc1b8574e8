#include "tools/sampledata/SampleGuiExtras.h"

#include "game/ambience/DecorationObject.h"
#include "game/buildings/Tree.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/Figures.h"
#include "tools/sampledata/SampleLevel.h"

#include <string>
#include <vector>

namespace sampledata
{
namespace
{
// The village decoration whose picture the game names with Cyrillic letters.
constexpr int32_t kWideNamedDecoration = 70009;
// The year's-end music kind.
constexpr int32_t kNewYearMusic = 9;

// The result dialog's three fish counters, small to big: the river's fish mid-leap, which stands in
// the middle of its square.
bool WriteFishCounters(TreeWriter& tree)
{
    const struct
    {
        const char* name;
        int size;
    } fish[] = {{"fish_small", 20}, {"fish_med", 26}, {"fish_big", 32}};
    for (const auto& f : fish)
        if (!PutFramesAnimation(tree, std::string("data\\images\\levels\\level_43\\") + f.name,
                                {Fish(2, f.size)}, 0, 0))
            return false;
    return true;
}

// Every decoration variant the palette names a picture for, beyond those the levels place: a level
// file may place any of them.
bool WriteDecorationPalette(TreeWriter& tree)
{
    for (int32_t variant = 0; variant <= Game::DecorationObject::kLevelPatchByAsset + 10; ++variant)
    {
        const std::string name = Game::DecorationImageName(variant);
        if (!name.empty() && !tree.ListsAnimation(name) && !PutDecorationPicture(tree, variant))
            return false;
    }
    return true;
}

// Pictures whose names the game builds from parts and that no level of the sample shows: the
// broken boat's level, the ill Azteck, the footprints left in snow and the sand trees.
bool WriteBuiltNames(TreeWriter& tree)
{
    const Rgba wood{130, 90, 50, 255}, robe{200, 140, 40, 255}, print{90, 90, 110, 120}, leaf{150, 160, 70, 255};
    const std::string boat = "data\\images\\levels\\level_-3\\";
    if (!PutPictureAnimation(tree, boat + "boat", 90, 40, wood))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!PutPictureAnimation(tree, boat + "stuff_" + std::to_string(i), 24, 12, wood))
            return false;
    for (int i = 1; i <= 3; ++i)
        if (!PutPictureAnimation(tree, "data\\images\\NPCs\\aztek_ill\\ill" + std::to_string(i), 40, 24, robe, -20,
                                 -24))
            return false;
    for (const char* direction : {"n", "ne", "e", "se", "s"})
        for (const char* foot : {"008", "002"})
            if (!PutPictureAnimation(tree,
                                     std::string("data\\images\\particles\\footprints\\") + direction + "\\" + foot,
                                     6, 8, print, -3, -4))
                return false;
    for (int32_t variant = 51; variant <= 57; ++variant)
    {
        const Game::TreeKind kind = Game::TreeKind::ForVariant(variant);
        const std::string base = std::string("data\\images\\objects\\trees_new\\") + kind.folder + "\\";
        if ((kind.trunk && !PutPictureAnimation(tree, base + "trunk", 12, 40, wood, -6, -40)) ||
            (kind.crown1 && !PutPictureAnimation(tree, base + "crown_1", 50, 40, leaf, -25, -75)) ||
            (kind.shadow && !PutPictureAnimation(tree, base + "shadow", 50, 12, {0, 0, 0, 70}, -25, -6)))
            return false;
    }
    return true;
}
} // namespace

bool WriteGuiExtras(TreeWriter& tree)
{
    // The decoration's name as the game spells it: the wide name in UTF-8, which the program's
    // lookups keep as it is (they fold ASCII letters only).
    return WriteFishCounters(tree) && PutDecorationPicture(tree, kWideNamedDecoration) &&
           WriteDecorationPalette(tree) && WriteBuiltNames(tree) &&
           // A falling tune of four notes for the year's-end levels.
           PutLevelMusic(tree, kNewYearMusic, {523.0, 440.0, 392.0, 330.0});
}
} // namespace sampledata
