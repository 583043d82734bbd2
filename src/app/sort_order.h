// The row order of a header-click sort, apart from any control. Pure code.
//
// The keys are inserted one row at a time into an ascending list, each at the
// place a bisection finds; equal keys are not kept in row order (a key equal
// to the first entry goes before it, one equal to the last goes after it),
// and the descending order is the exact reverse of the ascending one.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Compares two texts: negative, zero or positive as the first sorts before,
// equal to or after the second.
using TextCompare = std::function<int(const std::string&, const std::string&)>;

// The 1-based position (1 to keys.size() + 1) at which `key` is to be
// inserted into the ascending list `keys`.
int FindSortedInsertPosition(const std::vector<std::string>& keys, const std::string& key,
                             const TextCompare& compare);

// For each destination row, the source row whose key goes there: the keys of
// the sort column in the current row order, sorted ascending or descending.
std::vector<int> SortedRowOrder(const std::vector<std::string>& columnTexts, bool ascending,
                                const TextCompare& compare);
