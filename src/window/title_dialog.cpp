#include "window/title_dialog.h"

#include <vector>

#include "app/toolkit.h"
#include "app/ui.h"

namespace {

const char kDialogCaption[] = "修改标题";
const char kLabelText[] = "窗体的新标题:";
const char kOkText[] = "确定";
const char kCancelText[] = "取消";
constexpr int kLabelId = 0x440;  // stc1

// The controls, in dialog units: the kind's ordinal (0x80 button, 0x81 edit,
// 0x82 static), style, place, id and text; the texts are set when the dialog
// starts, through the toolkit.
struct DialogItem {
    WORD kind;
    DWORD style;
    short x, y, cx, cy;
    WORD id;
    const char* text;
};

const DialogItem kItems[] = {
    {0x82, SS_LEFT | SS_NOPREFIX, 7, 7, 226, 9, kLabelId, kLabelText},
    {0x81, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 18, 226, 12, kTitleEditId, nullptr},
    {0x80, WS_TABSTOP | BS_DEFPUSHBUTTON, 129, 38, 50, 14, IDOK, kOkText},
    {0x80, WS_TABSTOP | BS_PUSHBUTTON, 183, 38, 50, 14, IDCANCEL, kCancelText},
};
constexpr short kWidth = 240, kHeight = 59;

struct Request {
    const std::string* current;
    std::string* result;
};

void Append(std::vector<WORD>& t, DWORD value) {
    t.push_back(LOWORD(value));
    t.push_back(HIWORD(value));
}

void AlignToDword(std::vector<WORD>& t) {
    if (t.size() % 2) t.push_back(0);
}

// An in-memory dialog template: no menu, the standard class, empty texts.
std::vector<WORD> BuildTemplate() {
    std::vector<WORD> t;
    Append(t, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER);  // style
    Append(t, 0);                                                                // extended style
    t.push_back(static_cast<WORD>(sizeof kItems / sizeof kItems[0]));
    for (short v : {short{0}, short{0}, kWidth, kHeight}) t.push_back(static_cast<WORD>(v));
    t.push_back(0);  // no menu
    t.push_back(0);  // the standard dialog class
    t.push_back(0);  // empty caption
    for (const DialogItem& item : kItems) {
        AlignToDword(t);
        Append(t, WS_CHILD | WS_VISIBLE | item.style);
        Append(t, 0);
        for (short v : {item.x, item.y, item.cx, item.cy}) t.push_back(static_cast<WORD>(v));
        t.push_back(item.id);
        t.push_back(0xFFFF);  // the class as an ordinal
        t.push_back(item.kind);
        t.push_back(0);  // empty text
        t.push_back(0);  // no creation data
    }
    return t;
}

INT_PTR CALLBACK TitleDialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG: {
            SetWindowLongPtrA(dialog, DWLP_USER, lp);
            const Request* request = reinterpret_cast<const Request*>(lp);
            SetWindowTextStr(dialog, kDialogCaption);
            for (const DialogItem& item : kItems) {
                HWND control = GetDlgItem(dialog, item.id);
                if (ui.字体) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(ui.字体), FALSE);
                SetWindowTextStr(control, item.text ? item.text : *request->current);
            }
            HWND edit = GetDlgItem(dialog, kTitleEditId);
            SendMessageA(edit, EM_SETSEL, 0, -1);
            SetFocus(edit);
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
                if (LOWORD(wp) == IDOK) {
                    const Request* request = reinterpret_cast<const Request*>(GetWindowLongPtrA(dialog, DWLP_USER));
                    if (request) *request->result = WindowText(GetDlgItem(dialog, kTitleEditId));
                }
                EndDialog(dialog, LOWORD(wp));
                return TRUE;
            }
            break;
    }
    return FALSE;
}

}  // namespace

bool AskWindowTitle(HWND owner, const std::string& current, std::string& result) {
    std::vector<WORD> dialogTemplate = BuildTemplate();
    Request request = {&current, &result};
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    // A wide dialog on the NT family: its edit box then holds every character.
    const auto* form = reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data());
    const INT_PTR answer =
        SystemTakesWide()
            ? Wide().DialogBoxIndirectParamW(instance, form, owner, TitleDialogProc, reinterpret_cast<LPARAM>(&request))
            : DialogBoxIndirectParamA(instance, form, owner, TitleDialogProc, reinterpret_cast<LPARAM>(&request));
    return answer == IDOK;
}
