// The process layer's reads for the row store: every process in full for a
// rebuild, and for a tick of the auto refresh only what can change.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "process/process_image.h"
#include "process/process_table.h"

// The columns of the list beyond the specified ones, on the NT family.
constexpr int kNtCpuColumn = 5;     // "CPU"
constexpr int kNtParentColumn = 6;  // "父进程ID"
constexpr int kNtColumnCount = 7;
constexpr int k9xColumnCount = 6;

// The CPU column of the running family, or -1 (the 9x family has none).
int CpuColumn(bool nt);
// The columns a tick reads: priority and the two memory figures (NT), or
// priority, thread and usage counts (9x).
const std::vector<int>& TickColumns();
// True for the columns that a header click sorts as numbers (the NT family's CPU and parent id).
bool IsNumericColumn(int column, bool nt);

// One icon per distinct executable within an image list: rows of the same
// file share one image; a file without an icon gets image 0.
class IconCache {
public:
    void Reset(HIMAGELIST images);
    // The same images in another image list (after the icons were drawn at a new size).
    void Rebind(HIMAGELIST images);
    // The image of the file `path` as the process `process` (may be null) sees it.
    int IconOf(HANDLE process, const std::string& path);
    HIMAGELIST images() const { return images_; }

private:
    HIMAGELIST images_ = nullptr;
    std::map<std::string, int> byFile_;
};

// A file's own first icon added to `images` at their size, read from the file
// itself (no shell namespace, icon cache or COM behind it); its index, or -1
// when the file holds none or cannot be read. At the system's small-icon size
// the file's small icon (ExtractIconEx); at another size (a layout at another
// DPI than the system's) the icon drawn for that size, where the system can
// give it (PrivateExtractIcons, Windows 2000 and later). The path is UTF-8.
int AddFileIcon(HIMAGELIST images, const std::string& path);

// A monotonic clock in 100 ns units, and the processor count, for the CPU share.
std::uint64_t ReadClock();
unsigned ProcessorCount();

// Every process the list shows, in the order the system enumerates them
// (NT: the ids EnumProcesses gives, taken from the system's process list that
// is read for the parents and times anyway, or from EnumProcesses where that
// list cannot be read; each opened and read as the list always read it; 9x:
// the Tool Help walk), with parent, creation time and times where the system gives them.
std::vector<ProcessRecord> ReadNtRecords(IconCache& icons);
std::vector<ProcessRecord> Read9xRecords(IconCache& icons);

// A tick: the running processes with their times, and for those listed in
// `rows` the texts of the tick's columns. False when the processes cannot be read.
bool ReadTickSamples(bool nt, const std::vector<ProcessRecord>& rows, std::vector<ProcessSample>& samples);
// The full record of a process that a tick found new; false when it cannot be
// read. One `forms` serves all the new processes of a tick.
bool ReadNewRecord(bool nt, const ProcessSample& sample, IconCache& icons, LongForms& forms, ProcessRecord& record);
