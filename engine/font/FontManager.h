#pragma once

#include "engine/font/GraphFont.h"
#include "engine/app/Singleton.h"

#include <string>
#include <unordered_map>

// The registry of loaded fonts, keyed by normalised name (ASCII letters lower-cased, '/' turned
// into '\'). The manager holds no reference of its own: a font leaves it when its last reference
// goes.
class cFontManager : public cSingleton<cFontManager>
{
public:
    static cFontManager* Create() { return new cFontManager(); }
    ~cFontManager() override;

    // The font under the key with one more reference, else a new cFontNG from the path (quality -1:
    // the engine's sprite quality); null when its description cannot be read.
    CGraphFont* Load(const char* key, const char* path, int quality);
    CGraphFont* Find(const char* name) const;
    // Enters a font under a name, replacing any entry.
    void Add(const char* name, CGraphFont* font);
    // One reference less; the last one removes and deletes the font.
    void ReleaseFont(CGraphFont* font);
    // Erases the entry holding this font.
    void Remove(CGraphFont* font);
    int Count() const { return int(m_fonts.size()); }

    static std::string Key(const char* name);

private:
    std::unordered_map<std::string, CGraphFont*> m_fonts;
};

CGraphFont* fontLoad(const char* name, const char* alphaPath, const char* key);
CGraphFont* fontFind(const char* key);
void fontRelease(CGraphFont* font);
