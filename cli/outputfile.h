#pragma once

#include <string>

// Writes text to a file so that it is either all there or not at all: into a temporary file
// in the same folder, flushed to disk, then renamed over the name. On failure nothing is left
// behind and the file that was there stays as it was. A file replaced keeps its mode, and its
// owner and group where the process may set them; being a new file, it no longer shares the
// old one's hard links. A link is written through; a device, pipe or folder of that name is
// refused. Returns what went wrong, or empty.
std::string WriteFileAtomically(const std::string &path, const std::string &text);
