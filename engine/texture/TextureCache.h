#pragma once

#include "engine/texture/Texture.h"

#include <cstdint>

// The texture cache: cached textures from least (head) to most (tail) recently used, with an
// optional byte budget (0 = no limit) and a suspension flag.
struct gTextureCacheList
{
    CCachedTexture* head = nullptr;
    CCachedTexture* tail = nullptr;

    void Append(CCachedTexture* t);
    void Unlink(CCachedTexture* t);
};

gTextureCacheList& grTextureCache();

// Moves a texture to the most recently used end.
void grTouchTexture(CCachedTexture* texture);
int64_t grTextureCacheBytes();
// Whether the budget check applies: a budget is set and the cache is not suspended.
bool grTextureCacheBudgetApplies();
// Frees textures down to 2 MB below the budget when the total is above it.
void grShrinkTextureCache();
// Unloads textures from the least recently used until `bytes` are accounted for; atlas pages
// are unloaded by unloading the sprites that use them.
void TexturesCleanup(int64_t bytes);

// The budget and the suspension flag; the engine itself leaves them at 0 and false.
void grSetTextureCacheBudget(int64_t bytes);
void grSuspendTextureCache(bool suspended);

// Unloads every loaded sprite with a piece on the page; installed by the sprite layer.
using grPageUsersUnloader = void (*)(CBaseTexture* page);
void grSetPageUsersUnloader(grPageUsersUnloader unloader);
