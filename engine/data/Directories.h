#pragma once

#include "core/PoolArray.h"
#include "core/PoolString.h"
#include "engine/data/XmlBinReader.h"

// The tree of data folders and files listed in "data\directories.xml": elements "directory" (nesting)
// and "file", each named by its attribute "name". Read once, on first use, and kept until exit.
class DirectoryInfo
{
public:
    // Learns the ids of the three names of the file's vocabulary.
    class DirectoryDataReader : public XmlBinReader
    {
    public:
        void OnName(const PoolString& name, int32_t id) override;

        int32_t idDirectory = -1;
        int32_t idFile = -1;
        int32_t idName = -1;
    };

    // The root, read on the first call.
    static DirectoryInfo& GetInstance();
    // Appends the names of node's own files (not its children's) whose extension, dot included, is
    // exactly extension.
    static void ListFiles(const DirectoryInfo& node, const PoolString& extension,
                          PoolArray<PoolString>& result);

    // Fills this (empty) node from a file; what a broken file holds up to the fault is kept.
    void ReadFrom(const PoolString& file);

    PoolArray<DirectoryInfo> children;
    PoolArray<PoolString> files;
    // The parent's path, '\' and the name; empty for the root.
    PoolString path;
};
