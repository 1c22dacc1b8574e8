/*
 * Appends the names of the files in a directory tree that match an extension, depth first. The two
 * public walks differ only in the extension.
 */
#include "game/app/DataFileWalks.h"

#include "engine/data/Directories.h"

#include <vector>

namespace Game
{
namespace
{
// Depth first without recursion: a deeply nested directories file must not grow the call stack.
void CollectFiles(const DirectoryInfo& root, const PoolString& extension, PoolArray<PoolString>& files)
{
    struct Level
    {
        const DirectoryInfo* node;
        int32_t nextChild;
    };
    std::vector<Level> open;
    DirectoryInfo::ListFiles(root, extension, files);
    open.push_back({&root, 0});
    while (!open.empty())
    {
        Level& top = open.back();
        // A level whose children have all been visited is dropped. Otherwise its next child's
        // files are listed and the child is pushed, so a folder's own files come before its
        // subfolders'.
        if (top.nextChild >= top.node->children.Count())
        {
            open.pop_back();
            continue;
        }
        const DirectoryInfo& child = top.node->children.ItemAt(top.nextChild++);
        DirectoryInfo::ListFiles(child, extension, files);
        open.push_back({&child, 0});
    }
}
} // namespace

void CollectParticleFiles(const DirectoryInfo& node, PoolArray<PoolString>& files)
{
    CollectFiles(node, PoolString(".pyro"), files);
}

void CollectAnm2Files(const DirectoryInfo& node, PoolArray<PoolString>& files)
{
    CollectFiles(node, PoolString(".anm2"), files);
}
} // namespace Game
