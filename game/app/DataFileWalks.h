#pragma once

#include "core/PoolArray.h"
#include "core/PoolString.h"

class DirectoryInfo;

namespace Game
{
// Append the names of every file below the node whose extension is exactly ".pyro" (".anm2"): a
// folder's own files first, then its subfolders in order, depth first.
void CollectParticleFiles(const DirectoryInfo& node, PoolArray<PoolString>& files);
void CollectAnm2Files(const DirectoryInfo& node, PoolArray<PoolString>& files);
} // namespace Game
