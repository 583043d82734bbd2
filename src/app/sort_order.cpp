#include "app/sort_order.h"

#include <cstddef>

namespace {

// FindSortedInsertPosition over keys held by reference: key(i) is the i-th
// (1-based) entry of the ascending list of n entries.
template <typename KeyAt>
int InsertPosition(int n, const KeyAt& key, const std::string& newKey, const TextCompare& compare) {
    if (n == 0) return 1;
    if (compare(newKey, key(n)) >= 0) return n + 1;  // equal to the last: after it
    if (compare(newKey, key(1)) <= 0) return 1;      // equal to the first: before it
    int low = 1, high = n;
    while (low < high - 1) {
        int mid = (low + high) / 2;
        int c = compare(newKey, key(mid));
        if (c == 0) {
            low = mid;
            break;
        }
        if (c < 0)
            high = mid;
        else
            low = mid;
    }
    return low + 1;
}

}  // namespace

int FindSortedInsertPosition(const std::vector<std::string>& keys, const std::string& key,
                             const TextCompare& compare) {
    return InsertPosition(
        static_cast<int>(keys.size()), [&](int i) -> const std::string& { return keys[static_cast<size_t>(i - 1)]; },
        key, compare);
}

std::vector<int> SortedRowOrder(const std::vector<std::string>& columnTexts, bool ascending,
                                const TextCompare& compare) {
    // positions: the source rows in ascending key order; the keys themselves
    // stay in columnTexts, so an insertion moves only integers.
    std::vector<int> positions;
    positions.reserve(columnTexts.size());
    auto keyAt = [&](int i) -> const std::string& {
        return columnTexts[static_cast<size_t>(positions[static_cast<size_t>(i - 1)])];
    };
    for (size_t r = 0; r < columnTexts.size(); ++r) {
        int p = InsertPosition(static_cast<int>(positions.size()), keyAt, columnTexts[r], compare);
        positions.insert(positions.begin() + (p - 1), static_cast<int>(r));
    }
    if (!ascending) return std::vector<int>(positions.rbegin(), positions.rend());
    return positions;
}
