// "终止进程树": ends the process of the current row of 进程列表 and all its
// descendants, deepest first. The processes are read afresh, and every one is
// opened and checked for identity (id and creation time) before the question,
// so that a reused id is never ended. Safe mode refuses the whole tree when
// any of it is protected, and says which one.
#pragma once

// The question box's title and style, as the Terminate command's.
void KillSelectedProcessTree();
