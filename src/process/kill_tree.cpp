/*
 * Decides which processes ending a tree ends, and in what order, by locating nodes in a snapshot,
 * ordering a subtree deepest first and dropping the kept index. It also builds the question and
 * refusal texts from lines prepared by the caller.
 */
#include "process/kill_tree.h"

#include <algorithm>

// A linear scan that returns the first index whose id and creation time both equal the arguments,
// so a created of 0 matches only nodes that also hold 0.
int FindProcessNode(const std::vector<ProcessNode>& nodes, std::uint32_t id, std::uint64_t created) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].id == id && nodes[i].created == created) return static_cast<int>(i);
    return -1;
}

std::vector<int> KillTreeOrder(const std::vector<ProcessNode>& nodes, int root, int keep) {
    // An out-of-range root, or a root that is the kept process, yields an empty order.
    if (root < 0 || static_cast<std::size_t>(root) >= nodes.size() || root == keep) return {};
    std::vector<int> order = SubtreeDeepestFirst(ParentIndexes(nodes), root);
    // Only the entry equal to `keep` is removed; its descendants stay in the order.
    order.erase(std::remove(order.begin(), order.end(), keep), order.end());
    return order;
}

std::string KillTreePromptText(const std::vector<KillTreeLine>& lines) {
    std::string text = "Tarnwick要中止以下 " + std::to_string(lines.size()) + " 个进程（先子后父）：\r\n";
    const std::size_t shown = std::min<std::size_t>(lines.size(), kKillTreeLinesShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const KillTreeLine& line = lines[i];
        text += "    " + line.name + " (" + line.idText + ")";
        if (!line.willEnd) text += " —— 无法打开，不会结束";
        text += "\r\n";
    }
    if (lines.size() > shown) text += "    …… 另有 " + std::to_string(lines.size() - shown) + " 个进程\r\n";
    return text + "确定吗？";
}

std::string KillTreeRefusalText(const std::string& name, const std::string& idText) {
    return "安全模式下不能终止这个进程树：其中的 " + name + " (" + idText + ") 是受保护的进程。";
}
