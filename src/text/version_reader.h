// Reads one string of a file's version resource. Nothing is cached: every
// call reads the file's version information again.
#pragma once
#include <string>

// The value of a version string kind (1 to 12, see version_kinds.h) in the
// string block of the file's first translation entry; "" when there is none
// or anything cannot be read.
std::string QueryVersionString(const std::string& path, int kind);
