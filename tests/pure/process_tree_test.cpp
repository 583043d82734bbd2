#include <gtest/gtest.h>

#include <vector>

#include "process/process_tree.h"

namespace {

ProcessNode Node(std::uint32_t id, std::uint32_t parentId, std::uint64_t created) {
    ProcessNode n;
    n.id = id;
    n.parentId = parentId;
    n.hasParent = true;
    n.created = created;
    return n;
}

std::vector<int> Identity(size_t n) {
    std::vector<int> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
    return order;
}

struct ParentCase {
    const char* what;
    std::vector<ProcessNode> nodes;
    std::vector<int> parents;
};

TEST(ProcessTree, ParentRule) {
    ProcessNode noParent = Node(4, 0, 50);
    noParent.hasParent = false;
    const ParentCase cases[] = {
        {"a child started after its parent", {Node(8, 0, 10), Node(9, 8, 20)}, {-1, 0}},
        {"an id reused after the parent ended adopts nobody", {Node(8, 0, 30), Node(9, 8, 20)}, {-1, -1}},
        {"the same creation time is not earlier", {Node(8, 0, 20), Node(9, 8, 20)}, {-1, -1}},
        {"unknown creation time of one side: no parent", {Node(8, 0, 0), Node(9, 8, 20)}, {-1, -1}},
        {"no creation times at all (9x): the id decides", {Node(8, 0, 0), Node(9, 8, 0)}, {-1, 0}},
        {"a parent id nobody has", {Node(8, 0, 10), Node(9, 77, 20)}, {-1, -1}},
        {"never its own parent (id 0 names itself)", {Node(0, 0, 0)}, {-1}},
        {"no parent given", {Node(8, 0, 10), noParent}, {-1, -1}},
        {"of an ended parent and its id's next owner, the one that started before the child",
         {Node(8, 0, 10), Node(8, 0, 40), Node(9, 8, 20), Node(10, 8, 50)},
         {-1, -1, 0, 1}},
        {"a circle of ids without times is cut", {Node(1, 2, 0), Node(2, 1, 0), Node(3, 1, 0)}, {1, -1, 0}},
    };
    for (const ParentCase& c : cases) EXPECT_EQ(ParentIndexes(c.nodes), c.parents) << c.what;
}

TEST(ProcessTree, TreeOrderKeepsSiblingOrderAndDepth) {
    // 0 root, 1 and 3 children of 0, 2 child of 1, 4 a second root.
    const std::vector<int> parents = {-1, 0, 1, 0, -1};
    struct Case {
        std::vector<int> order;
        std::vector<int> indexes;
        std::vector<int> depths;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 1, 0}},
        {{4, 3, 2, 1, 0}, {4, 0, 3, 1, 2}, {0, 0, 1, 1, 2}},   // reversed sort: siblings reversed
        {{2, 3, 4, 0, 1}, {4, 0, 3, 1, 2}, {0, 0, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int> indexes, depths;
        for (const TreeRow& row : TreeOrder(parents, c.order)) {
            indexes.push_back(row.index);
            depths.push_back(row.depth);
        }
        EXPECT_EQ(indexes, c.indexes);
        EXPECT_EQ(depths, c.depths);
    }
}

TEST(ProcessTree, TreeOrderListsEveryNodeOnceAfterCirclesAreCut) {
    const std::vector<ProcessNode> nodes = {Node(1, 2, 0), Node(2, 3, 0), Node(3, 1, 0), Node(4, 3, 0)};
    const std::vector<TreeRow> rows = TreeOrder(ParentIndexes(nodes), Identity(nodes.size()));
    std::vector<int> seen(nodes.size(), 0);
    for (const TreeRow& row : rows) ++seen[static_cast<size_t>(row.index)];
    EXPECT_EQ(seen, std::vector<int>(nodes.size(), 1));
}

TEST(ProcessTree, SubtreeDeepestFirst) {
    // 0 -> {1, 3}, 1 -> {2}, 2 -> {5}; 4 is a root; 6's parent id was reused by 0 after 6's parent ended.
    const std::vector<ProcessNode> nodes = {Node(10, 1, 100), Node(11, 10, 110), Node(12, 11, 120),
                                            Node(13, 10, 130), Node(14, 1, 140), Node(15, 12, 150),
                                            Node(16, 10, 50)};
    const std::vector<int> parents = ParentIndexes(nodes);
    EXPECT_EQ(SubtreeDeepestFirst(parents, 0), (std::vector<int>{5, 2, 1, 3, 0}));
    EXPECT_EQ(SubtreeDeepestFirst(parents, 2), (std::vector<int>{5, 2}));
    EXPECT_EQ(SubtreeDeepestFirst(parents, 4), (std::vector<int>{4}));
    EXPECT_EQ(SubtreeDeepestFirst(parents, 6), (std::vector<int>{6}));
    EXPECT_TRUE(SubtreeDeepestFirst(parents, 7).empty());
    EXPECT_TRUE(SubtreeDeepestFirst(parents, -1).empty());
}

}  // namespace
