// The rows of 进程列表 as the tests find them: by the process id each row
// carries as its data.
#pragma once
#include <windows.h>

#include <string>

// An id as the list writes it: eight hex digits on the NT family, as few as
// needed on the 9x family.
std::string IdText(DWORD id);
// The first row that carries `id`; -1 when none does.
int RowOfId(DWORD id);
// Lists the processes afresh and makes the row of `id` current; its index or -1.
int SelectProcess(DWORD id);
