// Level 40's elder and trader. Each talks once on this level; the elder's talk opens his fallen hut
// and the trader's his broken wagon, which workers then mend in stages. The hut's and the wagon's
// kinds, stage pictures, rows and texts are level 34's, where they stand shut; the elder's kind and
// figure are level 2's, and the trader shares the figure, as the game draws him with the elder's
// picture away from his own level.
#include "tools/sampledata/SampleLandmarkLevels.h"

#include <string>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorsNode;

const std::string kElder = "Objects\\NPC\\Elder";
const std::string kTrader = "Objects\\NPC\\Trader";

// The hut south of the village between the camp fire and the rune fire, the elder beside it; the
// wagon north of it, its trader beside it.
constexpr int kHutX = 340, kHutY = 560;
constexpr int kElderX = 300, kElderY = 640;
constexpr int kWagonX = 300, kWagonY = 110;
constexpr int kTraderX = 430, kTraderY = 190;
} // namespace

std::vector<EditorsNode> ElderAndTraderObjects()
{
    return {At("Objects\\BuildingDruid", kHutX, kHutY), At(kElder, kElderX, kElderY),
            At("Objects\\Wagon", kWagonX, kWagonY), At(kTrader, kTraderX, kTraderY)};
}

SampleLevelGroup ElderAndTraderSamples()
{
    SampleLevelGroup group;
    // The trader's kind is like the elder's (level 2's): touched on its whole picture and talked to
    // from his left.
    group.kinds = {WorkedKind(Prototype(kTrader.c_str()), 141, -16, 44)};
    // wood, stone, food, people costs, level, time, food and wood profit, period: one worker's talk.
    // The elder's row is the village's, which the tribes' man shares.
    group.balanceRows = {{"trader", "0", "0", "0", "1", "0", "3", "0", "0", "0", "", ""}};
    group.strings = {
        // The hut and the wagon show nothing until these talks: the hints say so.
        {"npc_elder", "The village's elder. Talk to him; then workers can mend his fallen hut.",
         "Der Aelteste des Dorfes. Sprich mit ihm; dann koennen Arbeiter seine eingestuerzte Huette "
         "reparieren."},
        {"npc_trader",
         "A trader whose wagon broke down on the road. Talk to him; then workers can mend his wagon.",
         "Ein Haendler, dessen Wagen auf dem Weg zerbrach. Sprich mit ihm; dann koennen Arbeiter "
         "seinen Wagen reparieren."}};
    return group;
}
} // namespace sampledata
