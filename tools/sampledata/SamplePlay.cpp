// The level's play: goals, time limits, tips and cheering.
#include "tools/sampledata/SampleLevel.h"

namespace sampledata
{
SampleLevelGroup PlaySamples()
{
    return {};
}
} // namespace sampledata
