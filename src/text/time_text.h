// Text forms of points in time and of durations. Pure code.
#pragma once
#include <cstdint>
#include <string>

// A calendar date and a time of day, as the system's SYSTEMTIME holds them.
struct DateTimeFields {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

// "yyyy-mm-dd hh:mm:ss": every field zero-padded to its width (the year to four).
std::string FormatDateTime(const DateTimeFields& t);

// A duration in units of 100 ns as "h:mm:ss.mmm": the hours unpadded (and
// unbounded), minutes and seconds two digits, milliseconds three, the rest
// dropped.
std::string FormatCpuTime(std::uint64_t hundredNanoseconds);
