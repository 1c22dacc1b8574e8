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

// One object kind, its prototype. So far only what game objects read of it.
class ObjectEditor : public Editor
{
public:
    float touchX = 0.0f;
    float touchY = 0.0f;
    float touchWidth = 0.0f;
    float touchHeight = 0.0f;
    int32_t variant = 0;
    float depth = 0.0f;
    float hotSpotX = 0.5f;
    float hotSpotY = 0.5f;
    bool lock = false;
};

// One placed object. So far only what game objects read of it.
class GameObjectEditor : public Editor
{
public:
    ObjectEditor* prototype = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    bool flip = false;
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
