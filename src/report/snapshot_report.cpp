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
#include "text/system_text.h"
#include "text/wide_api.h"
#include "text/version_kinds.h"
#include "text/version_reader.h"

namespace {

const char kDialogTitle[] = "保存";
const char kDefaultExtension[] = "txt";
const char kTextFilter[] = "文本文件(*.txt)|*.txt";
// The NT family offers a second type, which keeps every character.
const char kTextFilterWithUtf8[] = "文本文件(*.txt)|*.txt|UTF-8 文本文件 (*.txt)|*.txt";
constexpr int kUtf8FilterIndex = 2;
const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kTempPrefix[] = "tw";

// The file the user names for a snapshot (empty when cancelled) and whether
// its type is the UTF-8 one.
std::string AskSnapshotPath(bool& utf8) {
    int chosen = 0;
    const char* filter = SystemTakesWide() ? kTextFilterWithUtf8 : kTextFilter;
    std::string path =
        ShowFileDialog(FileDialogSaveAs, kDialogTitle, kDefaultExtension, filter, 0, std::string(), false, &chosen);
    utf8 = SystemTakesWide() && chosen == kUtf8FilterIndex;
    return path;
}

// The report's bytes: GBK, where a character GBK cannot hold is "?", or
// UTF-8 after its byte-order mark.
std::string ReportBytes(const std::string& report, bool utf8) {
    return utf8 ? kUtf8Mark + report : ToGbk(report);
}

// The file calls in the family's form.
HANDLE CreateFileText(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
    SystemText p(path);
    return p.wide() ? Wide().CreateFileW(p.w(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)
                    : CreateFileA(p.a(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

BOOL DeleteFileText(const std::string& path) {
    SystemText p(path);
    return p.wide() ? Wide().DeleteFileW(p.w()) : DeleteFileA(p.a());
}

BOOL MoveFileText(const std::string& from, const std::string& to) {
    SystemText a(from), b(to);
    return a.wide() ? Wide().MoveFileW(a.w(), b.w()) : MoveFileA(a.a(), b.a());
}

DWORD GetFileAttributesText(const std::string& path) {
    SystemText p(path);
    return p.wide() ? Wide().GetFileAttributesW(p.w()) : GetFileAttributesA(p.a());
}

BOOL SetFileAttributesText(const std::string& path, DWORD attributes) {
    SystemText p(path);
    return p.wide() ? Wide().SetFileAttributesW(p.w(), attributes) : SetFileAttributesA(p.a(), attributes);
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

// The folder part of a path, as GetTempFileName takes it ("C:\" for a file
// in a root folder). The path is UTF-8, where no character but the backslash
// itself holds its byte.
std::string FolderOf(const std::string& path) {
    size_t end = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == '\\' || path[i] == '/') end = i;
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
    SystemText f(folder);
    if (f.wide()) {
        if (std::wstring(f.w()).size() > MAX_PATH - 14) return std::string();
        wchar_t name[MAX_PATH + 1] = {};
        if (!Wide().GetTempFileNameW(f.w(), ToWide(kTempPrefix).c_str(), 0, name)) return std::string();
        return FromWide(name);
    }
    if (std::string(f.a()).size() > MAX_PATH - 14) return std::string();
    char name[MAX_PATH + 1] = {};
    if (!GetTempFileNameA(f.a(), kTempPrefix, 0, name)) return std::string();
    return FromAnsi(name);
}

// Writes the bytes as a file's whole content and closes it; false on any failure.
bool WriteAll(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileText(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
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
    const DWORD oldAttributes = GetFileAttributesText(path);
    const bool replacing = oldAttributes != INVALID_FILE_ATTRIBUTES;
    if (replacing) {
        // A read-only file, a folder, or a file that may not be written (no
        // right, held open by another program) keeps its content.
        if (oldAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
        HandleGuard probe(CreateFileText(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING));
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
        if (!replacing) DeleteFileText(path);
        return false;
    }
    if (!WriteAll(temp, bytes)) {
        DeleteFileText(temp);
        return false;
    }
    if (!replacing) {
        if (MoveFileText(temp, path)) return true;
        DeleteFileText(temp);
        return false;
    }
    // Windows of the 9x family cannot replace a file in one move: the old
    // file steps aside under a unique name, the new one takes its place, and
    // only then is the old one removed (or, on failure, put back).
    std::string aside = NewTempFile(folder);
    if (aside.empty() || !DeleteFileText(aside) || !MoveFileText(path, aside)) {
        if (!aside.empty()) DeleteFileText(aside);
        DeleteFileText(temp);
        return false;
    }
    if (!MoveFileText(temp, path)) {
        MoveFileText(aside, path);
        DeleteFileText(temp);
        return false;
    }
    const DWORD kept = oldAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    if (kept) SetFileAttributesText(path, kept | FILE_ATTRIBUTE_ARCHIVE);
    if (!DeleteFileText(aside)) {
        SetFileAttributesText(aside, FILE_ATTRIBUTE_NORMAL);
        DeleteFileText(aside);
    }
    return true;
}

void SaveProcessSnapshot() {
    bool utf8 = false;
    const std::string path = AskSnapshotPath(utf8);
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
    WriteReportFile(path, ReportBytes(BuildProcessReport(time, notice, rows), utf8));
}

void SaveWindowSnapshot() {
    bool utf8 = false;
    const std::string path = AskSnapshotPath(utf8);
    if (path.empty()) return;
    const std::string time = TimeOfSaving();
    const std::string notice = StatusNotice();
    std::vector<std::string> items;
    const int count = TreeItemCount(ui.窗口树);
    items.reserve(static_cast<size_t>(count > 0 ? count : 0));
    HTREEITEM item = TreeItemAt(ui.窗口树, 0);
    for (int i = 0; i < count && item; ++i, item = TreeNextItem(ui.窗口树, item))
        items.push_back(TreeItemText(ui.窗口树, item));
    WriteReportFile(path, ReportBytes(BuildWindowReport(time, notice, items), utf8));
}
