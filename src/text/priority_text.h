#pragma once
#include <cstdint>
#include <string>

// The priority name of a value for the running OS family (asked on every call):
// a priority class on NT, a base priority or delta on 9x; else the decimal value.
std::string PriorityText(std::int32_t value);
