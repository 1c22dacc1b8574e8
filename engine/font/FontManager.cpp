/*
 * Keeps the registry of loaded fonts and the free functions that find or load them. fontLoad looks
 * the key (or the name) up first; on a miss, fonts found as ".fxml" go through cFontManager::Load,
 * which builds a cFontNG and registers it, while other names become font sprites wrapped in a
 * cWrappedFontFH and registered with Add. The map stores plain pointers and takes no reference of
 * its own, so a font must leave it before it is deleted; cFontNG does this from OnZeroRefs through
 * Remove.
 */
#include "engine/font/FontManager.h"

#include "engine/font/FontFH.h"
#include "engine/render/Graphics.h"
#include "engine/files/FileManager.h"
#include "engine/app/Log.h"
#include "engine/files/ResManager.h"

#include <vector>

std::string cFontManager::Key(const char* name)
{
    return sprRegistryKey(name);
}

cFontManager::~cFontManager()
{
    // The pointers are copied and the map cleared before any release, because a release can reach
    // Remove (cFontNG::OnZeroRefs calls it) and erase from the map being walked; with the map
    // already empty, Remove finds nothing.
    std::vector<CGraphFont*> fonts;
    for (auto& entry : m_fonts)
        fonts.push_back(entry.second);
    m_fonts.clear();
    for (CGraphFont* font : fonts)
        font->Release();
}

CGraphFont* cFontManager::Load(const char* key, const char* path, int quality)
{
    if (quality == -1)
        quality = SpriteQuality;
    std::string k = Key(key);
    auto it = m_fonts.find(k);
    // A registered font is returned with one more reference; the path and quality passed in are
    // then ignored.
    if (it != m_fonts.end())
    {
        it->second->AddRef();
        return it->second;
    }
    auto* font = new cFontNG(path, quality);
    // Release drops the constructor's reference; Remove finds nothing because the font was never
    // entered.
    if (!font->loaded)
    {
        font->Release();
        return nullptr;
    }
    // The constructor's reference passes to the caller; the entry itself holds none.
    m_fonts[k] = font;
    return font;
}

CGraphFont* cFontManager::Find(const char* name) const
{
    auto it = m_fonts.find(Key(name));
    return it == m_fonts.end() ? nullptr : it->second;
}

void cFontManager::Add(const char* name, CGraphFont* font)
{
    // An existing entry under the same key is overwritten without being released.
    m_fonts[Key(name)] = font;
}

void cFontManager::ReleaseFont(CGraphFont* font)
{
    if (font)
        font->Release();
}

void cFontManager::Remove(CGraphFont* font)
{
    // Only the first entry holding the font is erased; a font entered under two keys keeps its
    // other entry.
    for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
        if (it->second == font)
        {
            m_fonts.erase(it);
            return;
        }
}

namespace
{

// A font sprite wrapped as a font: the registered one with one more reference, else a new one
// loaded with that quality; null when it cannot be loaded.
cWrappedFontFH* wrapSprite(const char* name, const char* alphaPath, int quality, bool& existed)
{
    CBaseSprite* registered = sprFind(name);
    auto* sprite = dynamic_cast<cFontFH*>(registered);
    // existed is true only for a registered cFontFH; a plain picture under the name makes the call
    // fail below.
    existed = sprite != nullptr;
    if (registered && !sprite)
    {
        // The name already stands for a plain picture; a font sprite cannot take its place.
        appLog("Font sprite '%s' is already loaded as a picture", name);
        return nullptr;
    }
    if (sprite)
    {
        // This extra reference is the one the wrapper takes over.
        sprAddRef(sprite);
        return new cWrappedFontFH(sprite);
    }
    sprite = static_cast<cFontFH*>(sprLoadFile(new cFontFH(), name, alphaPath, quality));
    return sprite ? new cWrappedFontFH(sprite) : nullptr;
}

} // namespace

CGraphFont* fontLoad(const char* name, const char* alphaPath, const char* key)
{
    if (!name || !name[0])
        return nullptr;
    // An empty or missing key falls back to the font's name for lookup and registration.
    const char* lookup = key && key[0] ? key : name;
    cFontManager* manager = cFontManager::GetInstance();
    if (CGraphFont* found = manager->Find(lookup))
    {
        found->AddRef();
        return found;
    }
    FontLocation location = cFileManager::GetInstance()->FindFont(name);
    bool fxml = location.isFxml && location.path.Length() > 0;
    const cResManager::FontProperties* props = cResManager::GetInstance()->GetFontProperties(lookup);
    if (fxml)
        return manager->Load(lookup, location.path.c_str(), props ? props->quality : -1);
    bool existed = false;
    // Without font properties for the key, the engine-wide sprite quality is used.
    cWrappedFontFH* font = wrapSprite(name, alphaPath, props ? props->quality : SpriteQuality, existed);
    // The wrapper is registered unless the key has properties and the sprite was already loaded;
    // in that case each such call returns a new, unregistered wrapper.
    if (font && !(props && existed))
        manager->Add(lookup, font);
    return font;
}

CGraphFont* fontFind(const char* key)
{
    return cFontManager::GetInstance()->Find(key);
}

void fontRelease(CGraphFont* font)
{
    cFontManager::GetInstance()->ReleaseFont(font);
}
