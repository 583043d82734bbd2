#include <gtest/gtest.h>

#include <climits>

#include "window/rect_text.h"

namespace {

TEST(RectText, Forms) {
    struct Case { std::int32_t l, t, r, b; const char* text; };
    const Case cases[] = {
        {0, 0, 300, 200, "(0,0)-(300,200) , 300×200"},
        {10, 20, 110, 70, "(10,20)-(110,70) , 100×50"},
        {0, 0, 0, 0, "(0,0)-(0,0) , 0×0"},
        {-30, -20, 170, 80, "(-30,-20)-(170,80) , 200×100"},
        {-32000, -32000, -31840, -31973, "(-32000,-32000)-(-31840,-31973) , 160×27"},
        {50, 60, 40, 20, "(50,60)-(40,20) , -10×-40"},
        {INT32_MIN, 0, INT32_MAX, 1, "(-2147483648,0)-(2147483647,1) , 4294967295×1"},
    };
    for (const Case& c : cases) EXPECT_EQ(RectText(c.l, c.t, c.r, c.b), c.text) << c.text;
}

TEST(RectText, MultiplicationSignIsTheOneGbkHolds) {
    // U+00D7, which GBK holds as A1 C1.
    EXPECT_EQ(RectText(0, 0, 3, 2), std::string("(0,0)-(3,2) , 3\xC3\x97" "2"));
}

}  // namespace
