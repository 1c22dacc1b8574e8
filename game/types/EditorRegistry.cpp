#include "game/types/EditorRegistry.h"

#include "core/CharCaseTable.h"
#include "engine/app/Log.h"
#include "engine/files/FileManager.h"
#include "game/types/EditorsXmlReader.h"

#include <memory>

namespace Game
{
EditorRegistry* g_EditorRegistry = nullptr;

EditorRegistry::EditorRegistry()
{
    RegisterFactory(FontEditor::Create);
    RegisterFactory(LevelEditor::Create);
    RegisterFactory(CreateObjectEditor);
    RegisterFactory(CreateGameObjectEditor);
    RegisterFactories();
}

EditorRegistry::~EditorRegistry()
{
    for (int32_t i = 0; i < editors.Count(); ++i)
        delete editors.EntryAt(i).value;
    editors.Clear();
    factories.Clear();
    files.Clear();
}

EditorRegistry& EditorRegistry::Get()
{
    if (!g_EditorRegistry)
        throw 0;
    return *g_EditorRegistry;
}

EditorRegistry& EditorRegistry::Create()
{
    Destroy();
    g_EditorRegistry = new EditorRegistry();
    return *g_EditorRegistry;
}

void EditorRegistry::Destroy()
{
    delete g_EditorRegistry;
    g_EditorRegistry = nullptr;
}

int32_t EditorRegistry::FindFile(const PoolString& path) const
{
    for (int32_t i = 0; i < files.Count(); ++i)
        if (PoolString::Equals(files.ItemAt(i), path))
            return i;
    return -1;
}

Editor* EditorRegistry::CreateByType(int32_t type) const
{
    const EditorFactory* factory = factories.Lookup(type);
    return factory ? (*factory)() : nullptr;
}

void EditorRegistry::RegisterFactory(EditorFactory factory)
{
    // The key is what the class reports, so the map cannot disagree with it.
    const std::unique_ptr<Editor> probe(factory());
    factories.Insert(probe->GetTypeId(), factory);
}

namespace
{
// Records read one inside the other: a level record holds its placed records, and nothing real
// nests deeper than that. Sixteen leaves room to spare and keeps a hostile file's chain of level
// records inside level records from using up the stack.
constexpr int32_t kMaxRecordNesting = 16;
int32_t g_RecordNesting = 0;

class NestedRecord
{
public:
    NestedRecord()
    {
        // Refused as any damaged file is, with the plain 0.
        if (g_RecordNesting >= kMaxRecordNesting)
            throw 0;
        ++g_RecordNesting;
    }
    ~NestedRecord() { --g_RecordNesting; }
    NestedRecord(const NestedRecord&) = delete;
    NestedRecord& operator=(const NestedRecord&) = delete;
};
} // namespace

void EditorRegistry::ReadRecord(EditorsXmlReader& reader, Editor& record)
{
    const NestedRecord nested;
    reader.PushScope();
    record.Read(reader);
    // Whatever the record left unread, up to its end tag.
    while (reader.Read())
    {
    }
    reader.PopScope();
}

namespace
{
// A level file's record is named after the two digits before ".bin", whatever
// its element says; a path too short to hold them keeps the element's name.
void NameAfterLevelFile(const PoolString& path, PoolString& name)
{
    const int32_t n = path.Length();
    if (n < 6)
        return;
    const char first = *path.DataAt(n - 6);
    const char second = *path.DataAt(n - 5);
    if (!CharCaseTable::IsDigit(first) || !CharCaseTable::IsDigit(second))
        return;
    const char digits[2] = {first, second};
    name = PoolString::Concat(PoolString("Levels\\level_"), PoolString(digits, 2));
}
} // namespace

int32_t LoadEditorsFile(const PoolString& path)
{
    if (path.IsEmpty())
        return -1;
    EditorRegistry& registry = EditorRegistry::Get();
    const int32_t known = registry.FindFile(path);
    if (known >= 0)
        return known;
    const int32_t index = registry.files.Count();
    registry.files.Append(path);
    if (!fileExists(path.CStr()))
    {
        appLog("Editors file was not found: %s", path.CStr());
        return index;
    }

    EditorsXmlReader reader(path);
    while (reader.Read())
    {
        if (!reader.AtStart(EditorsXmlReader::kEditor))
            continue;
        PoolString name;
        int32_t type = -1;
        for (int32_t i = 0; i < reader.attributeCount; ++i)
        {
            const XmlBinAttribute& a = reader.GetAttribute(i);
            if (reader.Is(a.nameId, EditorsXmlReader::kName))
                name = EditorsXmlReader::ToText(a);
            else if (reader.Is(a.nameId, EditorsXmlReader::kType))
                type = EditorsXmlReader::ToInt(a);
        }
        if (name.IsEmpty() || type <= 0)
            continue;
        // Passed over without a class: nested "editor" elements are met in their turn.
        std::unique_ptr<Editor> record(registry.CreateByType(type));
        if (!record)
            continue;
        if (dynamic_cast<LevelEditor*>(record.get()))
            NameAfterLevelFile(path, name);
        registry.ReadRecord(reader, *record);
        record->fileIndex = index;
        if (auto* prototype = dynamic_cast<ObjectEditor*>(record.get()))
            prototype->name = name;
        // A name read before throws here; the record is then destroyed with the pointer.
        registry.editors.Insert(name, record.get());
        record.release();
    }
    return index;
}
} // namespace Game

void RegisterEditor(const PoolString& name, Game::Editor* editor)
{
    std::unique_ptr<Game::Editor> owned(editor);
    Game::EditorRegistry::Get().editors.Insert(name, editor);
    owned.release();
    if (auto* prototype = dynamic_cast<Game::ObjectEditor*>(editor))
        prototype->name = name;
}

void UnregisterEditor(const PoolString& name)
{
    PoolMap<Game::Editor*>& editors = Game::EditorRegistry::Get().editors;
    const int32_t i = editors.Find(name);
    if (i < 0)
        return;
    Game::Editor* editor = editors.EntryAt(i).value;
    editors.RemoveAt(i);
    delete editor;
}
