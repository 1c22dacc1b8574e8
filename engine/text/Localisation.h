#pragma once

#include "engine/app/Singleton.h"

// The engine's texts by key, in the chosen language: one row per key and one column per language of the
// spreadsheet "data/localization.ods", read the first time a text is asked for. Keys match without regard
// to the case of 'a' to 'z'.
class cLocalisation : public cSingleton<cLocalisation>
{
public:
    // Also hands the language to the file manager, reloads after a pack mount and serves the ini layer's
    // '#' values; the destruction takes those back.
    static cLocalisation* Create();

    // Reads the table; the loaded flag is set whatever the outcome, so a failed load is not retried until
    // the language changes or a pack is mounted.
    virtual bool Load() = 0;
    virtual void EnsureLoaded() = 0;
    virtual void SetLanguage(const char* code, const char* variant) = 0;
    // Loads again when a table was loaded.
    virtual void Reload() = 0;
    // The text of a key (an empty text too), or def when the table lacks the key. The pointer stays valid
    // until the next load.
    virtual const char16_t* GetText(const char* key, const char16_t* def) = 0;
    // The same as UTF-8, in the next of four rotating strings: valid for the next three calls.
    virtual const char* GetTextUtf8(const char* key, const char* def) = 0;
};

// Stores the code as the selected language and hands it to the localisation.
void locSetLanguage(const char* code);
// The selected language code, or the system language's while none is selected.
const char* locGetLanguage();
// The table's text, else (unless game.ini [engine] LegacyTranslation is 0) the key's value in
// "data/translation.ini", else def.
const char16_t* locGetText(const char* key, const char16_t* def);
