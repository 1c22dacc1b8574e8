/*
 * Fills the prototype catalogue. Each fixed row's get-or-create returns its editor, and Apply then
 * sets that editor's asset name, palette caption and variant. Particle prototypes are made from
 * the collected particle files just before row kParticleRowsAt is handled, so in catalogue order
 * they come ahead of that row.
 */
#include "game/app/PrototypeCatalogue.h"

#include "engine/data/Directories.h"
#include "game/app/DataFileWalks.h"
#include "game/types/KindEditors.h"

namespace Game
{
namespace
{
// Indexed by PaletteGroup, so these entries must stay in the enum's order from kBuildings to
// kNewGroup.
const char16_t* const kCaptions[kPaletteGroupCount] = {
    u"Здания",
    u"Квестовые предметы",
    u"NPC",
    u"Скрытые пути",
    u"Особые места локаций",
    u"Декорации",
    u"Дороги",
    u"Мосты",
    u"Препядствия",
    u"Понтонная переправа",
    u"Растительность",
    u"РастительностьV2",
    u"Частицы",
    u"ДекорацииSainds",
    u"Заплатки",
    u"Новая группа",
};

void Apply(ObjectEditor& editor, const char* asset, PaletteGroup group, std::optional<int32_t> variant)
{
    editor.assetName = PoolString(asset);
    // kNoGroup is -1 and would index before the table, so editors without a group keep the caption
    // they already have.
    if (group != kNoGroup)
        editor.caption = PoolWString(kCaptions[group]);
    // Without a variant, the editor keeps its current variant.
    if (variant)
        editor.variant = *variant;
}

void AddParticleFiles()
{
    PoolArray<PoolString> files;
    CollectParticleFiles(DirectoryInfo::GetInstance(), files);
    const PoolString prefix("Objects\\Particles\\Edit\\");
    for (int32_t i = 0; i < files.Count(); ++i)
    {
        // The title is used twice: as the tail of the prototype name after the prefix, and as the
        // asset name.
        const PoolString title = files.ItemAt(i).FileTitle();
        EditParticlesObjectEditor* editor =
            EditParticlesObjectEditor::GetOrCreate(PoolString::Concat(prefix, title));
        Apply(*editor, title.CStr(), kParticles, std::nullopt);
    }
}
} // namespace

const char16_t* PaletteGroupCaption(PaletteGroup group)
{
    return group == kNoGroup ? nullptr : kCaptions[group];
}

void BuildPrototypeCatalogue()
{
    for (int32_t i = 0; i < kPrototypeRowCount; ++i)
    {
        // This is checked before the row is handled, so the particle prototypes precede row
        // kParticleRowsAt. An index outside the row range means they are never added.
        if (i == kParticleRowsAt)
            AddParticleFiles();
        const PrototypeRow& row = kPrototypeRows[i];
        const PoolString name(row.name);
        ObjectEditor* editor = row.kind(name);
        // A row with a null asset uses its own name as the asset.
        Apply(*editor, row.asset ? row.asset : row.name, row.group, row.variant);
    }
}

} // namespace Game
