// The rectangle text of the window detail panel. Pure code.
#pragma once
#include <cstdint>
#include <string>

// "(left,top)-(right,bottom) , width×height" with width right - left and
// height bottom - top, every number in decimal with an optional minus sign;
// "×" is the multiplication sign (GBK A1 C1). A client rectangle starts at
// 0,0, so its width and height are its right and bottom.
std::string RectText(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
