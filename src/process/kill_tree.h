// Ending a process with all its descendants: which processes, in which
// order, and the texts of the question and of the safe mode's refusal. Pure
// code; texts are UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "process/process_tree.h"

// The index of the node with this id and creation time; -1 when none. Where
// the system gives no creation times (0), the id alone decides.
int FindProcessNode(const std::vector<ProcessNode>& nodes, std::uint32_t id, std::uint64_t created);

// The processes that ending the tree of `root` ends, deepest first (a child
// before its parent, `root` last), by the parent rule of ParentIndexes.
// `keep` (this program itself, or -1) is never among them.
std::vector<int> KillTreeOrder(const std::vector<ProcessNode>& nodes, int root, int keep);

// One line of the question: "name (id)", with a note when the process could
// not be opened and will not end.
struct KillTreeLine {
    std::string name;
    std::string idText;
    bool willEnd = true;
};

// The question: how many processes, one line each in the given order (at
// most kKillTreeLinesShown, then how many more), and "确定吗？".
constexpr int kKillTreeLinesShown = 40;
std::string KillTreePromptText(const std::vector<KillTreeLine>& lines);

// The safe mode's refusal, naming the protected process.
std::string KillTreeRefusalText(const std::string& name, const std::string& idText);
