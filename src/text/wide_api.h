// The wide (UTF-16) functions the NT family takes texts through, bound at run
// time: the 9x family has most of them only as stubs, and tarnwick.exe must
// load there, so none is imported. Call them only where SystemTakesWide();
// a function the system lacks is a null entry.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#define TW_WIDE_FUNCTIONS(X)                                  \
    X(user32, CreateWindowExW)                                \
    X(user32, RegisterClassW)                                 \
    X(user32, GetClassInfoW)                                  \
    X(user32, DefWindowProcW)                                 \
    X(user32, CallWindowProcW)                                \
    X(user32, SetWindowTextW)                                 \
    X(user32, GetWindowTextW)                                 \
    X(user32, GetWindowTextLengthW)                           \
    X(user32, GetClassNameW)                                  \
    X(user32, GetMessageW)                                    \
    X(user32, PeekMessageW)                                   \
    X(user32, DispatchMessageW)                               \
    X(user32, IsDialogMessageW)                               \
    X(user32, TranslateAcceleratorW)                          \
    X(user32, AppendMenuW)                                    \
    X(user32, InsertMenuW)                                    \
    X(user32, ModifyMenuW)                                    \
    X(user32, GetMenuStringW)                                 \
    X(user32, MessageBoxW)                                    \
    X(user32, SendMessageTimeoutW)                            \
    X(user32, FindWindowExW)                                  \
    X(user32, PostMessageW)                                   \
    X(user32, IsWindowUnicode)                                \
    X(user32, DialogBoxIndirectParamW)                        \
    X(kernel32, GetModuleFileNameW)                           \
    X(kernel32, CreateFileW)                                  \
    X(kernel32, DeleteFileW)                                  \
    X(kernel32, MoveFileW)                                    \
    X(kernel32, GetFileAttributesW)                           \
    X(kernel32, SetFileAttributesW)                           \
    X(kernel32, GetTempFileNameW)                             \
    X(kernel32, FindFirstFileW)                               \
    X(kernel32, GetLongPathNameW)                             \
    X(kernel32, CompareStringW)                               \
    X(kernel32, QueryFullProcessImageNameW)                   \
    X(gdi32, CreateFontW)                                     \
    X(gdi32, EnumFontFamiliesExW)                             \
    X(shell32, ShellAboutW)                                   \
    X(shell32, ExtractIconW)                                  \
    X(shell32, ExtractIconExW)                                \
    X(shell32, ShellExecuteW)                                 \
    X(shell32, ShellExecuteExW)                               \
    X(comdlg32, GetSaveFileNameW)                             \
    X(comdlg32, GetOpenFileNameW)                             \
    X(version, GetFileVersionInfoSizeW)                       \
    X(version, GetFileVersionInfoW)                           \
    X(version, VerQueryValueW)                                \
    X(psapi, GetModuleFileNameExW)

// QueryFullProcessImageNameW and GetModuleFileNameExW are declared only for
// newer targets than ours: their types are spelled out here.
using QueryFullProcessImageNameW_t = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, PDWORD);
using GetModuleFileNameExW_t = DWORD(WINAPI*)(HANDLE, HMODULE, LPWSTR, DWORD);

struct WideApi {
    // The type of each entry point, then a slot for each.
    using CreateWindowExW_t = decltype(&::CreateWindowExW);
    using RegisterClassW_t = decltype(&::RegisterClassW);
    using GetClassInfoW_t = decltype(&::GetClassInfoW);
    using DefWindowProcW_t = decltype(&::DefWindowProcW);
    using CallWindowProcW_t = decltype(&::CallWindowProcW);
    using SetWindowTextW_t = decltype(&::SetWindowTextW);
    using GetWindowTextW_t = decltype(&::GetWindowTextW);
    using GetWindowTextLengthW_t = decltype(&::GetWindowTextLengthW);
    using GetClassNameW_t = decltype(&::GetClassNameW);
    using GetMessageW_t = decltype(&::GetMessageW);
    using PeekMessageW_t = decltype(&::PeekMessageW);
    using DispatchMessageW_t = decltype(&::DispatchMessageW);
    using IsDialogMessageW_t = decltype(&::IsDialogMessageW);
    using TranslateAcceleratorW_t = decltype(&::TranslateAcceleratorW);
    using AppendMenuW_t = decltype(&::AppendMenuW);
    using InsertMenuW_t = decltype(&::InsertMenuW);
    using ModifyMenuW_t = decltype(&::ModifyMenuW);
    using GetMenuStringW_t = decltype(&::GetMenuStringW);
    using MessageBoxW_t = decltype(&::MessageBoxW);
    using SendMessageTimeoutW_t = decltype(&::SendMessageTimeoutW);
    using FindWindowExW_t = decltype(&::FindWindowExW);
    using PostMessageW_t = decltype(&::PostMessageW);
    using IsWindowUnicode_t = decltype(&::IsWindowUnicode);
    using DialogBoxIndirectParamW_t = decltype(&::DialogBoxIndirectParamW);
    using GetModuleFileNameW_t = decltype(&::GetModuleFileNameW);
    using CreateFileW_t = decltype(&::CreateFileW);
    using DeleteFileW_t = decltype(&::DeleteFileW);
    using MoveFileW_t = decltype(&::MoveFileW);
    using GetFileAttributesW_t = decltype(&::GetFileAttributesW);
    using SetFileAttributesW_t = decltype(&::SetFileAttributesW);
    using GetTempFileNameW_t = decltype(&::GetTempFileNameW);
    using FindFirstFileW_t = decltype(&::FindFirstFileW);
    using GetLongPathNameW_t = DWORD(WINAPI*)(LPCWSTR, LPWSTR, DWORD);
    using CompareStringW_t = decltype(&::CompareStringW);
    using CreateFontW_t = decltype(&::CreateFontW);
    using EnumFontFamiliesExW_t = decltype(&::EnumFontFamiliesExW);
    using ShellAboutW_t = decltype(&::ShellAboutW);
    using ExtractIconW_t = decltype(&::ExtractIconW);
    using ExtractIconExW_t = decltype(&::ExtractIconExW);
    using ShellExecuteW_t = decltype(&::ShellExecuteW);
    using ShellExecuteExW_t = decltype(&::ShellExecuteExW);
    using GetSaveFileNameW_t = decltype(&::GetSaveFileNameW);
    using GetOpenFileNameW_t = decltype(&::GetOpenFileNameW);
    using GetFileVersionInfoSizeW_t = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
    using GetFileVersionInfoW_t = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
    using VerQueryValueW_t = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
#define TW_WIDE_SLOT(dll, name) name##_t name = nullptr;
    TW_WIDE_FUNCTIONS(TW_WIDE_SLOT)
    // The window's long values: SetWindowLongW / GetWindowLongW on 32-bit Windows.
    LONG_PTR(WINAPI* SetWindowLongPtrW)(HWND, int, LONG_PTR) = nullptr;
    LONG_PTR(WINAPI* GetWindowLongPtrW)(HWND, int) = nullptr;
#undef TW_WIDE_SLOT
};

// The bound entry points; bound on first use.
const WideApi& Wide();

// The window procedure calls in the family's form.
LRESULT DefWindowProcText(HWND window, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CallWindowProcText(WNDPROC proc, HWND window, UINT msg, WPARAM wp, LPARAM lp);
// Replaces a window's procedure (GWLP_WNDPROC) in the family's form; returns the old one.
WNDPROC SubclassWindowText(HWND window, WNDPROC proc);
