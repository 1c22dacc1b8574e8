// What grows and lives around the village.
#include "tools/sampledata/SampleLevel.h"

namespace sampledata
{
SampleLevelGroup NatureSamples()
{
    return {};
}
} // namespace sampledata
