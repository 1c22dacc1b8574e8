#pragma once

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
// The window of one info zone; a value record kept in the info windows' array.
class InfoManager : public __BaseClass__
{
public:
    explicit InfoManager(Handle<> zone);

    // The constructor body.
    void OpenWindow(Handle<> zone);

    InfoManager(const InfoManager&) = default;
    InfoManager& operator=(const InfoManager&) = default;

    int32_t value1 = 0;
    Handle<> handle1;
    bool flag1 = false;
    Handle<> handle2;
    int32_t value2 = 0;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    Handle<> handle6;
    float value3 = 0.0f;
    bool flag2 = false;
    bool flag3 = false;
    float value4 = 0.0f;
};
} // namespace Game
