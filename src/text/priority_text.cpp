#include "text/priority_text.h"

#include "app/os_family.h"
#include "text/format.h"

std::string PriorityText(std::int32_t value) { return PriorityTextFor(value, IsNtFamily()); }
