#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundtest
{

// A path in a folder of this test process under the system's temporary folder.
std::string TempPath(const std::string& name);

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);

// A canonical RIFF WAVE file: "fmt " (16 bytes) then "data".
std::vector<uint8_t> MakeWav(uint16_t channels, uint32_t rate, uint16_t bits,
                             const std::vector<uint8_t>& data, uint16_t formatTag = 1);

// Interleaved 16-bit samples of a sine of `hz` at `amplitude`.
std::vector<int16_t> Sine(uint16_t channels, uint32_t rate, uint32_t frames, double hz,
                          double amplitude = 12000);

// Encodes interleaved samples as Ogg Vorbis. A nonzero `lastGranule` replaces
// the granule position of the final packet.
std::vector<uint8_t> EncodeOgg(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples,
                               int64_t lastGranule = 0);

} // namespace soundtest
