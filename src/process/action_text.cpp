/*
 * Builds the texts of the process list's actions from plain strings, without window calls.
 */
#include "process/action_text.h"

#include "process/property_text.h"

std::string RowCopyText(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += '\t';
        text += cells[i];
    }
    return text;
}

bool HasFileLocation(const std::string& path) {
    // An empty or all-space text has no location.
    if (path.find_first_not_of(' ') == std::string::npos) return false;
    const std::string name = FileNameOf(path);
    return name.size() < path.size() && !name.empty();
}

// The path is quoted so that spaces in it stay one argument.
std::string ExplorerSelectArguments(const std::string& path) { return "/select,\"" + path + "\""; }
