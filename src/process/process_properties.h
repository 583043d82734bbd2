// The "属性" detail view: what the system tells of one process, one item a
// row ("项目名称", "信息"), read afresh each time the view is shown.
#pragma once
#include <windows.h>

#include <string>

#include "process/property_text.h"

// Reads the properties of the process `processId` that a list row with the
// column-0 text `rowPath` describes. When the id now names another process
// (its executable differs), nothing is read: every item is absent.
ProcessProperties ReadProcessProperties(DWORD processId, const std::string& rowPath);

// Fill the rows for the current row of 进程列表; none without a current row.
void ListProcessProperties();
