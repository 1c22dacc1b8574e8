#pragma once

#include "core/Handle.h"

#include <cstdint>

namespace Game
{
// One of the small ice pieces that grow around the druid once the freeze altar is activated.
class List_in_Altar : public __BaseClass__
{
public:
    List_in_Altar();
    ~List_in_Altar() override = default;

    // The constructor body.
    void Init();

    Handle<> image;
    int32_t first = 0;
    int32_t second = 0;
};
} // namespace Game
