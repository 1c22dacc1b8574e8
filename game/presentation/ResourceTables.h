#pragma once
// The global named tables and their getters. Each getter returns a table reference: an object that
// keeps the record copies it into a game reference and lets the result go.

#include "game/level/PassGrid.h"
#include "game/presentation/AnimationResource.h"
#include "game/presentation/FontResource.h"
#include "game/presentation/ImageResource.h"
#include "game/presentation/NamedResourceTable.h"
#include "game/presentation/SoundResource.h"

extern NamedResourceTable<ImageResource> ImageTable;
extern NamedResourceTable<FontResource> FontTable;
extern NamedResourceTable<AnimationResource> AnimationTable;
extern NamedResourceTable<SoundResource> SoundTable;
extern NamedResourceTable<SoundInstance> SoundInstanceTable;
extern NamedResourceTable<PassGrid> PassMapTable;

// The image file of the name with its ".alpha" mask, loaded on the first request. An image that
// cannot be loaded throws the int 0 and nothing is cached.
ImageTableRef GetImage(const PoolString& name);
// The bitmap font of a ".font" or "fhc" description, loaded on the first request.
ResourceTableRef<FontResource> GetFont(const PoolString& name);
// The animation of the name, or none: the table is filled only by the animation loading.
ResourceTableRef<AnimationResource> GetAnimation(const PoolString& name);
// The sound of a script section or "wav" / "ogg" file; a name without a sound gives a cached
// silent record.
ResourceTableRef<SoundResource> GetSound(const PoolString& name);
// The music instance of the name; a name without a sound throws the int 0 and nothing is cached.
ResourceTableRef<SoundInstance> GetSoundInstance(const PoolString& name);

// The passability grid of a ".map" file over the 1024 x 768 playfield, loaded on the first request;
// a malformed file throws the int 0 and nothing is cached.
ResourceTableRef<PassGrid> GetPassMap(const PoolString& name);

void ClearImageTable();
void ClearFontTable();
void ClearAnimationTable();
void ClearSoundTable();
void ClearSoundInstanceTable();
void ClearPassMapTable();
// Removes one entry of the image table (the sweep of idle images).
void RemoveImageTableEntry(int32_t index);
