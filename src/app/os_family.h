#pragma once

// True when the running Windows belongs to the NT family; asked of the system on every call.
bool IsNtFamily();
