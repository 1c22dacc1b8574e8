#include "tools/sampledata/Effects.h"

#include "testkit/Anm2Writer.h"
#include "testkit/ParticleFileWriter.h"
#include "testkit/ParticleSample.h"
#include "tools/sampledata/Canvas.h"
#include "tools/sampledata/TreeWriter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sampledata
{
bool WriteParticles(TreeWriter& tree)
{
    // 200 sparks a second of 0.8 seconds' life, 6 pixels big: the goal token, the result stars and
    // the fireworks share it.
    const auto bytes = pyrotest::Write({"sparkle", "sparks", "spark", 8, 0xFFE070FFu,
                                        {{0, pyrotest::Flat(200.0f)}, {1, pyrotest::Flat(0.8f)}, {3, pyrotest::Flat(6.0f)}}});
    for (const char* name : {"goal_completed", "fire_gate", "bigstar_end", "level_completed"})
        if (!tree.Put(std::string("data/particles/") + name + ".pyro", bytes))
            return false;
    return true;
}

bool WriteComic(TreeWriter& tree)
{
    // Six seconds long, two pages of three seconds.
    Anm2KeySpec last;
    last.time = 6.0f;
    Anm2Writer root;
    root.End({{last}});
    const std::vector<PlayTrackSpec> tracks = {{{}, {}, {}, 0.0f, 3.0f}, {{}, {}, {}, 3.0f, 6.0f}};
    // The bands the comic draws beside its pages on a screen wider than they are.
    return tree.Put("data/comics/01_01.anm2", root.bytes) && tree.Put("data/comics/01_01.apl", WritePlayTracks(tracks)) &&
           PutPictureAnimation(tree, "data\\images\\gui\\npcdialog\\frame", 43, 192, {70, 50, 35, 255});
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
