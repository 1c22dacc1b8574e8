// The level's buildings beyond the village it starts with.
#include "tools/sampledata/SampleLevel.h"

namespace sampledata
{
SampleLevelGroup BuildingSamples()
{
    return {};
}
} // namespace sampledata
