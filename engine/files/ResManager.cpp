/*
 * Answers property queries for resource names from five tables, one per resource kind. Each table
 * is a PropertyTable that keeps its records in a vector and maps both a resource name and a
 * resource path to an index in that vector. Create hands out the one implementation, and each Get
 * call forwards the name to its own table's Find.
 */
#include "engine/files/ResManager.h"

#include <string>
#include <unordered_map>

namespace
{
// Records in the order they were added, found by resource name or by resource path.
template <class Record> class PropertyTable
{
public:
    // A null name is searched as the empty string. Names are tried before paths, so when a string
    // is one record's name and another record's path, the named record wins.
    const Record* Find(const char* name) const
    {
        std::string key(name ? name : "");
        auto it = m_ByName.find(key);
        if (it == m_ByName.end())
        {
            it = m_ByPath.find(key);
            if (it == m_ByPath.end())
                return nullptr;
        }
        return &m_Records[it->second];
    }

private:
    std::unordered_map<std::string, std::size_t> m_ByName;
    std::unordered_map<std::string, std::size_t> m_ByPath;
    std::vector<Record> m_Records;
};

class cResManagerImpl : public cResManager
{
public:
    const SpriteProperties* GetSpriteProperties(const char* name) override { return m_Sprites.Find(name); }
    const FontProperties* GetFontProperties(const char* name) override { return m_Fonts.Find(name); }
    const SoundProperties* GetSoundProperties(const char* name) override { return m_Sounds.Find(name); }
    const MusicProperties* GetMusicProperties(const char* name) override { return m_Music.Find(name); }
    const EventProperties* GetEventProperties(const char* name) override { return m_Events.Find(name); }

private:
    PropertyTable<SpriteProperties> m_Sprites;
    PropertyTable<FontProperties> m_Fonts;
    PropertyTable<SoundProperties> m_Sounds;
    PropertyTable<EventProperties> m_Events;
    PropertyTable<MusicProperties> m_Music;
};
} // namespace

cResManager* cResManager::Create()
{
    return new cResManagerImpl();
}
