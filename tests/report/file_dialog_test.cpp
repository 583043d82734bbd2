// The Save As and Open dialogs: the structure handed to the system, and the
// dialog itself under the test's answers.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/ui.h"
#include "harness.h"
#include "report/file_dialog.h"
#include "report_support.h"
#include "text/system_text.h"

namespace {

// Both name buffers start as 255 spaces; with the terminating NUL that fills the 256 given in
// nMaxFile and nMaxFileTitle.
const std::string kSpaces(255, ' ');
// Pipe-separated; the request turns each pipe into a NUL and ends the block with two NULs.
const char kTextFilter[] = "文本文件(*.txt)|*.txt";

// The structure's texts are in the family's form: UTF-16 on the NT family,
// ANSI bytes (behind the same pointers) on the 9x family. Read back as UTF-8.
std::string FieldText(LPCWSTR p) {
    // A null field gives a text no real field holds, so it fails the comparison instead of being
    // dereferenced.
    if (!p) return "(null)";
    return SystemTakesWide() ? FromWide(p) : FromAnsi(reinterpret_cast<const char*>(p));
}

// Needs a filter ending in two NULs, or the scan runs on. The returned string keeps its embedded
// NULs, so it is compared with literals built with an explicit length.
std::string FilterBlockOf(const OPENFILENAMEW& ofn) {
    // Up to and including the two NULs that end it.
    if (SystemTakesWide()) {
        const wchar_t* p = ofn.lpstrFilter;
        size_t n = 0;
        while (p[n] || p[n + 1]) ++n;
        return FromWide(p, static_cast<long long>(n + 2));
    }
    const char* p = reinterpret_cast<const char*>(ofn.lpstrFilter);
    size_t n = 0;
    while (p[n] || p[n + 1]) ++n;
    return FromAnsi(p, static_cast<long long>(n + 2));
}

LPCWSTR FileBuffer(FileDialogRequest& r) {
    // The expected pointer is whichever buffer the family uses, as the structure holds both forms
    // behind the same pointer type.
    return SystemTakesWide() ? r.fileW.c_str() : reinterpret_cast<LPCWSTR>(r.fileA.c_str());
}

LPCWSTR FileTitleBuffer(FileDialogRequest& r) {
    return SystemTakesWide() ? r.fileTitleW.c_str() : reinterpret_cast<LPCWSTR>(r.fileTitleA.c_str());
}

TEST(FileDialogRequest, EveryFieldOfTheSaveAsDialog) {
    HWND owner = GetDesktopWindow();
    FileDialogRequest r(FileDialogSaveAs, "保存", "txt", kTextFilter, 0, "", false, owner);
    const OPENFILENAMEW& ofn = r.ofn;
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.wide, SystemTakesWide());
    EXPECT_EQ(ofn.lStructSize, static_cast<DWORD>(OPENFILENAME_SIZE_VERSION_400A));
#ifndef _WIN64
    // 76 bytes is the 32-bit size of the version-400 structure; wider pointers change it on 64-bit
    // builds.
    EXPECT_EQ(ofn.lStructSize, 76u);
#endif
    EXPECT_EQ(ofn.hwndOwner, owner);
    EXPECT_EQ(ofn.hInstance, nullptr);
    EXPECT_EQ(FilterBlockOf(ofn), std::string("文本文件(*.txt)\0*.txt\0\0", sizeof "文本文件(*.txt)\0*.txt\0\0" - 1));
    EXPECT_EQ(ofn.lpstrCustomFilter, nullptr);
    EXPECT_EQ(ofn.nMaxCustFilter, 0u);
    EXPECT_EQ(ofn.nFilterIndex, 0u);
    EXPECT_EQ(ofn.lpstrFile, FileBuffer(r));
    EXPECT_EQ(FieldText(ofn.lpstrFile), kSpaces);
    EXPECT_EQ(ofn.nMaxFile, 256u);
    EXPECT_EQ(ofn.lpstrFileTitle, FileTitleBuffer(r));
    EXPECT_EQ(FieldText(ofn.lpstrFileTitle), kSpaces);
    EXPECT_EQ(ofn.nMaxFileTitle, 256u);
    EXPECT_EQ(ofn.lpstrInitialDir, nullptr);  // empty: Windows chooses
    EXPECT_EQ(FieldText(ofn.lpstrTitle), "保存");
    // 0xC06 is OFN_OVERWRITEPROMPT 0x2, OFN_HIDEREADONLY 0x4, OFN_EXTENSIONDIFFERENT 0x400 and
    // OFN_PATHMUSTEXIST 0x800.
    EXPECT_EQ(ofn.Flags, 0xC06u);
    EXPECT_EQ(ofn.Flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXTENSIONDIFFERENT |
                                            OFN_PATHMUSTEXIST));
    EXPECT_EQ(ofn.nFileOffset, 0);
    EXPECT_EQ(ofn.nFileExtension, 0);
    EXPECT_EQ(FieldText(ofn.lpstrDefExt), "txt");
    EXPECT_EQ(ofn.lCustData, 0);
    EXPECT_EQ(ofn.lpfnHook, nullptr);
    EXPECT_EQ(ofn.lpTemplateName, nullptr);
}

