#pragma once

#include "game/metadata/MetaField.h"

namespace MetadataNative
{
// Base of every record class C; reading, writing and the reset come from C's
// field table. A record class looks like this:
//
//   // Header
//   class StoneFall : public MetaRecord<StoneFall>
//   {
//   public:
//       StoneFall() { Construct(); }
//       static const MetaSchema& Schema();
//
//       float Time;
//       int32_t SpawnMode;
//       Animation Image;          // embedded record ("Field of Animation")
//       MetaList<Effect> Effects; // list of records
//       IntPointList Points;      // list of points
//   };
//
//   // Source
//   const char16_t* const kSpawnModes[] = {u"StoneFallOnly", u"All"};
//   const MetaSchema& StoneFall::Schema()
//   {
//       static const MetaSchema schema{MetaReadMode::Plain,
//                                      {
//                                          {u"Time", &StoneFall::Time, 1.5f},
//                                          Kept({u"SpawnMode", &StoneFall::SpawnMode, kSpawnModes}),
//                                          {u"Image", &StoneFall::Image},
//                                          {u"Effects", &StoneFall::Effects},
//                                          {u"Points", &StoneFall::Points},
//                                      }};
//       return schema;
//   }
//
// Rows are in file order; the name is compared exactly. The third value of a
// simple row is its default (the kind's zero when left out); strings take a
// const char*, points a Game::IntPoint or FloatPoint, enumerations their text
// table and then an optional default code.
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
