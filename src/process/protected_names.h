// The texts of the process selection and the Terminate command: the protected
// process names of the safe mode, the header line above the detail list and the
// termination prompt. Pure code; texts are GBK byte strings.
#pragma once
#include <string>

// The protected file names, lower case, "|" between them: searched as one text.
extern const char protectedNames[];

// True when the file name of `path` (the text after its last backslash, or the
// whole path without one) occurs anywhere in protectedNames, ignoring the case
// of ASCII letters. A path that ends in a backslash has an empty file name,
// which occurs in every text: such a path counts as protected.
bool IsProtectedProcess(const std::string& path);

// "进程" + (rowIndex + 1) + " ｜ " + path + " ｜ 的详细信息" (full-width bars).
std::string ProcessHeaderText(int rowIndex, const std::string& path);

// "Tarnwick要中止进程 \"" + path + "\"，确定吗？"
std::string TerminatePromptText(const std::string& path);

// The title of the termination prompt box.
extern const char kTerminatePromptTitle[];

// True when two executable paths name the same file ignoring the case of ASCII
// letters (UTF-8: every other byte is compared exactly, so two different
// characters never match).
bool SamePathIgnoringCase(const std::string& a, const std::string& b);
