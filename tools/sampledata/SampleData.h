#pragma once
// The sample data tree: every file the start of the program reads, made by code, small but real.

#include <filesystem>
#include <string>

namespace sampledata
{
// Writes the tree under the folder (made when missing) and nowhere else; false with a message when a
// file cannot be written. Two runs write the same bytes.
bool WriteSampleData(const std::filesystem::path& root, std::string& error);
} // namespace sampledata
