#include "game/metadata/Objects.h"

namespace MetadataNative
{
const MetaSchema& Objects::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst, {}};
    return schema;
}
} // namespace MetadataNative
