/*
 * Returns an attribute's value as the type the caller asks for: stored numbers come back directly
 * or widened, text is parsed, and a type an accessor does not take throws 0.
 */
#include "engine/data/XmlBinAttribute.h"

int32_t XmlBinAttribute::AsInt() const
{
    switch (type)
    {
    case TypeUInt16:
    case TypeInt32:
    case TypeInt16:
        return intValue;
    case TypeText:
        return text.ToInt();
    default:
        // Float and bool values are not converted to int here; they throw 0.
        throw 0;
    }
}

float XmlBinAttribute::AsFloat() const
{
    switch (type)
    {
    case TypeFloat:
        return floatValue;
    case TypeUInt16:
    case TypeInt32:
    case TypeInt16:
        return float(intValue);
    case TypeText:
        return float(text.ToFloat());
    default:
        throw 0;
    }
}

bool XmlBinAttribute::AsBool() const
{
    if (type == TypeBool)
        return intValue != 0;
    if (type == TypeText)
        return text.ToBool();
    throw 0;
}

PoolWString XmlBinAttribute::AsString() const
{
    if (type != TypeText)
        throw 0;
    return text;
}

PoolString XmlBinAttribute::GetName() const
{
    // A missing table or an id outside it throws 0 instead of indexing out of range.
    if (!names || nameId < 0 || size_t(nameId) >= names->size())
        throw 0;
    return (*names)[size_t(nameId)];
}
