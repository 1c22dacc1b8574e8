#pragma once

#include "game/metadata/MetaField.h"

namespace MetadataNative
{
// Base of every record class C. C declares its members, a constructor that
// calls Construct(), and `static const MetaSchema& Schema();` returning its
// field table; reading, writing and the reset come from the table.
template <class C> class MetaRecord : public MetadataBase
{
public:
    void Write(XmlWriter& writer) const override { MetaWriteRecord(*this, C::Schema(), writer); }
    void Read(MetadataReader& reader) override { MetaReadRecord(*this, C::Schema(), reader); }
    void Reset() override { MetaResetRecord(*this, C::Schema()); }

protected:
    MetaRecord() = default;
    // Sets the table's defaults and makes this record the parent of its
    // embedded records and lists. Called from C's constructor, once the
    // members exist.
    void Construct() { MetaConstructRecord(*this, C::Schema()); }
};
} // namespace MetadataNative
