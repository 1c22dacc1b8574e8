#include "testkit/MapFileWriter.h"

namespace maptest
{
namespace
{
void PutInt32(std::string& out, int32_t value)
{
    const uint32_t v = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char(uint8_t(v >> shift)));
}
} // namespace

std::string MakeMapFile(int32_t version, int32_t width, int32_t height, const std::vector<uint8_t>& cells)
{
    std::string out = "MAP";
    PutInt32(out, version);
    PutInt32(out, width);
    PutInt32(out, height);
    out.append(cells.begin(), cells.end());
    return out;
}

std::string MakeRecordMapFile(int32_t width, int32_t height, const std::vector<uint8_t>& firstBytes)
{
    std::string out;
    PutInt32(out, width);
    PutInt32(out, height);
    for (uint8_t b : firstBytes)
    {
        out.push_back(char(b));
        // The rest of a record is never read; fill it so that a reader taking the wrong byte shows.
        out.append(23, char(0xA5));
    }
    return out;
}
} // namespace maptest
