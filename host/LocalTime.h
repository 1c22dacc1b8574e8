#pragma once

namespace host
{
struct LocalTime
{
    int year;  // four digits
    int month; // 1 to 12
    int day;   // 1 to 31
    int hour;
    int minute;
    int second;
};

LocalTime LocalTimeNow();
} // namespace host
