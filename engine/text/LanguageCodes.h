#pragma once

#include "engine/text/gString.h"

// The two-letter code of a locale identifier; only its low nine bits (the primary language) count.
// Identifiers without an entry give "en".
const char* appLanguageCodeFromId(int localeId);

// The locale identifier for a POSIX locale name such as "de_CH.UTF-8" (LC_ALL, LC_MESSAGES, LANG);
// 0 when its language has no entry.
int appLocaleIdFromName(const char* localeName);

// The user's language code, from the locale of the environment.
void appGetLanguageCode(gString& result);
// appGetLanguageCode on first use, kept for the run.
const char* appGetSystemLanguage();
// The next appGetSystemLanguage reads the environment again.
void appForgetSystemLanguage();
