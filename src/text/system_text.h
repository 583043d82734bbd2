// Text at the system boundary. Inside, every text is UTF-8 in a std::string.
// The NT family takes and gives UTF-16 (the wide functions and messages); the
// 9x family its ANSI code page (the ANSI ones), as it always did. Which one
// this system takes is asked of the system (IsNtFamily); the converters here
// are the only place where the program's text changes form.
#pragma once
#include <windows.h>

#include <string>

// True on the NT family: texts go to and come from the system in UTF-16.
bool SystemTakesWide();

std::wstring ToWide(const std::string& utf8);
// `units` UTF-16 units, or up to the first 0 when negative.
std::string FromWide(const wchar_t* text, long long units = -1);
std::string FromWide(const std::wstring& text);

// The system's ANSI code page, for the 9x family's ANSI calls. A character the
// code page lacks becomes its default character.
std::string ToAnsi(const std::string& utf8);
std::string FromAnsi(const char* text, long long bytes = -1);
std::string FromAnsi(const std::string& text);

// GBK (code page 936), where the program's files are fixed to it: every
// character GBK cannot hold becomes one "?". On the 9x family the ANSI code
// page's bytes, as that family always wrote them.
std::string ToGbk(const std::string& utf8);
// GBK bytes read back (tests, and texts other programs give in GBK).
std::string FromGbk(const std::string& gbk);

// A text for one system call: UTF-16 on the NT family, ANSI on the 9x family,
// with room to spare for calls that write into it.
class SystemText {
public:
    explicit SystemText(const std::string& utf8);
    bool wide() const { return wide_; }
    LPCWSTR w() const { return wideText_.c_str(); }
    LPCSTR a() const { return ansiText_.c_str(); }
    // The pointer to place into a text field of a structure: typed as the wide
    // form's field; it points at the ANSI bytes on the 9x family, where the
    // structure goes to the ANSI message.
    LPWSTR field() {
        return wide_ ? &wideText_[0] : reinterpret_cast<LPWSTR>(&ansiText_[0]);
    }

private:
    bool wide_;
    std::wstring wideText_;
    std::string ansiText_;
};

// A buffer that a system call fills with a text: `chars` characters of the
// family's form, read back as UTF-8.
class SystemBuffer {
public:
    explicit SystemBuffer(int chars);
    bool wide() const { return wide_; }
    int chars() const { return chars_; }
    // The size to give the call: in wide characters, or in bytes on the 9x family.
    int capacity() const { return wide_ ? chars_ : chars_ * 2; }
    LPWSTR w() { return wideBuf_.data(); }
    LPSTR a() { return ansiBuf_.data(); }
    LPWSTR field() { return wide_ ? w() : reinterpret_cast<LPWSTR>(a()); }
    // Up to the first 0 (the buffer's last character is always made 0).
    std::string text();
    // The length in characters up to the first 0.
    int length();

private:
    bool wide_;
    int chars_;
    std::wstring wideBuf_;
    std::string ansiBuf_;
};

// The message code of the family's form: `wideCode` on the NT family.
inline UINT TextCode(UINT ansiCode, UINT wideCode) { return SystemTakesWide() ? wideCode : ansiCode; }

// SendMessage in the family's form (SendMessageW on the NT family).
LRESULT SendTextMessage(HWND window, UINT ansiCode, UINT wideCode, WPARAM wp, LPARAM lp);
