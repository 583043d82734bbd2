// The text of a window tree item, `HHHHHHHH "title" :class`, and the reading
// of that text back: the untitled test and the title part that the search
// compares. Pure code; texts are GBK byte strings, positions count from 1.
#pragma once
#include <cstdint>
#include <string>

// FormatHex8 of the handle, a space, the title in double quotes, a space, a
// colon and the class name. Nothing is escaped: a title may hold quotes.
std::string TreeItemTextFor(std::uint32_t handle, const std::string& title, const std::string& className);

// True when the last double quote of an item text stands at position 11, i.e.
// the window has no title. A class name with a quote keeps the item titled.
bool IsUntitledItemText(const std::string& itemText);

// The title part of an item text: from position 11 up to (not including) the
// first double quote at or after position 11. A title that itself holds a
// quote is cut at it. Empty for a text shorter than 11 bytes.
std::string TitlePartOf(const std::string& itemText);

// True when `needle` occurs in `haystack`, ASCII letter case ignored. Both are
// read as UTF-8 characters: a match starts on a character boundary and takes
// whole characters only, characters outside ASCII compare byte for byte, and a
// byte that starts no valid sequence counts as one character. For text that
// GBK can hold this gives the results of the same search over its GBK form.
// An empty needle occurs in every text.
bool ContainsIgnoringCase(const std::string& haystack, const std::string& needle);
