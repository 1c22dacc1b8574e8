// The chapter's first level: a small village to start with. The player is shown a berry bush,
// buys a house on the free place and gathers food and wood until the two goals are met; a few
// minutes' play. Every kind and picture it uses is level 2's.
#include "tools/sampledata/SampleLevel.h"

#include <string>
#include <utility>
#include <vector>

namespace sampledata
{
namespace
{
using testkit::EditorElement;
using testkit::EditorsNode;

// The berry bush of the tip and its zone, east of the main building.
constexpr int kTipZone = 1;
constexpr int kTipBushX = 620, kTipBushY = 330;

EditorsNode Placed(const std::string& kind, int x, int y)
{
    return EditorElement(kind, 3).Attr("x", std::to_string(x), I).Attr("y", std::to_string(y), I);
}

std::vector<EditorsNode> Objects()
{
    std::vector<EditorsNode> placed = {
        Placed("Objects\\MainBuilding", 430, 250),
        // The free place a house is bought on, south-west of the main building.
        Placed("Objects\\BuildingPlace", 300, 460).Attr("building", "0", I),
    };
    for (const auto& [x, y] : {std::pair{250, 200}, std::pair{310, 150}, std::pair{190, 300},
                               std::pair{120, 220}, std::pair{330, 300}})
        placed.push_back(Placed("Objects\\Trees\\BlueFir", x, y));
    for (const auto& [x, y] : {std::pair{kTipBushX, kTipBushY}, std::pair{680, 250}, std::pair{600, 440}})
        placed.push_back(Placed("Objects\\bush", x, y));
    placed.push_back(Placed("Objects\\Tutorial\\Tutorial_Zone", kTipBushX - 10, kTipBushY - 20)
                         .Attr("order", std::to_string(kTipZone), I));
    return placed;
}

std::string Simple(const std::string& name, const std::string& value)
{
    return "<SimpleField Name=\"" + name + "\" Value=\"" + value + "\"/>";
}

// The one tip: the bush in its zone, shown once the pointer may act.
std::string Metadata()
{
    return "<List Name=\"Tutorial\"><Field>" + Simple("Text", "tip level 1 berries") +
           Simple("Type", "Click") + Simple("ZoneID", std::to_string(kTipZone)) + Simple("Delay", "1") +
           Simple("Trigger", "None") + Simple("TriggerValue", "0") + Simple("WaitObject", "false") +
           Simple("WaitClickable", "false") + Simple("IsImportant", "false") + "</Field></List>";
}
} // namespace

bool WriteFirstLevel(TreeWriter& tree)
{
    return WriteLevelByTheRiver(tree, 1, Objects(), Metadata());
}

std::vector<std::vector<std::string>> FirstLevelStrings()
{
    return {{"tip level 1 berries",
             "Click the berry bush: your worker gathers food. Then build a house on the free place.",
             "Klick auf den Beerenstrauch: dein Arbeiter sammelt Nahrung. Dann bau ein Haus auf dem freien "
             "Platz."}};
}
} // namespace sampledata
