/*
 * Defines the members of every kind class from the kind table and registers their factories. The
 * defining macro gives each class a constructor that sets its lists, reach flag and extra flags, a
 * GetTypeId returning the row's id, and a Create returning a new instance; Member rows also get
 * GetOrCreate. RegisterFactories runs at the end of the registry constructor, after the four core
 * classes, and expands the table again to register each Create. The two Free rows get their
 * functions at the end of the file.
 */
#include "game/types/KindEditors.h"

#include "game/types/EditorRegistry.h"

namespace Game
{
namespace
{
// The flag bytes a few kinds set beside their lists and reach.
void SetKindFlags(ObjectEditor& kind, int32_t id)
{
    // Only three kinds set these bytes: 23 (MapPointEditor) sets the map sign, 24
    // (EditParticlesObjectEditor) sets the level-record flag, and 96 (MapAttractionEditor) sets
    // both.
    if (id == 23 || id == 96)
        kind.propertyFlags[ObjectEditor::kMapSign] = 1;
    if (id == 24 || id == 96)
        kind.propertyFlags[ObjectEditor::kLevelRecord] = 1;
}
} // namespace

#define VG_GET_OR_CREATE_Member(Class)                                                                       \
    Class* Class::GetOrCreate(const PoolString& name)                                                        \
    {                                                                                                        \
        return GetOrCreateEditor<Class>(name);                                                               \
    }
#define VG_GET_OR_CREATE_Free(Class)
#define VG_GET_OR_CREATE_None(Class)
// The ObjectEditor constructor runs before the body, so fileIndex is 2 and every flag byte is zero
// when SetKindDefaults and SetKindFlags write theirs.
#define VG_DEFINE_KIND(id, Class, lists, reach, getOrCreate)                                                 \
    Class::Class()                                                                                           \
    {                                                                                                        \
        SetKindDefaults(lists, reach);                                                                       \
        SetKindFlags(*this, id);                                                                             \
    }                                                                                                        \
    int32_t Class::GetTypeId() const                                                                         \
    {                                                                                                        \
        return id;                                                                                           \
    }                                                                                                        \
    Editor* Class::Create()                                                                                  \
    {                                                                                                        \
        return new Class();                                                                                  \
    }                                                                                                        \
    VG_GET_OR_CREATE_##getOrCreate(Class)
VG_EDITOR_KINDS(VG_DEFINE_KIND)
#undef VG_DEFINE_KIND
#undef VG_GET_OR_CREATE_Member
#undef VG_GET_OR_CREATE_Free
#undef VG_GET_OR_CREATE_None

void EditorRegistry::RegisterFactories()
{
    // The table runs in ascending id.
#define VG_REGISTER_KIND(id, Class, lists, reach, getOrCreate) RegisterFactory(Class::Create);
    // RegisterFactory calls each Create once to read the id from a temporary instance, so every
    // kind constructor runs at registry start-up.
    VG_EDITOR_KINDS(VG_REGISTER_KIND)
#undef VG_REGISTER_KIND
}
} // namespace Game

Game::WorkerEditor* GetOrCreateWorkerEditor(const PoolString& name)
{
    return Game::GetOrCreateEditor<Game::WorkerEditor>(name);
}

Game::DruidBearEditor* GetOrCreateDruidBearEditor(const PoolString& name)
{
    return Game::GetOrCreateEditor<Game::DruidBearEditor>(name);
}
