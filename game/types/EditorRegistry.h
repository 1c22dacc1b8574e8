#pragma once

#include "core/IntMap.h"
#include "core/PoolArray.h"
#include "core/PoolMap.h"
#include "game/types/Editor.h"

namespace Game
{
// Makes a new record of one class with its default constructor; the caller
// owns it.
using EditorFactory = Editor* (*)();

// The one registry of editor records by name, with the type-id factories
// and the editors files read so far. Start-up makes it, shutdown destroys it.
class EditorRegistry
{
public:
    EditorRegistry();
    EditorRegistry(const EditorRegistry&) = delete;
    EditorRegistry& operator=(const EditorRegistry&) = delete;
    ~EditorRegistry();

    // The registry made at start-up; throws the int 0 while there is none.
    static EditorRegistry& Get();
    // Makes the registry and stores it in the global (an earlier one is
    // destroyed first); Destroy deletes it and empties the global.
    static EditorRegistry& Create();
    static void Destroy();

    // Index of the first file asked for under exactly this path, or -1.
    int32_t FindFile(const PoolString& path) const;
    // A new record of the class registered under the type id, or null.
    Editor* CreateByType(int32_t type) const;
    // Enters the factory of a class under the id a temporary instance reports.
    void RegisterFactory(EditorFactory factory);
    // The factories of the kind classes, in ascending order of id.
    void RegisterFactories();
    // Reads the record whose start element the reader stands on, to that
    // element's end, under a scope of its own.
    void ReadRecord(EditorsXmlReader& reader, Editor& record);

    PoolArray<PoolString> files;
    IntMap<EditorFactory> factories;
    // Owned records.
    PoolMap<Editor*> editors;
};

extern EditorRegistry* g_EditorRegistry;

// Reads an editors file once and returns its index in the registry's list of
// files; -1 for an empty path. A missing file gets an index and is never read.
int32_t LoadEditorsFile(const PoolString& path);

// The record of class C (or of a class derived from it) registered under the
// name; a record of another class there is destroyed and replaced by a new C.
// Null for an empty name.
template <class C> C* GetOrCreateEditor(const PoolString& name);
} // namespace Game

// Stores the record under the name; the registry takes it over (a name
// already present throws the int 0 and the record is destroyed). A prototype
// takes the name as its own.
void RegisterEditor(const PoolString& name, Game::Editor* editor);
// Removes the record registered under exactly this name and destroys it.
void UnregisterEditor(const PoolString& name);

template <class C> C* Game::GetOrCreateEditor(const PoolString& name)
{
    if (name.IsEmpty())
        return nullptr;
    Editor* found = nullptr;
    if (EditorRegistry::Get().editors.TryGet(name, found))
    {
        if (C* same = dynamic_cast<C*>(found))
            return same;
        UnregisterEditor(name);
    }
    C* made = new C();
    RegisterEditor(name, made);
    return made;
}
