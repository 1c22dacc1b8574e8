#include "tools/sampledata/Labels.h"

#include "testkit/Typeface.h"
#include "tools/sampledata/ShopData.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace sampledata
{
namespace
{
constexpr float kLabelHeight = 13.0f;

// The word a player knows a kind of object by, under the folder of its pictures (or the file, for a
// picture directly under "objects"). Kinds not listed carry no name: creatures and characters,
// whose pictures the game mirrors for the other directions, and the kinds with a picture the game
// draws mirrored (the big well, the garden, the pontoon's cells): a mirrored word reads backwards.
// Nor do the parts of a picture drawn over or under another, or scenery that shows what it is.
// Buildings the shop sells carry the shop's name for them.
constexpr std::pair<const char*, const char*> kWords[] = {
    {"mainbuilding", "Main building"},
    {"foodfactory2", "Big farm"},
    {"thatchedhut", "Thatched hut"},
    {"chinehaus", "House"},
    {"buildingdruid", "Elder's hut"},
    {"wagon", "Wagon"},
    {"parsingship", "Wreck"},
    {"ship", "Ship"},
    {"big_bridge", "Big bridge"},
    {"bridge", "Bridge"},
    {"longbridge", "Long bridge"},
    {"deck", "Deck"},
    {"deck_60", "Deck"},
    {"deck_broken_60", "Deck"},
    {"stair", "Stairs"},
    {"stonebridge", "Stone bridge"},
    {"stonebridgesmall", "Stone bridge"},
    {"shipplace", "Pier"},
    {"ropebridge", "Rope bridge"},
    {"fence", "Fence"},
    {"damb", "Dam"},
    {"stonepillar", "Pillar"},
    {"statue", "Statue"},
    {"totems", "Totem"},
    {"chests", "Chest"},
    {"stone", "Stone"},
    {"roadpit", "Pit"},
    {"roadpuddle", "Puddle"},
    {"roadthorns", "Thorns"},
    {"roadwoods", "Fallen wood"},
    {"trash", "Rubbish"},
    {"tree", "Fallen tree"},
    {"web", "Web"},
    {"liana", "Vines"},
    {"almaz", "Crystal"},
    {"geyser", "Geyser"},
    {"nest", "Nest"},
    {"bush", "Bush"},
    {"mushrooms", "Mushrooms"},
    {"fir", "Fir"},
    {"wheatfields", "Wheat field"},
    {"waymarks", "Signpost"},
    {"tutorialendgate", "Gate"},
    {"gates_36", "Gate"},
};

// Pictures named by their file before their folder's word: the altars stand among the totems'
// pictures but are altars; the freeze altar's stone is the altar, while its crystal goes unnamed, as
// the cast leaves turned copies of it about the altar and a word on them would read upside down.
constexpr std::pair<const char*, const char*> kFileWords[] = {
    {"altar", "Altar"},
    {"altar2_0", "Altar"},
    {"altar2", ""},
};

void Blend(uint8_t* p, int r, int g, int b, int a)
{
    const int keep = 255 - a;
    p[0] = uint8_t((r * a + p[0] * keep) / 255);
    p[1] = uint8_t((g * a + p[1] * keep) / 255);
    p[2] = uint8_t((b * a + p[2] * keep) / 255);
    p[3] = uint8_t(std::min(255, a + p[3] * keep / 255));
}
} // namespace

std::string ObjectLabel(const std::string& gameName)
{
    std::string lower = gameName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = lower.find('\\'); at != std::string::npos; at = lower.find('\\', start))
    {
        parts.push_back(lower.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(lower.substr(start));
    if (parts.size() < 4 || parts[0] != "data" || parts[1] != "images")
        return std::string();
    for (const char* screen : {"gui", "map", "mainmenu", "startscreen", "quitscreen", "briefingscreen",
                               "levels", "comics", "commix", "grass"})
        if (parts[2] == screen)
            return std::string();
    const std::string& file = parts.back();
    for (const char* layer : {"shadow", "snow", "ice", "fire", "burning", "ring", "wave", "glow", "light",
                              "select", "moss", "crown_2", "trunk", "sails"})
        if (file.find(layer) != std::string::npos || parts[parts.size() - 2].find(layer) != std::string::npos)
            return std::string();
    // What is left once an obstacle is cleared (a torn web's shreds) no longer is the thing.
    if (file.size() > 5 && file.compare(file.size() - 5, 5, "_null") == 0)
        return std::string();
    // A picture directly under "objects" is named by its file, any other by its object's folder; a
    // folder of angles ("0", "30") by the one above it.
    for (const auto& [picture, word] : kFileWords)
        if (file == picture)
            return word;
    size_t at = parts.size() - 2;
    std::string name = parts.size() == 4 && parts[2] == "objects" ? file : parts[at];
    if (!name.empty() &&
        std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }))
        name = parts[--at];
    const std::string sold = ShopItemName(name);
    if (!sold.empty())
        return sold;
    for (const auto& [folder, word] : kWords)
        if (name == folder)
            return word;
    return std::string();
}

bool DrawLabel(std::vector<uint8_t>& pixels, int stride, int left, int top, int width, int height,
               const std::string& text)
{
    std::string error;
    const testkit::Typeface* face = testkit::SampleTypeface(testkit::TypefaceStyle::SansBold, error);
    if (!face || text.empty())
        return false;
    std::vector<testkit::GlyphInk> glyphs;
    int textWidth = 0;
    for (unsigned char c : text)
    {
        glyphs.push_back(face->Glyph(c, kLabelHeight));
        textWidth += glyphs.back().advance;
    }
    const int ascent = face->Ascent(kLabelHeight), textHeight = ascent + face->Descent(kLabelHeight);
    // A rim of a pixel on each side, and a little room around it.
    if (textWidth + 6 > width || textHeight + 6 > height)
        return false;
    const int penY = top + (height - textHeight) / 2 + ascent;
    for (int pass = 0; pass < 2; ++pass)
    {
        int pen = left + (width - textWidth) / 2;
        for (const testkit::GlyphInk& g : glyphs)
        {
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                {
                    const int ink = g.coverage[size_t(gy) * size_t(g.width) + size_t(gx)];
                    if (ink == 0)
                        continue;
                    const int x = pen + g.left + gx, y = penY + g.top + gy;
                    if (pass == 0)
                    {
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                            {
                                const int rx = x + dx, ry = y + dy;
                                if (rx >= left && rx < left + width && ry >= top && ry < top + height)
                                    Blend(&pixels[(size_t(ry) * size_t(stride) + size_t(rx)) * 4], 25, 20, 15,
                                          ink * 3 / 4);
                            }
                    }
                    else if (x >= left && x < left + width && y >= top && y < top + height)
                        Blend(&pixels[(size_t(y) * size_t(stride) + size_t(x)) * 4], 255, 255, 240, ink);
                }
            pen += g.advance;
        }
    }
    return true;
}
} // namespace sampledata
