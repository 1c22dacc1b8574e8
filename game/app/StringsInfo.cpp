/*
 * Holds translated texts by key and refreshes them from the translation spreadsheet. ReadSheet
 * first marks every entry stale. For each non-empty row name it then overwrites the entry's text,
 * or inserts a new entry, from the chosen column. Finally it removes every entry still stale. As a
 * result, a key dropped from the sheet disappears, and a missing sheet empties the table.
 */
#include "game/app/StringsInfo.h"

#include "engine/data/FileStream.h"
#include "engine/files/FileManager.h"
#include "game/app/SheetCells.h"

namespace Game
{
namespace
{
constexpr const char* kTranslationFile = "data\\translation.ods";
constexpr const char* kLanguageFile = "data//language.ini";
} // namespace

StringInfo::StringInfo(const PoolWString& text)
{
    this->text = text;
}

StringInfo* StringsInfo::TryFind(const PoolString& key)
{
    const int32_t i = entries.Find(key);
    return i < 0 ? nullptr : &entries.EntryAt(i).value;
}

StringInfo& StringsInfo::Insert(const PoolString& key, const StringInfo& info)
{
    return entries.Insert(key, info);
}

PoolWString StringsInfo::GetText(const PoolString& key) const
{
    const int32_t i = entries.Find(key);
    // An unknown key returns the key itself, widened, so a caller always gets some text.
    if (i < 0)
        return NarrowToWide(key);
    return entries.EntryAt(i).value.text;
}

void StringsInfo::ReadSheet(const OdsDocument& document)
{
    // Every entry starts as stale. Only keys found in the sheet are unmarked below.
    for (int32_t i = 0; i < entries.Count(); ++i)
        entries.EntryAt(i).value.stale = true;

    if (const OdsTable* sheet = FindSettingsSheet(document, "strings", kTranslationFile))
    {
        // If several columns are named english, the last one wins. When no column has that name,
        // englishColumn keeps its previous value, which is 0 on the first read.
        for (int32_t c = 0; c < sheet->columnNames.Count(); ++c)
            if (PoolString::Equals(sheet->columnNames.At(c), PoolString("english")))
                englishColumn = c;
        // This is the default text column until the language file names another one.
        int32_t textColumn = englishColumn;

        FileStream language;
        // Without the language file, the english column is used.
        if (fileExists(kLanguageFile))
        {
            language.Open(PoolString(kLanguageFile), false);
            // The first line as it stands, matched against every column name.
            const PoolString wanted = language.ReadLine();
            // Only an exact name match counts, and the last matching column wins.
            for (int32_t c = 0; c < sheet->columnNames.Count(); ++c)
                if (PoolString::Equals(sheet->columnNames.At(c), wanted))
                    textColumn = c;
        }

        for (int32_t r = 0; r < sheet->rowNames.Count(); ++r)
        {
            // Row names are trimmed, so a key with stray spaces still matches. Blank row names are
            // skipped.
            const PoolString key = sheet->RowNameAt(r).Trim();
            if (key.IsEmpty())
                continue;
            const PoolWString& text = sheet->RowAt(r).At(textColumn);
            // An existing key keeps its entry and gets fresh text. If the sheet repeats a row
            // name, the later row's text replaces the earlier one.
            if (StringInfo* info = TryFind(key))
            {
                info->stale = false;
                info->text = text;
            }
            else
                Insert(key, StringInfo(text));
        }
        language.Close();
    }

    // i is not advanced after a removal, so the entry that takes index i is checked as well.
    for (int32_t i = 0; i < entries.Count();)
    {
        if (entries.EntryAt(i).value.stale)
            entries.RemoveAt(i);
        else
            ++i;
    }
}
} // namespace Game
