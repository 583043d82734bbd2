// The font of the program's controls, in a face of this system that has
// Chinese glyphs. On the NT family the face is looked up by
// what the system offers (SimSun, then Microsoft YaHei, then any face of the
// GB2312 character set), not trusted by a name; the 9x family takes "宋体" in
// its own code page, as it always did.
#pragma once
#include <windows.h>

#include <string>

// The face the program's fonts use on this system (UTF-8).
std::string ChineseFaceName();
// A font of `face` with the GB2312 character set, `height` (a negative height
// is the characters' em height) and `weight`. The caller owns it.
HFONT CreateChineseFont(const std::string& face, int height, int weight);
