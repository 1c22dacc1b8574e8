/*
 * Keeps every registered texture in insertion order in a list, with a map from name keys to list
 * iterators; those iterators stay valid while other entries come and go. Factory functions create
 * the device texture, wrap it and register the wrapper. grReleaseTexture, reached when a texture's
 * references hit zero, unregisters it, gives back its device object and deletes it. Textures
 * without a name are keyed by a running counter.
 */
#include "engine/texture/TextureRegistry.h"

#include "engine/text/Encoding.h"
#include <cstring>
#include <list>
#include <string>
#include <unordered_map>

namespace
{

struct Registry
{
    std::list<CBaseTexture*> order;
    std::unordered_map<std::string, std::list<CBaseTexture*>::iterator> byKey;
    // Source of the decimal keys "0", "1", and so on for unnamed textures.
    unsigned counter = 0;
};

Registry& registry()
{
    // Never destroyed: render targets held by the managed-resource list drop their texture
    // wrappers at program exit, after function statics made later would be gone.
    static Registry* r = new Registry;
    return *r;
}

bool isPowerOfTwo(int n)
{
    // Accepts 2 to 32768; 1 is rejected.
    return n >= 2 && n <= 32768 && (n & (n - 1)) == 0;
}

} // namespace

std::string grTextureKey(const char* name)
{
    // A null name gives an empty key.
    return name ? strRegistryName(name, std::strlen(name)) : std::string();
}

void grRegisterTexture(const char* name, CBaseTexture* texture)
{
    // A texture that is already registered is ignored, so its key never changes.
    if (!texture || texture->m_registered)
        return;
    Registry& r = registry();
    std::string key = name ? grTextureKey(name) : std::to_string(r.counter++);
    auto found = r.byKey.find(key);
    if (found != r.byKey.end())
    {
        // A second texture under a taken name replaces the entry; the old one stays alive
        // for its holders but is no longer found by name.
        (*found->second)->m_registered = false;
        r.order.erase(found->second);
        r.byKey.erase(found);
    }
    texture->m_key = key;
    texture->m_registered = true;
    // The iterator returned by the list insert is what the map stores.
    r.byKey.emplace(key, r.order.insert(r.order.end(), texture));
}

CBaseTexture* grFindTexture(const char* name)
{
    Registry& r = registry();
    auto found = r.byKey.find(grTextureKey(name));
    return found == r.byKey.end() ? nullptr : *found->second;
}

namespace
{

void unregister(CBaseTexture* texture)
{
    Registry& r = registry();
    auto found = r.byKey.find(texture->m_key);
    // A texture replaced under its name still holds the key, so the check keeps it from removing
    // its replacement's entry.
    if (found != r.byKey.end() && *found->second == texture)
    {
        r.order.erase(found->second);
        r.byKey.erase(found);
    }
    texture->m_registered = false;
}

} // namespace

void grReleaseTexture(CBaseTexture* texture)
{
    // Unregistered textures, including those replaced by name, are not deleted here.
    if (!texture || !texture->m_registered)
        return;
    unregister(texture);
    // The device object goes first, so the destructor's own release finds a zero handle.
    texture->ReleaseDeviceObject();
    delete texture;
}

void grForEachTexture(const std::function<void(CBaseTexture*)>& visit)
{
    // A copy, so that a visitor may release what it visits.
    std::list<CBaseTexture*> snapshot = registry().order;
    for (CBaseTexture* t : snapshot)
        visit(t);
}

CBaseTexture* grFindTextureIf(const std::function<bool(CBaseTexture*)>& test)
{
    // Walks the live list without a copy, so a test must not release textures.
    for (CBaseTexture* t : registry().order)
        if (test(t))
            return t;
    return nullptr;
}

int grTextureCount()
{
    return int(registry().order.size());
}

void grReleaseAllTextures()
{
    Registry& r = registry();
    // Surfaces give back their device objects before anything is deleted.
    for (CBaseTexture* t : r.order)
        if (t->IsSurface())
            t->ReleaseDeviceObject();
    std::list<CBaseTexture*> all;
    // The registry is emptied before deletion, and each texture is marked unregistered first, so a
    // grReleaseTexture reached during deletion returns early.
    all.swap(r.order);
    r.byKey.clear();
    for (CBaseTexture* t : all)
    {
        t->m_registered = false;
        delete t;
    }
}

host::GpuTexture grCreateTexture(int width, int height, const grPixelFormat* format)
{
    host::GpuDevice* device = grGetDevice();
    const host::GpuCaps& caps = grGetCaps();
    // Rejects a missing device, a null format, a side that is not a power of two, or one above the
    // device limits; 300 fails, 256 passes if the device allows it.
    if (!device || !device->IsCreated() || !format || !isPowerOfTwo(width) || !isPowerOfTwo(height) ||
        uint32_t(width) > caps.maxTextureWidth || uint32_t(height) > caps.maxTextureHeight)
        return 0;
    return device->CreateTexture(width, height, format->format, false);
}

CBaseTexture* grGetRegularTexture(const char* name, int width, int height, const grPixelFormat* format,
                                  bool asLoaded)
{
    if (CBaseTexture* existing = grFindTexture(name))
    {
        // An existing texture gets another reference, and the size and format arguments are
        // ignored.
        existing->AddRef();
        return existing;
    }
    host::GpuTexture object = grCreateTexture(width, height, format);
    if (!object)
        return nullptr;
    auto* texture = new CRegularTexture(width, height, format, name);
    texture->deviceObject = object;
    if (asLoaded)
        texture->SetLoaded();
    grRegisterTexture(name, texture);
    return texture;
}

CSoftwareAtlasTexture* grCreateAtlasTexture(int width, int height, const grPixelFormat* format)
{
    host::GpuTexture object = grCreateTexture(width, height, format);
    if (!object)
        return nullptr;
    auto* page = new CSoftwareAtlasTexture(width, height, format);
    page->deviceObject = object;
    // Pages are keyed by the counter and found with grFindTextureIf, not by name.
    grRegisterTexture(nullptr, page);
    return page;
}

CBitmapTexture* grCreateBitmapTexture(int width, int height)
{
    auto* texture = new CBitmapTexture(width, height);
    // Bitmap and surface wrappers are registered without a device object.
    grRegisterTexture(nullptr, texture);
    return texture;
}

CSurfaceTexture* grCreateSurfaceTexture(int width, int height)
{
    auto* texture = new CSurfaceTexture(width, height);
    grRegisterTexture(nullptr, texture);
    return texture;
}

CBaseTexture* grAttachTexture(CBaseTexture* texture)
{
    if (!texture)
        return nullptr;
    texture->deviceObject = grCreateTexture(texture->width, texture->height, texture->m_format);
    if (!texture->deviceObject)
    {
        // On failure the wrapper is deleted, so the caller's pointer must not be used again.
        delete texture;
        return nullptr;
    }
    grRegisterTexture(nullptr, texture);
    return texture;
}
