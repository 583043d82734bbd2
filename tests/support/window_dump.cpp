#include "window_dump.h"

#include <commctrl.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "harness.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::string ClassOf(HWND w) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

// The title in UTF-8, as the rest of the dump.
std::string TextOf(HWND w) { return SystemWindowTitle(w); }

std::string RectText(const RECT& r) {
    return Format("%ld,%ld %ldx%ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

std::string FontText(HFONT font) {
    if (!font) return "font none";
    LOGFONTA lf{};
    if (!GetObjectA(font, sizeof lf, &lf)) return "font ?";
    return Format("font %ld/%ld", lf.lfHeight, lf.lfWeight);
}

std::string ImagesText(const char* what, HIMAGELIST images) {
    if (!images) return std::string();
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    return Format(" %s %dx%d*%d", what, cx, cy, ImageList_GetImageCount(images));
}

std::string ListDetails(HWND list) {
    std::string out = " columns";
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int n = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < n; ++i) out += Format(" %ld", static_cast<long>(SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0)));
    out += ImagesText("rows", reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)));
    if (header)
        out += ImagesText("header", reinterpret_cast<HIMAGELIST>(SendMessageA(header, HDM_GETIMAGELIST, 0, 0)));
    return out;
}

std::string ToolbarDetails(HWND toolbar) {
    std::string out;
    const int n = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        RECT r{};
        SendMessageA(toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        out += " [" + RectText(r) + "]";
    }
    out += ImagesText("images", reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0)));
    return out;
}

std::string TabDetails(HWND tab) {
    std::string out;
    const int n = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        RECT r{};
        SendMessageA(tab, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        out += " [" + RectText(r) + "]";
    }
    return out;
}

std::string StatusDetails(HWND bar) {
    int parts[16] = {};
    const int n = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 16, reinterpret_cast<LPARAM>(parts)));
    std::string out = " parts";
    for (int i = 0; i < n && i < 16; ++i) out += Format(" %d", parts[i]);
    return out;
}

std::string PictureDetails(HWND picture) {
    HGDIOBJ bitmap = reinterpret_cast<HGDIOBJ>(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP bm{};
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return " bitmap none";
    return Format(" bitmap %ldx%ld", bm.bmWidth, bm.bmHeight);
}

void DumpBelow(HWND w, int depth, std::string& out) {
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    const std::string cls = ClassOf(w);
    out += std::string(static_cast<size_t>(depth) * 2, ' ');
    out += Format("%s #%d %s style %08lX ex %08lX ", cls.c_str(), GetDlgCtrlID(w), RectText(r).c_str(),
                  static_cast<unsigned long>(GetWindowLongA(w, GWL_STYLE)),
                  static_cast<unsigned long>(GetWindowLongA(w, GWL_EXSTYLE)));
    out += FontText(reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0)));
    out += " \"" + TextOf(w) + "\"";
    if (cls == WC_LISTVIEWA) out += ListDetails(w);
    if (cls == TOOLBARCLASSNAMEA) out += ToolbarDetails(w);
    if (cls == WC_TABCONTROLA) out += TabDetails(w);
    if (cls == STATUSCLASSNAMEA) out += StatusDetails(w);
    if (cls == "Static" && (GetWindowLongA(w, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) out += PictureDetails(w);
    out += "\n";
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) DumpBelow(c, depth + 1, out);
}

}  // namespace

std::string DumpWindows(HWND root) {
    RECT outer{}, client{};
    GetWindowRect(root, &outer);
    GetClientRect(root, &client);
    std::string out = Format("%s outer %ldx%ld client %ldx%ld style %08lX \"%s\"\n", ClassOf(root).c_str(),
                             outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom,
                             static_cast<unsigned long>(GetWindowLongA(root, GWL_STYLE)), TextOf(root).c_str());
    for (HWND c = GetWindow(root, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) DumpBelow(c, 1, out);
    return out;
}
