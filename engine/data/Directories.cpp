#include "engine/data/Directories.h"

#include "engine/files/Folders.h"

#include <string>
#include <vector>

void DirectoryInfo::DirectoryDataReader::OnName(const PoolString& name, int32_t id)
{
    if (name == PoolString("directory"))
        idDirectory = id;
    else if (name == PoolString("file"))
        idFile = id;
    else if (name == PoolString("name"))
        idName = id;
}

DirectoryInfo& DirectoryInfo::GetInstance()
{
    static DirectoryInfo root;
    static bool loaded = false;
    // Read once per program folder: a process that starts the game on another data tree (the
    // tests do) must not keep the listing of the first.
    static std::string loadedFor;
    const char* folder = appGetProgramFolder();
    const std::string current = folder != nullptr ? folder : "";
    if (!loaded || current != loadedFor)
    {
        loaded = true;
        loadedFor = current;
        root = DirectoryInfo();
        root.ReadFrom(PoolString("data\\directories.xml"));
    }
    return root;
}

void DirectoryInfo::ListFiles(const DirectoryInfo& node, const PoolString& extension,
                              PoolArray<PoolString>& result)
{
    for (int32_t i = 0; i < node.files.Count(); ++i)
    {
        const PoolString& file = node.files.ItemAt(i);
        if (file.Extension() == extension)
            result.Append(file);
    }
}

void DirectoryInfo::ReadFrom(const PoolString& file)
{
    DirectoryDataReader reader;
    try
    {
        reader.Open(file, false);
        // Open directories, innermost last, with the prefix of their children's paths. Kept on the heap
        // so that deep nesting does not grow the call stack.
        struct Level
        {
            DirectoryInfo* node;
            PoolString prefix;
        };
        std::vector<Level> open;
        open.push_back({this, PoolString()});
        while (reader.Read())
        {
            if (reader.nodeType == XmlBinReader::NodeEnd && reader.nameId == reader.idDirectory)
            {
                // The end of any directory element ends the current level, named or not.
                open.pop_back();
                if (open.empty())
                    break;
                continue;
            }
            if (reader.nodeType != XmlBinReader::NodeStart)
                continue;
            DirectoryInfo& current = *open.back().node;
            if (reader.nameId == reader.idDirectory)
            {
                for (int32_t i = 0; i < reader.attributeCount; ++i)
                {
                    XmlBinAttribute& a = reader.GetAttribute(i);
                    if (a.nameId != reader.idName)
                        continue;
                    const PoolString name = a.AsString().ToNarrow();
                    DirectoryInfo* child = current.children.EmplaceAt(current.children.Count());
                    child->path = PoolString::Concat(open.back().prefix, name);
                    PoolString prefix = child->path;
                    prefix.AppendChar('\\');
                    open.push_back({child, prefix});
                    break;
                }
            }
            else if (reader.nameId == reader.idFile)
            {
                for (int32_t i = 0; i < reader.attributeCount; ++i)
                {
                    XmlBinAttribute& a = reader.GetAttribute(i);
                    if (a.nameId == reader.idName)
                        current.files.Append(a.AsString().ToNarrow());
                }
            }
        }
    }
    catch (int)
    {
        // A broken file gives a tree with what was read before the fault.
    }
    reader.ClearScopes();
}
