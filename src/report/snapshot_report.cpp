#include "report/snapshot_report.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "app/toolkit.h"
#include "app/ui.h"
#include "process/process_api.h"
#include "process/process_list.h"
#include "process/process_table.h"
#include "report/file_dialog.h"
#include "report/report_text.h"
#include "text/version_kinds.h"
#include "text/version_reader.h"

namespace {

const char kDialogTitle[] = "保存";
const char kDefaultExtension[] = "txt";
const char kTextFilter[] = "文本文件(*.txt)|*.txt";
const char kTempPrefix[] = "tw";

// The file the user names for a snapshot; empty when cancelled.
std::string AskSnapshotPath() {
    return ShowFileDialog(FileDialogSaveAs, kDialogTitle, kDefaultExtension, kTextFilter, 0, std::string(), false);
}

std::string TimeOfSaving() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return FormatReportTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

// The copyright notice in part 1 of the status bar.
std::string StatusNotice() { return StatusText(ui.状态条1, 1); }

// The twelve version strings of a row's file, in kind order: the file the
// path named when the row was read (a 64-bit process's own file, not its
// 32-bit twin), whatever the id names now.
std::vector<VersionLine> ReadVersionLines(const std::string& path, DWORD processId) {
    std::vector<VersionLine> lines;
    sys::FsRedirectionOff own(ListedProcessOf(processId).beyondWow64);
    for (int kind = kFirstVersionKind; kind <= kLastVersionKind; ++kind)
        lines.push_back({VersionStringLabel(kind), QueryVersionString(path, kind)});
    return lines;
}

// The folder part of a path, as GetTempFileNameA takes it ("C:\" for a file
// in a root folder). The path is ANSI text: a backslash byte that is the
// second byte of a double-byte character does not end a folder name.
std::string FolderOf(const std::string& path) {
    size_t end = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) {
            ++i;
        } else if (path[i] == '\\' || path[i] == '/') {
            end = i;
        }
    }
    if (end == std::string::npos) return ".";
    std::string folder = path.substr(0, end);
    if (folder.empty() || folder.back() == ':') folder += '\\';
    return folder;
}

// A new, empty file with a unique name in the folder; empty when none could be made.
// A unique name fits only in a folder path shorter than MAX_PATH - 14 characters;
// a longer one is refused here (some systems would make the file under a
// name cut to fit the buffer).
std::string NewTempFile(const std::string& folder) {
    if (folder.size() > MAX_PATH - 14) return std::string();
    char name[MAX_PATH + 1] = {};
    if (!GetTempFileNameA(folder.c_str(), kTempPrefix, 0, name)) return std::string();
    return name;
}

// Writes the bytes as a file's whole content and closes it; false on any failure.
bool WriteAll(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const size_t left = bytes.size() - done;
        const DWORD chunk = static_cast<DWORD>(left > 65536 ? 65536 : left);
        DWORD written = 0;
        ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) && written > 0;
        done += written;
    }
    ok = ok && FlushFileBuffers(file);
    if (!CloseHandle(file)) ok = false;
    return ok;
}

}  // namespace

bool WriteReportFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return false;
    const DWORD oldAttributes = GetFileAttributesA(path.c_str());
    const bool replacing = oldAttributes != INVALID_FILE_ATTRIBUTES;
    if (replacing) {
        // A read-only file, a folder, or a file that may not be written (no
        // right, held open by another program) keeps its content.
        if (oldAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
        HandleGuard probe(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!probe.valid()) return false;
    }
    const std::string folder = FolderOf(path);
    const std::string temp = NewTempFile(folder);
    if (temp.empty()) {
        // No new file can be made beside it (no right to create files in the
        // folder, or a folder path too long for a temporary name): the file is
        // written in place, as a plain save does. Only here is the old content
        // at risk; a new file that could not be written whole is not left behind.
        if (WriteAll(path, bytes)) return true;
        if (!replacing) DeleteFileA(path.c_str());
        return false;
    }
    if (!WriteAll(temp, bytes)) {
        DeleteFileA(temp.c_str());
        return false;
    }
    if (!replacing) {
        if (MoveFileA(temp.c_str(), path.c_str())) return true;
        DeleteFileA(temp.c_str());
        return false;
    }
    // Windows of the 9x family cannot replace a file in one move: the old
    // file steps aside under a unique name, the new one takes its place, and
    // only then is the old one removed (or, on failure, put back).
    std::string aside = NewTempFile(folder);
    if (aside.empty() || !DeleteFileA(aside.c_str()) || !MoveFileA(path.c_str(), aside.c_str())) {
        if (!aside.empty()) DeleteFileA(aside.c_str());
        DeleteFileA(temp.c_str());
        return false;
    }
    if (!MoveFileA(temp.c_str(), path.c_str())) {
        MoveFileA(aside.c_str(), path.c_str());
        DeleteFileA(temp.c_str());
        return false;
    }
    const DWORD kept = oldAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (kept) SetFileAttributesA(path.c_str(), kept | FILE_ATTRIBUTE_ARCHIVE);
    if (!DeleteFileA(aside.c_str())) {
        SetFileAttributesA(aside.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(aside.c_str());
    }
    return true;
}

void SaveProcessSnapshot() {
    const std::string path = AskSnapshotPath();
    if (path.empty()) return;
    WaitCursor wait;
    const std::string time = TimeOfSaving();
    const std::string notice = StatusNotice();
    std::vector<ProcessReportRow> rows;
    for (const ProcessRecord& record : ProcessRows()) {
        ProcessReportRow row;
        row.path = record.path;
        row.priority = record.Cell(1);
        row.versionLines = ReadVersionLines(row.path, record.id);
        rows.push_back(std::move(row));
    }
    WriteReportFile(path, BuildProcessReport(time, notice, rows));
}

void SaveWindowSnapshot() {
    const std::string path = AskSnapshotPath();
    if (path.empty()) return;
    const std::string time = TimeOfSaving();
    const std::string notice = StatusNotice();
    std::vector<std::string> items;
    const int count = TreeItemCount(ui.窗口树);
    items.reserve(static_cast<size_t>(count > 0 ? count : 0));
    HTREEITEM item = TreeItemAt(ui.窗口树, 0);
    for (int i = 0; i < count && item; ++i, item = TreeNextItem(ui.窗口树, item))
        items.push_back(TreeItemText(ui.窗口树, item));
    WriteReportFile(path, BuildWindowReport(time, notice, items));
}
