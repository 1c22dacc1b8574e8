// The sprite registry and the plain sprite functions.

#include "engine/sprite/Sprite.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderServices.h"
#include "engine/render/RenderTarget.h"
#include "engine/texture/TextureCache.h"
#include "engine/text/Encoding.h"
#include "engine/files/ResManager.h"

#include <cstring>
#include <list>
#include <unordered_map>

namespace
{

// order keeps registration order for the bulk operations. byKey maps a key to its list position,
// so removal needs no search. keys maps each registered sprite back to its key.
struct Registry
{
    std::list<CBaseSprite*> order;
    std::unordered_map<std::string, std::list<CBaseSprite*>::iterator> byKey;
    // Membership is checked by address alone: a holder may still keep a sprite that the
    // registry already deleted (graphics shut down before the fonts).
    std::unordered_map<const CBaseSprite*, std::string> keys;
    // Source of keys "0", "1" and so on for unnamed sprites.
    unsigned counter = 0;
};

Registry& registry()
{
    // Never destroyed: singletons released at exit may still hand sprites back.
    static Registry* r = new Registry();
    return *r;
}

bool isRegistered(CBaseSprite* sprite)
{
    return sprite && registry().keys.count(sprite) != 0;
}

// The list entry is dropped only when the key still points at this sprite. The sprite is always
// removed from keys and marked unregistered.
void unregister(CBaseSprite* sprite)
{
    Registry& r = registry();
    auto k = r.keys.find(sprite);
    if (k == r.keys.end())
        return;
    auto it = r.byKey.find(k->second);
    if (it != r.byKey.end() && *it->second == sprite)
    {
        r.order.erase(it->second);
        r.byKey.erase(it);
    }
    r.keys.erase(k);
    sprite->registered = false;
}

// A 32-bit hash that mixes 4-byte little-endian blocks by multiply and shift, folds the 1 to 3
// trailing bytes in, then applies a final mix.
uint32_t murmur2(const uint8_t* data, size_t len, uint32_t seed)
{
    const uint32_t m = 0x5BD1E995u;
    const int r = 24;
    uint32_t h = seed ^ uint32_t(len);
    while (len >= 4)
    {
        uint32_t k =
            uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        data += 4;
        len -= 4;
    }
    switch (len)
    {
    case 3:
        h ^= uint32_t(data[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= uint32_t(data[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= uint32_t(data[0]);
        h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

// A sprite of that name, found or loaded; one more reference when found.
CBaseSprite* findOrLoadCounted(const char* path, const char* alphaPath)
{
    if (CBaseSprite* found = sprFind(path))
    {
        sprAddRef(found);
        return found;
    }
    return sprLoadFile(new CBaseSprite(), path, alphaPath, SpriteQuality);
}

} // namespace

// Both registration and lookup go through strRegistryName, so the two agree on equivalent
// spellings.
std::string sprRegistryKey(const char* name)
{
    return name ? strRegistryName(name, std::strlen(name)) : std::string();
}

// The name is cut to 259 characters before keying, so longer names sharing that prefix hash alike.
// It returns 0 for null or empty names.
uint32_t sprNameHash(const char* name)
{
    if (!name || !name[0])
        return 0;
    std::string key = sprRegistryKey(std::string(name, strnlen(name, 259)).c_str());
    return murmur2(reinterpret_cast<const uint8_t*>(key.data()), key.size(), 12345);
}

// 300 gives 512, while 0 and 1 both give 1. The result stops at 1 << 30, so it never overflows.
int nextPow2(int n)
{
    int p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

// Registering a sprite again under the same key does nothing. A different sprite holding the key
// is dropped from the registry without being deleted. A sprite registered under another key is
// moved to the new one.
void sprRegister(const char* name, CBaseSprite* sprite)
{
    Registry& r = registry();
    // The texture cache unloads the users of evicted pages through us.
    grSetPageUsersUnloader(sprUnloadUsers);
    std::string key = name && name[0] ? sprRegistryKey(name) : std::to_string(r.counter++);
    auto it = r.byKey.find(key);
    if (it != r.byKey.end())
    {
        if (*it->second == sprite)
            return;
        unregister(*it->second);
    }
    if (isRegistered(sprite))
        unregister(sprite);
    r.order.push_back(sprite);
    r.byKey[key] = std::prev(r.order.end());
    r.keys[sprite] = key;
    sprite->registryKey = key;
    sprite->registered = true;
}

CBaseSprite* sprFind(const char* name)
{
    if (!name || !name[0])
        return nullptr;
    auto it = registry().byKey.find(sprRegistryKey(name));
    return it == registry().byKey.end() ? nullptr : *it->second;
}

int sprCount()
{
    return int(registry().order.size());
}

// The sprite is registered first, because sprRelease ignores unregistered sprites. A sprite left
// with zero width or height is released, which deletes it once its count reaches zero, and null is
// returned.
CBaseSprite* sprLoadFile(CBaseSprite* sprite, const char* name, const char* alphaPath, int quality)
{
    sprRegister(name, sprite);
    sprite->SetFiles(name, alphaPath);
    sprite->SetQuality(quality);
    sprite->EnsureLoaded();
    if (sprite->width != 0 && sprite->height != 0)
        return sprite;
    sprRelease(sprite);
    return nullptr;
}

// A found sprite is returned without an added reference, unlike in sprLoadByName.
CBaseSprite* sprLoad(const char* name, const char* alphaPath, int quality)
{
    if (quality < 0)
        quality = SpriteQuality;
    if (!name || !name[0])
        return nullptr;
    if (CBaseSprite* found = sprFind(name))
        return found;
    return sprLoadFile(new CBaseSprite(), name, alphaPath, quality);
}

CBaseSprite* sprLoadByName(const char* name, const char* alphaPath)
{
    if (!name || !name[0])
        return nullptr;
    // Resource properties map the name to a file path and may carry animation timing, which
    // replaces the frame layout after loading.
    const cResManager::SpriteProperties* props = cResManager::GetInstance()->GetSpriteProperties(name);
    if (!props)
        return findOrLoadCounted(name, alphaPath);
    const char* path = props->path.c_str();
    if (CBaseSprite* found = sprFind(path))
    {
        sprAddRef(found);
        return found;
    }
    CBaseSprite* sprite = sprLoadFile(new CBaseSprite(), path, alphaPath, SpriteQuality);
    if (sprite && props->anim)
    {
        sprite->EnsureLoaded();
        sprite->SplitFrames(props->time, props->frames);
    }
    return sprite;
}

void sprAddRef(CBaseSprite* sprite)
{
    if (sprite)
        ++sprite->refCount;
}

// Addresses not in the registry are ignored, including sprites that sprDeleteAll has already
// deleted.
void sprRelease(CBaseSprite* sprite)
{
    if (!isRegistered(sprite))
        return;
    if (--sprite->refCount > 0)
        return;
    unregister(sprite);
    delete sprite;
}

int sprGetFrameCount(CBaseSprite* sprite)
{
    if (!sprite)
        return 0;
    sprite->EnsureLoaded();
    return sprite->FrameCount();
}

int sprGetAnimTime(CBaseSprite* sprite)
{
    return sprite ? sprite->animPeriod : 0;
}

int sprSetAnimation(CBaseSprite* sprite, int periodMs, int frameCount)
{
    if (!sprite)
        return 0;
    sprite->EnsureLoaded();
    sprite->SplitFrames(periodMs, frameCount);
    return 1;
}

CBaseSprite* sprCreateFromRenderTarget(CRenderTarget* target)
{
    auto* sprite = new CRenderTargetSprite(target);
    sprRegister(nullptr, sprite);
    return sprite;
}

void sprRegisterSized(CBaseSprite* sprite, int w, int h)
{
    sprRegister(sprite->GetName(), sprite);
    sprite->width = sprite->fullWidth = int16_t(w);
    sprite->height = sprite->fullHeight = int16_t(h);
    sprite->frames.assign(1, CSpriteFrame());
    CSpritePiece piece;
    piece.tx1 = uint16_t(w);
    piece.ty1 = uint16_t(h);
    sprite->frames[0].pieces.push_back(piece);
}

// Unloads every loaded sprite that has any piece on the evicted texture.
void sprUnloadUsers(CBaseTexture* texture)
{
    for (CBaseSprite* sprite : registry().order)
    {
        if (!sprite->loaded)
            continue;
        bool uses = false;
        for (const CSpriteFrame& frame : sprite->frames)
            for (const CSpritePiece& piece : frame.pieces)
                uses = uses || piece.texture == texture;
        if (uses)
            sprite->Unload();
    }
}

void sprUnloadAll()
{
    for (CBaseSprite* sprite : registry().order)
        sprite->Unload();
}

void sprReloadAll()
{
    for (CBaseSprite* sprite : registry().order)
        sprite->EnsureLoaded();
}

// Deletes every sprite whatever its reference count. unregister removes the front entry, so the
// loop always ends.
void sprDeleteAll()
{
    Registry& r = registry();
    while (!r.order.empty())
    {
        CBaseSprite* sprite = r.order.front();
        unregister(sprite);
        delete sprite;
    }
}

// Loads each sprite before reporting, so the sizes and frame counts are real. The name is cut to
// 500 characters to fit the line.
void sprDumpRegistry()
{
    char line[600];
    int index = 0;
    for (CBaseSprite* sprite : registry().order)
    {
        sprite->EnsureLoaded();
        const char* name = sprite->GetName();
        std::snprintf(line, sizeof line, "Sprite[%d]: %dx%dx%d   %.500s\n", index++, sprite->width,
                      sprite->height, sprite->FrameCount(), name ? name : "");
        grServices().errorLog(line);
    }
}
