#include "app/toolbar_buttons.h"

#include <windows.h>
#include <commctrl.h>

#include "app/dpi.h"
#include "app/images.h"
#include "app/toolkit.h"
#include "app/ui.h"
#include "window/window_picker.h"

namespace {

const ToolButton kMainToolbar[14] = {
    {-1, nullptr, nullptr, BTNS_SEP, 0},
    {0, "刷新", "刷新", BTNS_BUTTON, TBSTATE_ENABLED},
    {1, "保存", "保存快照", BTNS_BUTTON, TBSTATE_ENABLED},
    {-1, nullptr, nullptr, BTNS_SEP, 0},
    {2, "进程", "进程", BTNS_BUTTON, 0},
    {3, "窗体", "窗体", BTNS_BUTTON, TBSTATE_ENABLED},
    {-1, nullptr, nullptr, BTNS_SEP, 0},
    {4, "终止", "终止", BTNS_BUTTON, TBSTATE_ENABLED},
    {-1, nullptr, nullptr, BTNS_SEP, 0},
    {5, "查找", "查找", BTNS_BUTTON, 0},
    {-1, nullptr, nullptr, BTNS_SEP, 0},
    {6, "展开", "树型展开", BTNS_BUTTON, 0},
    {-1, nullptr, nullptr, BTNS_SEP, 0},
    {7, "拾取", "按住拖到窗体上松开，选中该窗体", BTNS_BUTTON, TBSTATE_ENABLED},
};

// The designed three, then the properties view's button (with a tooltip).
const ToolButton kProcessToolbar[4] = {
    {I_IMAGENONE, "模块信息 ", nullptr, BTNS_CHECKGROUP, TBSTATE_ENABLED | TBSTATE_CHECKED},
    {I_IMAGENONE, "线程信息", nullptr, BTNS_CHECKGROUP, TBSTATE_ENABLED},
    {I_IMAGENONE, "说明信息", nullptr, BTNS_CHECKGROUP, TBSTATE_ENABLED},
    {I_IMAGENONE, "属性", "进程属性：命令行、用户、启动时间、权限、内存等", BTNS_CHECKGROUP, TBSTATE_ENABLED},
};

const ToolButton kWindowToolbar[6] = {
    {0, "可操作 ", nullptr, BTNS_CHECK | BTNS_AUTOSIZE, TBSTATE_ENABLED},
    {0, "可　视", nullptr, BTNS_CHECK | BTNS_AUTOSIZE, TBSTATE_ENABLED},
    {0, "最大化", nullptr, BTNS_CHECK | BTNS_AUTOSIZE, TBSTATE_ENABLED},
    {0, "最小化", nullptr, BTNS_CHECK | BTNS_AUTOSIZE, TBSTATE_ENABLED},
    // The four state buttons fill the toolbar's width: "定位" starts a second row.
    {-1, nullptr, nullptr, BTNS_SEP, TBSTATE_WRAP},
    {1, "定位", nullptr, BTNS_BUTTON | BTNS_AUTOSIZE, TBSTATE_ENABLED},
};

template <size_t N>
void FillToolbar(HWND toolbar, const ToolButton (&buttons)[N], WORD cmdBase, HIMAGELIST images) {
    if (images) SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    ToolbarFill(toolbar, buttons, static_cast<int>(N), cmdBase);
    SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
}

// Four captioned buttons share 248 pixels (at 96 DPI), each as wide as its
// own caption (the longest would not fit in a quarter). The toolbar lays a
// caption out two pixels narrower than it sizes the button for it, less the
// horizontal padding: two pixels of padding, and a gap of two between picture
// and caption (where the toolbar takes one), keep every caption whole.
void SetWindowToolbarSpacing() {
    SendMessageA(ui.窗体工具条, TB_SETPADDING, 0, MAKELPARAM(Scaled(2), Scaled(6)));
    SendMessageA(ui.窗体工具条, TB_SETLISTGAP, Scaled(2), 0);
}

// Gives a filled toolbar new images (or none) and lays its buttons out again
// for the font and images it has now; the old images are destroyed.
void ReplaceImages(HWND toolbar, HIMAGELIST& held, HIMAGELIST images) {
    HIMAGELIST old = held;
    held = images;
    if (images) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELONG(cx, cy));
        SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    }
    SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
    if (old && old != images) ImageList_Destroy(old);
}

}  // namespace

void FillMainToolbars() {
    ui.主工具条图像 = CreateMainToolbarImages();
    FillToolbar(ui.主工具条, kMainToolbar, MainToolbarCmdBase, ui.主工具条图像);
    HookPickerButton(ui.主工具条, kPickButton);
    SendMessageA(ui.进程工具条, TB_SETBITMAPSIZE, 0, MAKELONG(0, 0));
    FillToolbar(ui.进程工具条, kProcessToolbar, ProcessToolbarCmdBase, nullptr);
}

void FillWindowToolbar() {
    ui.窗体工具条图像 = CreateWindowToolbarImages();
    SetWindowToolbarSpacing();
    FillToolbar(ui.窗体工具条, kWindowToolbar, WindowToolbarCmdBase, ui.窗体工具条图像);
}

void LayOutToolbarsAgain() {
    if (ui.主工具条) {
        HIMAGELIST none = nullptr;
        ReplaceImages(ui.主工具条, ui.主工具条图像, CreateMainToolbarImages());
        ReplaceImages(ui.进程工具条, none, nullptr);
    }
    if (ui.窗体工具条) {
        SetWindowToolbarSpacing();
        ReplaceImages(ui.窗体工具条, ui.窗体工具条图像, CreateWindowToolbarImages());
    }
}
