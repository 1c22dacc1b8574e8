#include "game/metadata/Level.h"

namespace MetadataNative
{
const MetaSchema& Level::Schema()
{
    static const MetaSchema schema{MetaReadMode::ResetFirst, {}};
    return schema;
}
} // namespace MetadataNative
