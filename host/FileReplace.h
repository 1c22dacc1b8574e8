#pragma once

#include <cstdio>
#include <string>

namespace host
{
// Pushes a stream's buffered bytes to the operating system and waits until they are on the disk.
bool SyncFileToDisk(std::FILE* stream);
// Renames `from` over `to` in one step (on one file system a reader sees the old file or the new
// one, never a mix), then makes the folder's new entry durable.
bool ReplaceFile(const std::string& from, const std::string& to);
} // namespace host
