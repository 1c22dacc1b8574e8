// Sound scripts: ini files whose sections define the library's named sounds.
#include "engine/sound/SoundEnv.h"
#include "engine/sound/SoundLib.h"
#include "engine/sound/SoundLibEntry.h"
#include "engine/config/Ini.h"

#include <string>
#include <vector>

namespace
{

// Size of the buffer that receives the section names as consecutive null-terminated strings ended
// by an empty one.
constexpr size_t kSectionNamesLimit = 32768;
const char* const kMain = "main";

std::vector<std::string> SectionNames(const char* path)
{
    std::vector<char> buffer(kSectionNamesLimit);
    iniGetFile(gIniFile(path))->GetSectionNames(buffer.data(), buffer.size());
    std::vector<std::string> names;
    // Each step moves past the name just stored and its terminator, and an empty name ends the
    // loop: "a\0bc\0\0" yields "a" and "bc".
    for (const char* name = buffer.data(); *name; name += names.back().size() + 1)
    {
        names.emplace_back(name);
    }
    return names;
}

class Script
{
public:
    explicit Script(const char* path) : m_Path(path) {}

    // The sound file of a section: "music", else "sound", else "name".
    std::string File(const char* section) const
    {
        const std::string name = iniGetString(m_Path, section, "name", "");
        const std::string sound = iniGetString(m_Path, section, "sound", name.c_str());
        // For example, a section with sound=x.wav and name=y uses x.wav, and a music key overrides
        // both.
        return iniGetString(m_Path, section, "music", sound.c_str());
    }

    std::string Text(const char* section, const char* key, const char* def) const
    {
        return iniGetString(m_Path, section, key, def);
    }

    // Keys that [main] gives defaults for.
    int Int(const char* section, const char* key, int def) const
    {
        // The section's value wins, then [main]'s, then def. If [main] has loop=1, a section
        // without a loop key loops.
        return iniGetInt(m_Path, section, key, iniGetInt(m_Path, kMain, key, def));
    }

    float Float(const char* section, const char* key, float def) const
    {
        return iniGetFloat(m_Path, section, key, iniGetFloat(m_Path, kMain, key, def));
    }

private:
    gIniFile m_Path;
};

SoundLibEntry* FindForFile(const char* section, const std::string& file)
{
    // The section's name is tried first, then any entry whose first variant plays the same file.
    if (SoundLibEntry* named = sndTableFind(section))
    {
        return named;
    }
    for (size_t i = 0, n = sndTableCount(); i < n; ++i)
    {
        SoundLibEntry* entry = sndTableAt(i);
        if (entry && !entry->variants.empty() && sndNamesMatch(entry->variants[0].file.c_str(), file.c_str()))
        {
            return entry;
        }
    }
    return nullptr;
}

void ApplyModeKeys(const Script& script, const char* section, SoundLibEntry* entry)
{
    entry->name = gString(section);
    // Only the low two bits are kept, so mode=5 gives group 1.
    entry->SetGroup(script.Int(section, "mode", 0) & 3);
    entry->Set(kSndLoop, script.Int(section, "loop", 0) != 0);
    entry->Set(kSndOnce, script.Int(section, "once", 0) != 0);
}

void ApplyVariantKeys(const Script& script, const char* section, SoundLibEntry* entry, SoundVariant& variant)
{
    variant.file = gString(script.File(section).c_str());
    variant.panFactor = script.Float(section, "pan", 0.0f);
    // Pan and max volume are clamped only from above, and each clamp shows a warning box.
    if (variant.panFactor > 1.0f)
    {
        variant.panFactor = 1.0f;
        sndWarningBox("Sounds script: pan>1", "Warning");
    }
    variant.maxVolume = script.Float(section, "maxvolume", 1.0f);
    if (variant.maxVolume > 1.0f)
    {
        variant.maxVolume = 1.0f;
        sndWarningBox("Sounds script: maxVolume>1", "Warning");
    }
    variant.minVolume = script.Float(section, "minvolume", 0.0f);
    variant.maxFrequency = script.Float(section, "maxfrq", 0.0f);
    variant.minFrequency = script.Float(section, "minfrq", 0.0f);
    // A missing or zero maxfrq pins both frequencies at 1, whatever minfrq says.
    if (variant.maxFrequency == 0.0f)
    {
        variant.maxFrequency = 1.0f;
        variant.minFrequency = 1.0f;
    }
    const auto r = static_cast<uint32_t>(script.Int(section, "r", 0));
    // The radius is squared once here, so r=10 stores 100.
    variant.rSquared = r * r;
    sndPrepareVariant(entry, variant, entry->Group(), false);
}

void LoadSection(const Script& script, const char* section)
{
    // The lock is held while the whole section is built so streaming does not see a half-filled
    // entry. SoundLock can be taken again by its owner, so sndCloneEntry can lock it a second
    // time.
    SoundLock lock;
    const std::string file = script.File(section);
    if (!file.empty())
    {
        SoundLibEntry* entry = FindForFile(section, file);
        // A match is not edited in place: a clone keeps its flags, volume and variants, and this
        // section's keys are applied to the clone.
        entry = entry ? sndCloneEntry(entry, entry->Group())
                      : sndTableAdd(sndNewEntry(section, kSoundGroupSound, 1));
        ApplyModeKeys(script, section, entry);
        // Only the current variant receives the section's keys.
        if (SoundVariant* variant = entry->Current())
        {
            ApplyVariantKeys(script, section, entry, *variant);
        }
        return;
    }
    // Without file keys, nameN and eventN keys name other sections, one per variant, and eventN
    // overrides nameN.
    SoundLibEntry* entry = sndTableAdd(sndNewEntry(section, kSoundGroupSound, kSndMaxVariants));
    ApplyModeKeys(script, section, entry);
    for (int n = 0; n < kSndMaxVariants; ++n)
    {
        const std::string key = std::to_string(n);
        const std::string name = script.Text(section, ("name" + key).c_str(), "");
        const std::string variantSection = script.Text(section, ("event" + key).c_str(), name.c_str());
        // The first missing number ends the list: with name0, name1 and name3, two variants load.
        if (variantSection.empty())
        {
            break;
        }
        // The count is raised first so it always covers the variants filled so far.
        entry->SetVariantCount(n + 1);
        ApplyVariantKeys(script, variantSection.c_str(), entry, entry->variants[static_cast<size_t>(n)]);
    }
    entry->SetVariantIndex(sndDrawVariant(entry->VariantCount()));
}

} // namespace

void sndLoadScript(const char* path)
{
    if (!path || !*path)
    {
        return;
    }
    const Script script(path);
    for (const std::string& section : SectionNames(path))
    {
        // [main], in any case, holds only defaults and is never loaded as a sound.
        if (!sndNamesMatch(section.c_str(), kMain))
        {
            LoadSection(script, section.c_str());
        }
    }
}

void sndUnloadScript(const char* path)
{
    if (!path || !*path)
    {
        return;
    }
    for (const std::string& section : SectionNames(path))
    {
        // A missing name gives null, which sndDeleteEntry ignores. Only the first entry matching
        // each name is deleted.
        sndDeleteEntry(sndTableFind(section.c_str()));
    }
}
