#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/sort_order.h"

namespace {

// Letter case ignored, otherwise byte order: enough to stand in for the
// locale's order in tests of the ordering itself.
int CompareIgnoringCase(const std::string& a, const std::string& b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int x = std::tolower(static_cast<unsigned char>(a[i]));
        int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

const TextCompare kCompare = CompareIgnoringCase;

// The ordering written out step by step: the keys and the rows they came
// from inserted into two parallel lists, then read forwards or backwards.
std::vector<int> OrderStepByStep(const std::vector<std::string>& texts, bool ascending) {
    std::vector<std::string> keys;
    std::vector<int> positions;
    for (size_t r = 0; r < texts.size(); ++r) {
        int p = FindSortedInsertPosition(keys, texts[r], kCompare);
        keys.insert(keys.begin() + (p - 1), texts[r]);
        positions.insert(positions.begin() + (p - 1), static_cast<int>(r));
    }
    const int rows = static_cast<int>(texts.size());
    const int l = ascending ? -1 : rows;
    std::vector<int> order;
    for (int q = 0; q < rows; ++q) order.push_back(positions[static_cast<size_t>(std::abs(l - q) - 1)]);
    return order;
}

TEST(FindSortedInsertPosition, Positions) {
    struct Case {
        std::vector<std::string> keys;
        std::string key;
        int position;
    };
    const Case cases[] = {
        {{}, "a", 1},
        {{"b"}, "a", 1},
        {{"b"}, "b", 2},          // equal to the last: after it
        {{"b"}, "c", 2},
        {{"a", "c"}, "b", 2},
        {{"a", "c"}, "a", 1},     // equal to the first (and less than the last): before it
        {{"a", "c"}, "c", 3},
        {{"a", "c"}, "z", 3},
        {{"a", "b", "b", "b", "c"}, "b", 4},  // met by the bisection: directly after that entry
        {{"a", "b", "c", "d", "e"}, "ba", 3},
        {{"a", "b", "c", "d", "e"}, "D", 5},
        {{"a", "a", "a"}, "a", 4},
        {{"A", "b"}, "a", 1},     // letter case ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindSortedInsertPosition(c.keys, c.key, kCompare), c.position) << c.key;
}

TEST(SortedRowOrder, EdgeCases) {
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        std::vector<int> ascending, descending;
    };
    const Case cases[] = {
        {"empty list", {}, {}, {}},
        {"one row", {"x"}, {0}, {0}},
        {"all equal", {"a", "a", "a", "a"}, {0, 1, 2, 3}, {3, 2, 1, 0}},
        {"b a c a", {"b", "a", "c", "a"}, {3, 1, 0, 2}, {2, 0, 1, 3}},
        {"case only", {"B", "a", "b", "A"}, {3, 1, 0, 2}, {2, 0, 1, 3}},
        {"equal inside", {"a", "c", "e", "c"}, {0, 1, 3, 2}, {2, 3, 1, 0}},
        {"numbers as text", {"9", "10", "100"}, {1, 2, 0}, {0, 2, 1}},
        {"already sorted", {"a", "b", "c"}, {0, 1, 2}, {2, 1, 0}},
        {"empty texts", {"", "b", ""}, {2, 0, 1}, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortedRowOrder(c.texts, true, kCompare), c.ascending) << c.what;
        EXPECT_EQ(SortedRowOrder(c.texts, false, kCompare), c.descending) << c.what;
    }
}

TEST(SortedRowOrder, SameAsStepByStepOnAManyRowList) {
    // Few distinct keys, many rows: lots of equal texts met at every position.
    std::vector<std::string> texts;
    unsigned seed = 12345;
    for (int i = 0; i < 600; ++i) {
        seed = seed * 1103515245u + 12345u;
        unsigned v = (seed >> 16) % 40;
        std::string t(1, static_cast<char>((v % 2 ? 'A' : 'a') + v % 20));
        t += std::to_string(v / 20);
        texts.push_back(t);
    }
    for (bool ascending : {true, false}) {
        std::vector<int> order = SortedRowOrder(texts, ascending, kCompare);
        EXPECT_EQ(order, OrderStepByStep(texts, ascending));
        std::vector<bool> seen(texts.size(), false);
        for (size_t q = 0; q < order.size(); ++q) {
            ASSERT_GE(order[q], 0);
            ASSERT_LT(order[q], static_cast<int>(texts.size()));
            EXPECT_FALSE(seen[static_cast<size_t>(order[q])]);
            seen[static_cast<size_t>(order[q])] = true;
            if (q > 0) {
                int c = kCompare(texts[static_cast<size_t>(order[q - 1])], texts[static_cast<size_t>(order[q])]);
                EXPECT_TRUE(ascending ? c <= 0 : c >= 0) << q;
            }
        }
    }
    std::vector<int> up = SortedRowOrder(texts, true, kCompare);
    std::vector<int> down = SortedRowOrder(texts, false, kCompare);
    EXPECT_EQ(std::vector<int>(up.rbegin(), up.rend()), down);
}

}  // namespace
