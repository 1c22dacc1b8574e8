#include "game/types/Editor.h"

#include <memory>

namespace Game
{
EditorRegistry& EditorRegistry::Get()
{
    static EditorRegistry registry;
    return registry;
}

void EditorRegistry::Clear()
{
    for (int32_t i = 0; i < names.Count(); ++i)
        delete names.EntryAt(i).value;
    names.Clear();
}
} // namespace Game

void RegisterEditor(const PoolString& name, Game::Editor* editor)
{
    std::unique_ptr<Game::Editor> owned(editor);
    Game::EditorRegistry::Get().names.Insert(name, editor);
    owned.release();
}

void UnregisterEditor(const PoolString& name)
{
    PoolMap<Game::Editor*>& names = Game::EditorRegistry::Get().names;
    const int32_t i = names.Find(name);
    if (i < 0)
        return;
    Game::Editor* editor = names.EntryAt(i).value;
    names.RemoveAt(i);
    delete editor;
}
