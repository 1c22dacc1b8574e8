/*
 * Implements the localisation singleton over a spreadsheet table, falling back to a legacy ini
 * file. Construction reads the LegacyTranslation switch and registers three callbacks: the file
 * manager asks locGetLanguage for the language, a pack mount triggers Reload, and the ini layer
 * looks texts up through locGetText. The destructor unregisters all three. Texts load lazily on
 * the first GetText, and SetLanguage and Reload reload only once a load has happened. The selected
 * language lives in a file-level gString, so locGetLanguage works without the object.
 */
#include "engine/text/Localisation.h"

#include "engine/config/AppSettings.h"
#include "engine/files/FileManager.h"
#include "engine/files/Folders.h"
#include "engine/config/Ini.h"
#include "engine/text/LanguageCodes.h"
#include "engine/text/LocalisationTable.h"
#include "engine/app/Log.h"
#include "engine/app/MemAlloc.h"
#include "engine/text/gString.h"

#include <string>

namespace
{
// Engine-wide state beside the object.
gString g_SelectedLanguage;
// Set again by each constructor; the setting defaults to on when absent.
bool g_Legacy = true;
const char* const kLegacyPath = "data/translation.ini";

bool equalsNoCase(const char* a, const char* b)
{
    return iniNameEquals(a, b);
}

class cLocalisationImpl : public cLocalisation
{
public:
    cLocalisationImpl()
    {
        g_Legacy = iniGetInt(appGetGameIniPath(), "engine", "LegacyTranslation", 1) != 0;
        if (!g_Legacy)
            appLog("Legacy translation.ini disabled!");
        cFileManager::SetLanguageSource(locGetLanguage);
        cFileManager::SetPackListener([] { cLocalisation::GetInstance()->Reload(); });
        iniSetTextLookup([](const char* key) { return locGetText(key, nullptr); });
    }

    ~cLocalisationImpl() override
    {
        cFileManager::SetLanguageSource(nullptr);
        cFileManager::SetPackListener(nullptr);
        iniSetTextLookup(nullptr);
        g_SelectedLanguage = gString();
    }

    bool Load() override
    {
        m_Loaded = true;
        m_Texts.clear();
        // An empty language is filled from locGetLanguage at load time, so the selected or system
        // language applies unless SetLanguage gave one.
        if (m_Language.IsEmpty())
            m_Language = gString(locGetLanguage());

        cFileManager* fm = cFileManager::GetInstance();
        gString path = fm->Resolve(m_TablePath.c_str());
        if (path.IsEmpty())
            return false;
        void* bytes = nullptr;
        // A file of size 0 is never read, and an empty or failed read returns false with m_Texts
        // left empty.
        std::uint32_t size = fm->GetFileSize(path.c_str()) ? fm->LoadFile(path.c_str(), &bytes) : 0;
        if (!size)
            return false;
        bool ok = locReadSpreadsheet(bytes, size, m_Language.c_str(), m_Texts);
        // The file bytes are freed once parsed, since the texts hold their own copies.
        memFree(bytes);
        return ok;
    }

    void EnsureLoaded() override
    {
        if (!m_Loaded)
            Load();
    }

    void SetLanguage(const char* code, const char* variant) override
    {
        // A language and variant unchanged apart from case skip the reload.
        if (equalsNoCase(code, m_Language.c_str()) && equalsNoCase(variant, m_Variant.c_str()))
            return;
        m_Language = gString(code);
        m_Variant = gString(variant);
        if (m_Loaded)
            Load();
    }

    void Reload() override
    {
        if (m_Loaded)
            Load();
    }

    const char16_t* GetText(const char* key, const char16_t* def) override
    {
        EnsureLoaded();
        // The key is upper-cased the same way the table's keys were, so lookups ignore ASCII case.
        auto it = m_Texts.find(locUpperKey(key));
        return it == m_Texts.end() ? def : it->second.c_str();
    }

    const char* GetTextUtf8(const char* key, const char* def) override
    {
        const char16_t* text = GetText(key, nullptr);
        if (!text)
            return def;
        // Four slots rotate, so a returned pointer survives the next three calls and the fifth
        // call overwrites it.
        m_Rotation = (m_Rotation + 1) % 4;
        m_Utf8[m_Rotation].AssignWide(text);
        return m_Utf8[m_Rotation].c_str();
    }

private:
    gString m_Language;
    gString m_TablePath{"data/localization.ods"};
    gString m_Variant;
    LocalisationTexts m_Texts;
    bool m_Loaded = false;
    gString m_Utf8[4];
    int m_Rotation = 0;
};
} // namespace

cLocalisation* cLocalisation::Create()
{
    return new cLocalisationImpl();
}

void locSetLanguage(const char* code)
{
    g_SelectedLanguage = gString(code);
    // The variant is reset to empty.
    cLocalisation::GetInstance()->SetLanguage(code, "");
}

const char* locGetLanguage()
{
    return g_SelectedLanguage.IsEmpty() ? appGetSystemLanguage() : g_SelectedLanguage.c_str();
}

const char16_t* locGetText(const char* key, const char16_t* def)
{
    // The table's empty texts count as found, so an empty entry does not fall back to the ini
    // file.
    if (const char16_t* text = cLocalisation::GetInstance()->GetText(key, nullptr))
        return text;
    if (g_Legacy)
        if (const char16_t* text = iniGetStringW(kLegacyPath, nullptr, key, nullptr))
            return text;
    return def;
}
