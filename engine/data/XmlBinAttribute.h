#pragma once

#include "core/PoolString.h"
#include "core/PoolWString.h"

#include <cstdint>
#include <vector>

// One attribute as XmlBinReader hands it out: a name id and a typed value. Values of text files are
// always text (type 0) and are converted by the accessors; a type an accessor does not take throws 0.
class XmlBinAttribute
{
public:
    enum Type
    {
        TypeText = 0,
        TypeUInt16 = 1,
        TypeInt32 = 2,
        TypeFloat = 3,
        TypeInt16 = 4,
        TypeBool = 5
    };

    int32_t intValue = 0;
    float floatValue = 0.0f;
    PoolWString text;
    // The reader's name table, for GetName.
    const std::vector<PoolString>* names = nullptr;
    int32_t nameId = -1;
    int32_t type = TypeText;

    int32_t AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    PoolWString AsString() const;
    PoolString GetName() const;
};
