#include "tools/sampledata/Effects.h"

#include "testkit/Anm2Writer.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/TreeWriter.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sampledata
{
bool WriteParticles(TreeWriter& tree)
{
    // 200 sparks a second of 0.8 seconds' life, 6 pixels big, flying out every way and shrinking
    // away: the trails of the goal token and of a result star share it, stopped when they land.
    const pyrotest::Drift sparks{200.0f, 0.8f, 30.0f, 6.3f, 6.0f, 2.0f};
    for (const char* name : {"goal_completed", "fire_gate"})
        if (!tree.Put(std::string("data/particles/") + name + ".pyro", pyrotest::Fading(0xFFE070FFu, sparks)))
            return false;
    // A firework and a star landing in its slot are the same sparks in one burst: nothing stops
    // them, so they end only when the emitter does, and no sparkle stays over the result dialog.
    pyrotest::Drift burst = sparks;
    burst.burst = 0.4f;
    for (const char* name : {"bigstar_end", "level_completed"})
        if (!tree.Put(std::string("data/particles/") + name + ".pyro", pyrotest::Fading(0xFFE070FFu, burst)))
            return false;

    // The time band's ice and returned time, and the glow of a totem once it is coloured: one
    // tinted emitter each, of sparks that rise about their place and fade.
    struct Tinted
    {
        const char* name;
        uint32_t rgba;
        float rate;
    };
    static const Tinted kTinted[] = {{"ice_fillup", 0xD0F0FFE0u, 80.0f},
                                     {"ice", 0xE8F8FFC0u, 20.0f},
                                     {"icesparkles", 0xFFFFFFFFu, 30.0f},
                                     {"ice_break", 0xC0E8FFF0u, 120.0f},
                                     {"green_time", 0x80FF80E0u, 60.0f},
                                     {"new_totem_after_green", 0x60E060E0u, 40.0f},
                                     {"new_totem_after_yellow", 0xF0E040E0u, 40.0f},
                                     {"new_totem_after_red", 0xF05040E0u, 40.0f},
                                     {"new_totem_after_blue", 0x5080F0E0u, 40.0f}};
    for (const Tinted& effect : kTinted)
        if (!tree.Put(std::string("data/particles/") + effect.name + ".pyro",
                      pyrotest::Fading(effect.rgba, {effect.rate, 0.7f, 14.0f, 2.5f, 4.0f, 8.0f})))
            return false;
    return true;
}

namespace
{
// The cream border of a page, drawn last over what spills from inside.
void Border(Canvas& c)
{
    const Rgba cream{250, 240, 215, 255};
    c.Rect(0, 0, 800, 12, cream);
    c.Rect(0, 548, 800, 12, cream);
    c.Rect(0, 0, 12, 560, cream);
    c.Rect(788, 0, 12, 560, cream);
}

// The comic's first page: the valley before the village, a hut by the river at dawn.
Canvas ValleyPage()
{
    Canvas c(800, 560);
    c.Rect(12, 12, 776, 536, {150, 195, 230, 255});
    c.Ellipse(620, 120, 50, 50, {255, 220, 120, 255});
    c.Ellipse(200, 420, 320, 140, {110, 160, 80, 255});
    c.Ellipse(620, 440, 300, 120, {95, 145, 70, 255});
    c.Rect(12, 430, 776, 118, {100, 150, 70, 255});
    for (int y = 430; y < 548; ++y)
        c.Rect(560 + (y - 430) / 3, y, 70, 1, {60, 120, 190, 255});
    c.Rect(250, 350, 110, 80, {200, 170, 120, 255});
    c.Roof(305, 290, 235, 375, 355, {160, 80, 50, 255});
    c.Rect(295, 385, 22, 45, {90, 60, 35, 255});
    for (int i = 0; i < 3; ++i)
    {
        c.Rect(90 + 50 * i, 380, 10, 50, {100, 70, 40, 255});
        c.Ellipse(95 + 50 * i, 365, 22, 30, {50, 110, 50, 255});
    }
    Border(c);
    return c;
}

// The second page: the first worker sets out to the berries.
Canvas WorkerPage()
{
    Canvas c(800, 560);
    c.Rect(12, 12, 776, 536, {170, 210, 235, 255});
    c.Rect(12, 380, 776, 168, {105, 155, 75, 255});
    // The worker: legs, body, arms, head.
    c.Rect(300, 390, 18, 80, {90, 70, 50, 255});
    c.Rect(330, 390, 18, 80, {90, 70, 50, 255});
    c.Rect(285, 270, 80, 130, {185, 110, 45, 255});
    c.Rect(260, 280, 25, 90, {232, 190, 150, 255});
    c.Rect(365, 280, 25, 90, {232, 190, 150, 255});
    c.Ellipse(325, 235, 38, 42, {232, 190, 150, 255});
    c.Ellipse(325, 210, 38, 20, {70, 45, 25, 255});
    // The bush with its berries.
    c.Ellipse(560, 420, 110, 80, {50, 120, 55, 255});
    for (int i = 0; i < 9; ++i)
        c.Ellipse(490 + (i * 37) % 150, 380 + (i * 23) % 80, 9, 9, {200, 40, 60, 255});
    Border(c);
    return c;
}
} // namespace

Anm2KeySpec ComicKey(float time, float value)
{
    Anm2KeySpec k;
    k.time = time;
    k.value = value;
    return k;
}

std::vector<std::vector<Anm2KeySpec>> CentredChannels(float width, float height,
                                                      std::vector<Anm2KeySpec> alpha)
{
    Anm2KeySpec white = ComicKey(0.0f, 0.0f);
    for (uint8_t& component : white.colour)
        component = 255;
    return {{ComicKey(0.0f, 0.0f)},   {ComicKey(0.0f, 0.0f)}, {ComicKey(0.0f, width)},
            {ComicKey(0.0f, height)}, {ComicKey(0.0f, 1.0f)}, {},
            {ComicKey(0.0f, 0.0f)},   std::move(alpha),       {white}};
}

namespace
{
// A picture node of the comic: centred on the page, shown (alpha 1) from `from` to `to` seconds.
Anm2Writer PageNode(const std::string& picture, float from, float to, float length)
{
    const auto key = ComicKey;
    // Hidden before its time and after it, shown between.
    const float after = to < length ? 0.0f : 1.0f;
    const float before = from > 0.0f ? 0.0f : 1.0f;
    std::vector<Anm2KeySpec> alpha{key(0.0f, before), key(std::max(0.0f, from - 0.05f), before), key(from, 1.0f),
                                   key(to - 0.05f, 1.0f),  key(to, after),                        key(length, after)};
    Anm2Writer node;
    node.Text(12, picture);
    node.End(CentredChannels(800.0f, 560.0f, alpha));
    return node;
}
} // namespace

bool WriteComic(TreeWriter& tree)
{
    // The opening comic, the four the chapters' ends play and the six of the main menu's gallery
    // ("0N_01", the gallery's screens reach one past the others): six seconds long, two pages of
    // three seconds, each page its picture.
    const std::vector<PlayTrackSpec> tracks = {{{}, {}, {}, 0.0f, 3.0f}, {{}, {}, {}, 3.0f, 6.0f}};
    for (int n = 1; n <= 6; ++n)
    {
        const std::string name = "0" + std::to_string(n) + "_01";
        const std::string first = "data\\images\\comics\\" + name + "_page1.png",
                          second = "data\\images\\comics\\" + name + "_page2.png";
        // The root shows its pages (a node without alpha draws nothing below it); its last key sets
        // the length.
        Anm2Writer root;
        root.End(CentredChannels(0.0f, 0.0f, {ComicKey(0.0f, 1.0f), ComicKey(6.0f, 1.0f)}),
                 {PageNode(first, 0.0f, 3.0f, 6.0f), PageNode(second, 3.0f, 6.0f, 6.0f)});
        if (!tree.Put("data/images/comics/" + name + "_page1.png", ValleyPage().Png()) ||
            !tree.Put("data/images/comics/" + name + "_page2.png", WorkerPage().Png()) ||
            !tree.Put("data/comics/" + name + ".anm2", root.bytes) ||
            !tree.Put("data/comics/" + name + ".apl", WritePlayTracks(tracks)))
            return false;
    }
    // The bands the comic draws beside its pages on a screen wider than they are.
    return PutPictureAnimation(tree, "data\\images\\gui\\npcdialog\\frame", 43, 192, {70, 50, 35, 255});
}

namespace
{
struct Folder
{
    std::map<std::string, std::unique_ptr<Folder>> folders;
    std::vector<std::string> files;
};

void Describe(const Folder& folder, std::string& xml)
{
    for (const std::string& file : folder.files)
        xml += "<file name=\"" + file + "\"/>";
    for (const auto& [name, child] : folder.folders)
    {
        xml += "<directory name=\"" + name + "\">";
        Describe(*child, xml);
        xml += "</directory>";
    }
}
} // namespace

bool WriteDirectoriesIndex(TreeWriter& tree)
{
    const std::string self = "data/directories.xml";
    std::vector<std::string> paths = tree.Written();
    paths.push_back(self);
    Folder root;
    for (const std::string& path : paths)
    {
        Folder* at = &root;
        size_t from = 0;
        for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', from))
        {
            std::unique_ptr<Folder>& next = at->folders[path.substr(from, slash - from)];
            if (!next)
                next = std::make_unique<Folder>();
            at = next.get();
            from = slash + 1;
        }
        at->files.push_back(path.substr(from));
    }
    std::string xml = "<directories>";
    Describe(root, xml);
    return tree.Put(self, xml + "</directories>");
}
} // namespace sampledata
