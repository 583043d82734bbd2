/*
 * Tests the pure planning behind ending a process tree: finding a process by id and creation time,
 * ordering a subtree so children are ended before their parents, and the confirmation and refusal
 * texts. Processes are ProcessNode values holding a parent id and a creation time, and the two
 * together tell a true child from a process whose parent id was reused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process/kill_tree.h"

namespace {

// Every node built here claims a parent; a created value of 0 is how these tests give a process no
// creation time.
ProcessNode Node(std::uint32_t id, std::uint32_t parentId, std::uint64_t created) {
    ProcessNode n;
    n.id = id;
    n.parentId = parentId;
    n.hasParent = true;
    n.created = created;
    return n;
}

TEST(KillTree, FindsTheNodeByIdAndCreationTime) {
    // Two entries share id 8, so the creation time must choose between them; id 9 has time 0 and
    // is found by its id alone.
    const std::vector<ProcessNode> nodes = {Node(8, 0, 10), Node(8, 0, 40), Node(9, 8, 0)};
    EXPECT_EQ(FindProcessNode(nodes, 8, 10), 0);
    EXPECT_EQ(FindProcessNode(nodes, 8, 40), 1) << "a reused id: the one that started then";
    EXPECT_EQ(FindProcessNode(nodes, 8, 20), -1) << "neither started then";
    EXPECT_EQ(FindProcessNode(nodes, 9, 0), 2) << "no creation times: the id";
    EXPECT_EQ(FindProcessNode(nodes, 7, 10), -1);
}

TEST(KillTree, OrderDeepestFirstByTheParentRule) {
    // 0: root 100 (t10); 1: child 101 (t20); 2: grandchild 102 (t30);
    // 3: child 103 (t25); 4: 104 claims parent 100 but started before it (an
    // id reused: not in the tree); 5: 105, a child of 104; 6: an unrelated 200;
    // 7: 106, a child of 102 started later.
    const std::vector<ProcessNode> nodes = {Node(100, 1, 10), Node(101, 100, 20), Node(102, 101, 30),
                                            Node(103, 100, 25), Node(104, 100, 5),  Node(105, 104, 6),
                                            Node(200, 1, 1),    Node(106, 102, 35)};
    struct Case {
        const char* what;
        int root;
        int keep;
        std::vector<int> order;
    };
    // Node 4 names 100 as its parent but was created at 5, before 100 at 10, so it and its child
    // 105 stay out of 100's tree; the keep index drops just that process, not its children, and
    // yields nothing when it is the root.
    const Case cases[] = {
        {"the whole tree, deepest first, the root last", 0, -1, {7, 2, 1, 3, 0}},
        {"a subtree", 1, -1, {7, 2, 1}},
        {"a leaf alone", 7, -1, {7}},
        {"the older process with the parent id is no child", 4, -1, {5, 4}},
        {"this program is left out", 0, 2, {7, 1, 3, 0}},
        {"this program as the root: nothing", 0, 0, {}},
        {"no root", -1, -1, {}},
        {"a root beyond the list", 8, -1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KillTreeOrder(nodes, c.root, c.keep), c.order) << c.what;
}

TEST(KillTree, OrderWithoutCreationTimes) {
    // The 9x family: no times, the ids decide; a circle of ids is cut.
    const std::vector<ProcessNode> nodes = {Node(1, 0, 0), Node(2, 1, 0), Node(3, 2, 0), Node(4, 1, 0)};
    EXPECT_EQ(KillTreeOrder(nodes, 0, -1), (std::vector<int>{2, 1, 3, 0}));
    // Two processes name each other as parent; the test asks only that the order ends with the
    // root and holds at most two entries.
    const std::vector<ProcessNode> circle = {Node(1, 2, 0), Node(2, 1, 0)};
    const std::vector<int> order = KillTreeOrder(circle, 0, -1);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), 0) << "the root last, each process once";
    EXPECT_LE(order.size(), 2u);
}

TEST(KillTree, PromptAndRefusalTexts) {
    const std::vector<KillTreeLine> lines = {
        {"grand.exe", "00000066", true}, {"child.exe", "00000065", false}, {"root.exe", "00000064", true}};
    EXPECT_EQ(KillTreePromptText(lines),
              "Tarnwick要中止以下 3 个进程（先子后父）：\r\n"
              "    grand.exe (00000066)\r\n"
              "    child.exe (00000065) —— 无法打开，不会结束\r\n"
              "    root.exe (00000064)\r\n"
              "确定吗？");
    // More lines than kKillTreeLinesShown are cut to that many, with a closing line counting the
    // rest; the heading still counts all of them, here 43.
    std::vector<KillTreeLine> many(kKillTreeLinesShown + 3, KillTreeLine{"a.exe", "1", true});
    const std::string text = KillTreePromptText(many);
    EXPECT_NE(text.find("以下 43 个进程"), std::string::npos);
    EXPECT_NE(text.find("    …… 另有 3 个进程\r\n确定吗？"), std::string::npos);
    size_t shown = 0;
    for (size_t at = text.find("a.exe (1)"); at != std::string::npos; at = text.find("a.exe (1)", at + 1)) ++shown;
    EXPECT_EQ(shown, static_cast<size_t>(kKillTreeLinesShown));
    EXPECT_EQ(KillTreeRefusalText("svchost.exe", "000003A8"),
              "安全模式下不能终止这个进程树：其中的 svchost.exe (000003A8) 是受保护的进程。");
}

}  // namespace