TEST(FileDialogRequest, KindsFlagsAndArguments) {
    struct Case {
        int mode;
        bool multiple;
        bool open;
        DWORD flags;
    };
    // Mode 1 opens and adds OFN_FILEMUSTEXIST 0x1000; multiple selection adds OFN_ALLOWMULTISELECT
    // 0x200; modes 0 and 7 behave as Save As.
    const Case cases[] = {
        {2, false, false, 0xC06}, {1, false, true, 0x1C06}, {2, true, false, 0xE06},
        {1, true, true, 0x1E06},  {0, false, false, 0xC06}, {7, false, false, 0xC06},
    };
    for (const Case& c : cases) {
        FileDialogRequest r(c.mode, "打开", "log", "", 2, "C:\\日志", c.multiple, nullptr);
        EXPECT_EQ(r.open, c.open) << c.mode;
        EXPECT_EQ(r.ofn.Flags, c.flags) << c.mode << " " << c.multiple;
        // An empty filter becomes the all-files one: 15 characters, a NUL, "*.*", and the closing
        // two NULs make 21 bytes.
        EXPECT_EQ(FilterBlockOf(r.ofn), std::string("All Files (*.*)\0*.*\0\0", 21));
        EXPECT_EQ(r.ofn.nFilterIndex, 2u);
        EXPECT_EQ(FieldText(r.ofn.lpstrInitialDir), "C:\\日志");
        EXPECT_EQ(FieldText(r.ofn.lpstrTitle), "打开");
        EXPECT_EQ(FieldText(r.ofn.lpstrDefExt), "log");
    }
}

// Each test gets a running main window, closed afterwards, and a scratch folder for the names the
// dialog returns.
class FileDialog : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(StartMainWindow(), nullptr);
        ASSERT_FALSE(folder.path().empty());
    }
    void TearDown() override { CloseMainWindow(); }
    static std::string SaveAs(const std::string& filter = kTextFilter) {
        return ShowFileDialog(FileDialogSaveAs, "保存", "txt", filter, 0, "", false);
    }
    TempFolder folder;
};

TEST_F(FileDialog, SaveAsAddsTheDefaultExtension) {
    // The answer is armed before the call, which returns only once the modal dialog closes; Wait
    // then confirms the answer was given.
    FileDialogAnswer answer(folder.File("snap"), IDOK);
    std::string path = SaveAs();
    ASSERT_TRUE(answer.Wait());
    // The default extension "txt" was appended to the typed "snap".
    EXPECT_EQ(path, folder.File("snap.txt"));
    EXPECT_EQ(answer.caption, "保存");
    EXPECT_EQ(answer.filters, std::vector<std::string>{"文本文件(*.txt)"});
    EXPECT_EQ(answer.initialName, kSpaces);
    // No overwrite question was asked, since no file of that name existed.
    EXPECT_FALSE(answer.asked);
    EXPECT_TRUE(folder.Names().empty());  // the dialog only names the file
}

TEST_F(FileDialog, ANameWithTheExtensionComesBackUnchanged) {
    FileDialogAnswer answer(folder.File("snap.txt"), IDOK);
    std::string path = SaveAs();
    ASSERT_TRUE(answer.Wait());
    EXPECT_EQ(path, folder.File("snap.txt"));
}

TEST_F(FileDialog, CancelGivesAnEmptyText) {
    FileDialogAnswer answer(folder.File("snap"), IDCANCEL);
    std::string path = SaveAs();
    ASSERT_TRUE(answer.Wait());
    EXPECT_EQ(path, "");
}

TEST_F(FileDialog, AnEmptyFilterOffersAllFiles) {
    FileDialogAnswer answer("", IDCANCEL);
    EXPECT_EQ(SaveAs(""), "");
    ASSERT_TRUE(answer.Wait());
    EXPECT_EQ(answer.filters, std::vector<std::string>{"All Files (*.*)"});
}

TEST_F(FileDialog, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    const std::string existing = folder.File("old.txt");
    ASSERT_TRUE(WriteWholeFile(existing, "old"));
    {
        FileDialogAnswer answer(existing, IDOK, IDNO);  // declined: the dialog stays, then is cancelled
        EXPECT_EQ(SaveAs(), "");
        ASSERT_TRUE(answer.Wait());
        EXPECT_TRUE(answer.asked);
    }
    {
        // The typed "old" gets .txt and so names the existing file; answering yes lets the dialog
        // return it.
        FileDialogAnswer answer(folder.File("old"), IDOK, IDYES);  // the name checked is the one with .txt
        EXPECT_EQ(SaveAs(), existing);
        ASSERT_TRUE(answer.Wait());
        EXPECT_TRUE(answer.asked);
    }
    // The file is untouched: answering the question replaces nothing, it only lets the name
    // through.
    EXPECT_EQ(ReadWholeFile(existing), "old");
}

TEST_F(FileDialog, OpenReturnsAnExistingFile) {
    const std::string existing = folder.File("报告.txt");
    ASSERT_TRUE(WriteWholeFile(existing, "x"));
    FileDialogAnswer answer(existing, IDOK);
    // Filter index 2 and the folder as the starting directory; the two pipe-separated pairs become
    // two entries in the dialog's list.
    std::string path = ShowFileDialog(FileDialogOpen, "打开", "txt", "文本文件(*.txt)|*.txt|所有文件(*.*)|*.*", 2,
                                      folder.path(), false);
    ASSERT_TRUE(answer.Wait());
    EXPECT_EQ(path, existing);
    EXPECT_EQ(answer.caption, "打开");
    EXPECT_EQ(answer.filters, (std::vector<std::string>{"文本文件(*.txt)", "所有文件(*.*)"}));
    EXPECT_FALSE(answer.asked);
}

}  // namespace
