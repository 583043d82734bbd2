/*
 * Builds parent links and a tree order for processes from just their id, parent id and creation
 * time. ParentIndexes turns the nodes into one parent index per node and breaks any circle.
 * TreeOrder and SubtreeDeepestFirst both take that vector and group the children through
 * ChildrenInOrder. TreeOrder then walks depth first for display, and SubtreeDeepestFirst collects
 * breadth first and sorts by depth so that actions reach children before parents.
 */
#include "process/process_tree.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace {

bool StartedBefore(const ProcessNode& parent, const ProcessNode& child) {
    // With both times unknown, any holder of the id qualifies. With only one time known, the
    // candidate is refused, so known and unknown times never link.
    if (parent.created == 0 && child.created == 0) return true;  // no times: the id decides
    return parent.created != 0 && child.created != 0 && parent.created < child.created;
}

// The children of every node, each list in the order of `order`; the roots last.
std::vector<std::vector<int>> ChildrenInOrder(const std::vector<int>& parents, const std::vector<int>& order,
                                              std::vector<int>& roots) {
    std::vector<std::vector<int>> children(parents.size());
    // Indexes absent from `order` become neither roots nor children, and out-of-range entries are
    // skipped.
    for (int i : order) {
        if (i < 0 || static_cast<size_t>(i) >= parents.size()) continue;
        if (parents[static_cast<size_t>(i)] < 0)
            roots.push_back(i);
        else
            children[static_cast<size_t>(parents[static_cast<size_t>(i)])].push_back(i);
    }
    return children;
}

}  // namespace

std::vector<int> ParentIndexes(const std::vector<ProcessNode>& nodes) {
    std::unordered_multimap<std::uint32_t, int> byId;
    // A multimap, because an ended process and the new owner of its id can both be listed.
    for (size_t i = 0; i < nodes.size(); ++i) byId.emplace(nodes[i].id, static_cast<int>(i));
    std::vector<int> parents(nodes.size(), -1);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ProcessNode& child = nodes[i];
        if (!child.hasParent) continue;
        auto range = byId.equal_range(child.parentId);
        int best = -1;
        for (auto it = range.first; it != range.second; ++it) {
            const int candidate = it->second;
            if (static_cast<size_t>(candidate) == i) continue;
            const ProcessNode& p = nodes[static_cast<size_t>(candidate)];
            if (!StartedBefore(p, child)) continue;
            // Of the candidates that started before the child, the latest wins. If parent id 8 is
            // held by processes created at 100 and 300 and the child was created at 400, the
            // parent is the one at 300. With all times 0, the first candidate the multimap yields
            // is kept.
            if (best < 0 || p.created > nodes[static_cast<size_t>(best)].created) best = candidate;
        }
        parents[i] = best;
    }
    // Break circles (possible only without creation times): walk each chain,
    // and where it comes back to a node of the same walk, cut that node loose.
    std::vector<int> mark(nodes.size(), 0);  // 0 unseen, walk number otherwise
    int walk = 0;
    for (size_t start = 0; start < nodes.size(); ++start) {
        if (mark[start]) continue;
        ++walk;
        int n = static_cast<int>(start);
        int previous = -1;
        // Stops at a root or at any node already marked, by this walk or an earlier one.
        while (n >= 0 && !mark[static_cast<size_t>(n)]) {
            mark[static_cast<size_t>(n)] = walk;
            previous = n;
            n = parents[static_cast<size_t>(n)];
        }
        // Meeting a node of the same walk means the chain closed on itself, and the last node
        // visited becomes a root. For 0→1→2→0, the walk from 0 marks 0, 1 and 2, returns to 0, and
        // node 2 is cut. Meeting an earlier walk's node needs no cut.
        if (n >= 0 && mark[static_cast<size_t>(n)] == walk) parents[static_cast<size_t>(previous)] = -1;
    }
    return parents;
}

std::vector<TreeRow> TreeOrder(const std::vector<int>& parents, const std::vector<int>& order) {
    std::vector<int> roots;
    const std::vector<std::vector<int>> children = ChildrenInOrder(parents, order, roots);
    std::vector<TreeRow> rows;
    rows.reserve(parents.size());
    std::vector<TreeRow> stack;
    // Roots and children are pushed in reverse, so the first in `order` is popped first and
    // siblings keep `order`.
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) stack.push_back({*root, 0});
    while (!stack.empty()) {
        TreeRow row = stack.back();
        stack.pop_back();
        rows.push_back(row);
        const auto& kids = children[static_cast<size_t>(row.index)];
        for (auto kid = kids.rbegin(); kid != kids.rend(); ++kid) stack.push_back({*kid, row.depth + 1});
    }
    return rows;
}

std::vector<int> SubtreeDeepestFirst(const std::vector<int>& parents, int root) {
    if (root < 0 || static_cast<size_t>(root) >= parents.size()) return {};
    std::vector<int> order(parents.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::vector<int> roots;
    const std::vector<std::vector<int>> children = ChildrenInOrder(parents, order, roots);
    // Collects breadth first from `root`, each node recorded with its depth below it.
    std::vector<TreeRow> found{{root, 0}};
    for (size_t k = 0; k < found.size(); ++k)
        for (int kid : children[static_cast<size_t>(found[k].index)]) found.push_back({kid, found[k].depth + 1});
    // The stable sort by descending depth keeps breadth-first order within each depth, so every
    // child precedes its parent and `root` comes last.
    std::stable_sort(found.begin(), found.end(), [](const TreeRow& a, const TreeRow& b) { return a.depth > b.depth; });
    std::vector<int> result;
    result.reserve(found.size());
    for (const TreeRow& row : found) result.push_back(row.index);
    return result;
}
