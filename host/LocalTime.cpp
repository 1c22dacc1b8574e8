/*
 * Breaks the current time into local calendar fields, undoing struct tm's years since 1900 and
 * zero-based months.
 */
#include "host/LocalTime.h"

#include <time.h>

namespace host
{
LocalTime LocalTimeNow()
{
    time_t now = time(nullptr);
    struct tm t
    {
    };
    localtime_r(&now, &t);
    return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}
} // namespace host
