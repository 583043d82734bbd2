// Which process started which: the parent rule, the tree order of a list and
// the processes a tree-wide action reaches. Pure code.
//
// A process's parent is a listed process with the parent id the system gives
// whose creation time is earlier than the child's: an id reused after the
// real parent ended must not adopt a stranger. Where the system gives no
// creation times (the 9x family: 0 in both), a listed process with that id
// is the parent.
#pragma once
#include <cstdint>
#include <vector>

struct ProcessNode {
    std::uint32_t id = 0;
    std::uint32_t parentId = 0;
    bool hasParent = false;     // the system gave a parent id
    std::uint64_t created = 0;  // creation time (100 ns since 1601); 0 when unknown
};

// For each node, the index of its parent among `nodes`, or -1 for a root.
// Of several listed processes with the parent id (one that ended and its
// id's next owner), the latest that started before the child. A process is
// never its own parent, and no chain of parents runs in a circle: where one
// would (ids without creation times), the node that closes it is a root.
std::vector<int> ParentIndexes(const std::vector<ProcessNode>& nodes);

// One row of the tree view: the node's index and its depth (0 for a root).
struct TreeRow {
    int index = 0;
    int depth = 0;
};

// The tree order: every node once, each parent followed by its children, and
// siblings (roots among themselves too) in the order they take in `order`
// (a permutation of the node indexes, e.g. the current sort order).
std::vector<TreeRow> TreeOrder(const std::vector<int>& parents, const std::vector<int>& order);

// The node `root` and all its descendants, deepest first (a child always
// before its parent; `root` last).
std::vector<int> SubtreeDeepestFirst(const std::vector<int>& parents, int root);
