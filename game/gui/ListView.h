#pragma once

#include "core/Callback.h"
#include "core/Handle.h"
#include "core/PoolArray.h"
#include "core/PoolWString.h"
#include "game/gui/Control.h"

#include <cstdint>

namespace Game
{
// A scrolling list of rows.
class ListView : public Control
{
public:
    ListView();

    // The constructor body.
    void Init();

    PoolArray<PoolWString> rowTexts;
    PoolArray<Handle<>> list;
    Handle<> handle1;
    Handle<> handle2;
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
    float value5 = 0.0f;
    float value6 = 0.0f;
    float value7 = 0.0f;
    float value8 = 0.0f;
    float value9 = 0.0f;
    float value10 = 0.0f;
    float value11 = 0.0f;
    float value12 = 0.0f;
    int32_t value13 = 0;
    int32_t value14 = 0;
    int32_t value15 = 0;
    Callback callback;
    int32_t value16 = 0;
    Handle<> handle3;
    Handle<> handle4;
    Handle<> handle5;
    int32_t value17 = 0;
    int32_t value18 = 0;
};
} // namespace Game

Handle<Game::ListView> CreateListView();
