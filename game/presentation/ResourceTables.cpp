/*
 * Defines the six global named tables and the functions that reach them. Every getter but
 * GetAnimation goes through GetOrCreateNamed with a factory lambda that builds the record for a
 * name not yet in the table. GetAnimation only looks up an existing entry. Image and font failures
 * are reported through NoteUnloadableFile and then rethrown to the caller. The clear functions
 * empty a whole table, and RemoveImageTableEntry drops one entry by its index.
 */
#include "game/presentation/ResourceTables.h"

#include "game/app/GameFailure.h"

NamedResourceTable<ImageResource> ImageTable;
NamedResourceTable<FontResource> FontTable;
NamedResourceTable<AnimationResource> AnimationTable;
NamedResourceTable<SoundResource> SoundTable;
NamedResourceTable<SoundInstance> SoundInstanceTable;
NamedResourceTable<PassGrid> PassMapTable;

ImageTableRef GetImage(const PoolString& name)
{
    return GetOrCreateNamed(ImageTable, name,
                            [](const PoolString& n)
                            {
                                auto* image = new ImageResource();
                                // Load runs after the constructor, so a failing Load leaves a
                                // registered record behind. The catch deletes it before the
                                // exception goes on, which keeps it out of the table.
                                try
                                {
                                    image->Load(n);
                                }
                                catch (...)
                                {
                                    delete image; // unregisters the slot
                                    Game::NoteUnloadableFile("picture", n.CStr());
                                    throw;
                                }
                                return image;
                            });
}

ResourceTableRef<FontResource> GetFont(const PoolString& name)
{
    try
    {
        // Only an int exception is caught and noted. Any other type passes through without a note.
        return GetOrCreateNamed(FontTable, name, [](const PoolString& n) { return new FontResource(n); });
    }
    catch (int)
    {
        Game::NoteUnloadableFile("font", name.CStr());
        throw;
    }
}

ResourceTableRef<AnimationResource> GetAnimation(const PoolString& name)
{
    ResourceTableRef<AnimationResource> result;
    // Nothing is created here. The lookup key is the lowercased name, while the other getters hand
    // the name to GetOrCreateNamed as given.
    AnimationTable.TryGet(name.ToLower(), result);
    return result;
}

ResourceTableRef<SoundResource> GetSound(const PoolString& name)
{
    return GetOrCreateNamed(SoundTable, name, [](const PoolString& n) { return new SoundResource(n); });
}

ResourceTableRef<SoundInstance> GetSoundInstance(const PoolString& name)
{
    return GetOrCreateNamed(SoundInstanceTable, name, [](const PoolString& n) { return new SoundInstance(n); });
}

ResourceTableRef<PassGrid> GetPassMap(const PoolString& name)
{
    // Every grid is built over the same 1024 by 768 area, whatever the map.
    return GetOrCreateNamed(PassMapTable, name,
                            [](const PoolString& n) { return PassGrid::Create(n, 1024.0f, 768.0f); });
}

void ClearImageTable()
{
    ImageTable.Clear();
}

void ClearFontTable()
{
    FontTable.Clear();
}

void ClearAnimationTable()
{
    AnimationTable.Clear();
}

void ClearSoundTable()
{
    SoundTable.Clear();
}

void ClearSoundInstanceTable()
{
    SoundInstanceTable.Clear();
}

void RemoveImageTableEntry(int32_t index)
{
    // The index is passed on unchecked, so the caller must give a valid slot of ImageTable.
    ImageTable.RemoveAt(index);
}

void ClearPassMapTable()
{
    PassMapTable.Clear();
}
