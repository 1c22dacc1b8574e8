#pragma once
// The sample data tree: every file the start of the program reads, made by code, small but real.

#include <filesystem>
#include <set>
#include <string>

namespace sampledata
{
// Writes the tree under the folder (made when missing) and nowhere else; false with a message when a
// file cannot be written. Two runs write the same bytes.
bool WriteSampleData(const std::filesystem::path& root, std::string& error);

// The files the game asks for and goes on without that the tree leaves out on purpose, as the game
// names them: a run's log tells of these as missing, and of no other file.
const std::set<std::string>& FilesLeftOutOnPurpose();
} // namespace sampledata
