#pragma once

#include "core/PoolMap.h"

namespace Game
{
// Editor descriptors are plain heap objects (not in the block manager),
// owned by the editor registry.
class Editor
{
public:
    virtual ~Editor() = default;
};

class GameObjectEditor : public Editor
{
};

// The editors by name. It owns them and deletes them when it is cleared.
class EditorRegistry
{
public:
    static EditorRegistry& Get();

    EditorRegistry() = default;
    EditorRegistry(const EditorRegistry&) = delete;
    EditorRegistry& operator=(const EditorRegistry&) = delete;
    ~EditorRegistry() { Clear(); }

    void Clear();

    PoolMap<Editor*> names;
};
} // namespace Game

// Stores the editor under the name; the registry takes it over.
void RegisterEditor(const PoolString& name, Game::Editor* editor);
// Removes the editor registered under the name and deletes it.
void UnregisterEditor(const PoolString& name);
