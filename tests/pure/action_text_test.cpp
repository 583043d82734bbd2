/*
 * Checks the pure text helpers behind row actions: RowCopyText joins a row's cells with tabs,
 * HasFileLocation tells whether a path names a file inside a folder, and ExplorerSelectArguments
 * builds the quoted /select argument for a path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process/action_text.h"

namespace {

TEST(ActionText, RowCopyText) {
    EXPECT_EQ(RowCopyText({"C:\\a.exe", "标准", "100 KB", "120 KB", "00000010"}),
              "C:\\a.exe\t标准\t100 KB\t120 KB\t00000010");
    EXPECT_EQ(RowCopyText({"a", "", "c"}), "a\t\tc") << "an empty cell keeps its place";
    EXPECT_EQ(RowCopyText({"only"}), "only");
    EXPECT_EQ(RowCopyText({}), "");
}

TEST(ActionText, FileLocation) {
    struct Case {
        std::string path;
        bool has;
    };
    // Only a path with both a folder and a file name passes; a bare name, blanks, an empty text or
    // a folder ending in a backslash do not.
    const Case cases[] = {
        {"C:\\Windows\\explorer.exe", true},
        {"Z:\\work\\build\\fixture_idle.exe", true},
        {"explorer.exe", false},                 // a name only (9x Tool Help under Wine)
        {std::string(255, ' '), false},          // a name that could not be read
        {"", false},
        {"C:\\dir\\", false},
        {"\\\\server\\share\\tool.exe", true},
    };
    for (const Case& c : cases) EXPECT_EQ(HasFileLocation(c.path), c.has) << c.path;
    EXPECT_EQ(ExplorerSelectArguments("C:\\a b\\c.exe"), "/select,\"C:\\a b\\c.exe\"");
}

}  // namespace
