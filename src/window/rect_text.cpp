#include "window/rect_text.h"

#include "text/format.h"

std::string RectText(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    // The differences are taken in 64 bits: a rectangle from a strange window
    // may span more than a 32-bit signed range.
    const long long width = static_cast<long long>(right) - left;
    const long long height = static_cast<long long>(bottom) - top;
    return "(" + FormatDecimal(left) + "," + FormatDecimal(top) + ")-(" + FormatDecimal(right) + "," +
           FormatDecimal(bottom) + ") , " + FormatDecimal(width) + "×" + FormatDecimal(height);
}
