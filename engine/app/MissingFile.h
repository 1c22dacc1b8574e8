#pragma once

// A file the program goes on without: the one Log.txt line "<what> was not found: <file>", the form
// every such miss is told in, once per file and run, so a reader of the log finds them all.
void appLogMissingFile(const char* what, const char* file);
