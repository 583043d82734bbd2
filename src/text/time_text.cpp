#include "text/time_text.h"

#include <cstdio>

std::string FormatDateTime(const DateTimeFields& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::string FormatCpuTime(std::uint64_t hundredNanoseconds) {
    const std::uint64_t ms = hundredNanoseconds / 10000;
    const unsigned long long hours = ms / 3600000;
    const unsigned minutes = static_cast<unsigned>(ms / 60000 % 60);
    const unsigned seconds = static_cast<unsigned>(ms / 1000 % 60);
    const unsigned millis = static_cast<unsigned>(ms % 1000);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%llu:%02u:%02u.%03u", hours, minutes, seconds, millis);
    return buf;
}
