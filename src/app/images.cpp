#include "app/images.h"

#include <cstring>

#include "app/dpi.h"
#include "app/toolkit.h"

const unsigned char defaultProcessIcon[318] = {
#include "process/default_icon.inc"
};

namespace {

// One picture as rows of characters; '.' is transparent.
struct Art {
    int width, height;
    const char* rows[16];
};

constexpr COLORREF kTransparent = RGB(255, 0, 255);

COLORREF ArtColour(char c) {
    switch (c) {
        case 'k': return RGB(0, 0, 0);
        case 'w': return RGB(255, 255, 255);
        case 'd': return RGB(128, 128, 128);
        case 's': return RGB(192, 192, 192);
        case 'a': return RGB(132, 130, 132);  // the header arrows' grey
        case 'r': return RGB(224, 0, 0);
        case 'n': return RGB(128, 0, 0);
        case 'g': return RGB(0, 128, 0);
        case 'G': return RGB(0, 200, 0);
        case 'b': return RGB(0, 64, 224);
        case 'v': return RGB(0, 0, 128);
        case 'y': return RGB(255, 220, 0);
        case 'o': return RGB(160, 120, 0);
        case 'c': return RGB(160, 224, 255);
        default: return kTransparent;
    }
}

// Each picture is drawn at the layout's picture size (the 16-pixel art at 16,
// 20, 24 or 32 pixels: every screen pixel takes the colour of the art pixel
// under its centre, so edges stay hard), written into a 32-bit DIB section
// directly, pixel by pixel in memory, and added with its transparent colour
// as the mask key.
HIMAGELIST ImagesFromArt(const Art* arts, int count) {
    const int size = PictureSize();
    const int artW = arts[0].width, artH = arts[0].height;
    const int w = ScaleToPictureSize(artW, size), h = ScaleToPictureSize(artH, size);
    HIMAGELIST images = ImageList_Create(w, h, ILC_COLOR24 | ILC_MASK, count, 0);
    if (!images) return nullptr;
    BITMAPINFO info = Dib32Info(w, h);  // bottom-up: the last art row comes first
    for (int i = 0; i < count; ++i) {
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap || !bits) {
            if (bitmap) DeleteObject(bitmap);
            continue;
        }
        DWORD* pixels = static_cast<DWORD*>(bits);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int artX = (2 * x + 1) * artW / (2 * w), artY = (2 * y + 1) * artH / (2 * h);
                COLORREF c = ArtColour(arts[i].rows[artY][artX]);
                pixels[(h - 1 - y) * w + x] = (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c);
            }
        ImageList_AddMasked(images, bitmap, kTransparent);
        DeleteObject(bitmap);
    }
    return images;
}

const Art kMainToolbarArt[8] = {
    {16, 16, {  // 0 刷新: two turning arrows
        "................", ".....GGGGGG.....", "...GGg....gGG...", "..Gg........G...",
        ".Gg.........GG..", ".G........GGGGG.", "Gg.........GGG..", "Gg..........G...",
        "...G.........gG.", "..GGG........gG.", ".GGGGG........G.", "..GG.........gG.",
        "...G........gG..", "...GG......gGG..", ".....GGGGGGG....", "................"}},
    {16, 16, {  // 1 保存: a diskette
        "................", ".vvvvvvvvvvvvvv.", ".vbwwwwwwwwwwbv.", ".vbwwwwwwwwwwbv.",
        ".vbwddddddddwbv.", ".vbwwwwwwwwwwbv.", ".vbwddddddddwbv.", ".vbwwwwwwwwwwbv.",
        ".vbbbbbbbbbbbbv.", ".vbbssssssssbbv.", ".vbbssvvsssssbv.", ".vbbssvvsssssbv.",
        ".vbbssvvsssssbv.", ".vbbsssssssssbv.", ".vvvvvvvvvvvvvv.", "................"}},
    {16, 16, {  // 2 进程: a list of programs
        "................", "kkkkkkkkkkkkkkkk", "kbbbbbbbbbbbbbbk", "kkkkkkkkkkkkkkkk",
        "kwwwwwwwwwwwwwwk", "kwGGwddddddddwwk", "kwGGwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk",
        "kwrrwddddddwwwwk", "kwrrwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kwbbwdddddddddwk",
        "kwbbwwwwwwwwwwwk", "kwwwwwwwwwwwwwwk", "kkkkkkkkkkkkkkkk", "................"}},
    {16, 16, {  // 3 窗体: overlapping windows
        "kkkkkkkkkkk.....", "kvvvvvvvvvk.....", "kkkkkkkkkkk.....", "kwwwwwwwwwk.....",
        "kwwwwkkkkkkkkkkk", "kwwwwkbbbbbbbbbk", "kwwwwkkkkkkkkkkk", "kwwwwkwwwwwwwwwk",
        "kkkkkkwwwwwwwwwk", ".....kwwwwwwwwwk", ".....kwwwwwwwwwk", ".....kwwwwwwwwwk",
        ".....kwwwwwwwwwk", ".....kwwwwwwwwwk", ".....kkkkkkkkkkk", "................"}},
    {16, 16, {  // 4 终止: a red stop sign
        ".....nnnnnn.....", "...nnrrrrrrnn...", "..nrrrrrrrrrrn..", ".nrrrrrrrrrrrrn.",
        ".nrrwwrrrrwwrrn.", "nrrrwwwrrwwwrrrn", "nrrrrwwwwwwrrrrn", "nrrrrrwwwwrrrrrn",
        "nrrrrrwwwwrrrrrn", "nrrrrwwwwwwrrrrn", "nrrrwwwrrwwwrrrn", ".nrrwwrrrrwwrrn.",
        ".nrrrrrrrrrrrrn.", "..nrrrrrrrrrrn..", "...nnrrrrrrnn...", ".....nnnnnn....."}},
    {16, 16, {  // 5 查找: a magnifying glass
        "....kkkkk.......", "..kkcccccckk....", ".kccwwccccck....", ".kcwwccccccck...",
        "kccwccccccccck..", "kcccccccccccck..", "kcccccccccccck..", "kcccccccccccck..",
        ".kcccccccccck...", ".kcccccccccck...", "..kkcccccckkk...", "....kkkkkkdkkk..",
        "..........kdkkk.", "...........kdkkk", "............kkkk", ".............kk."}},
    {16, 16, {  // 6 展开: a tree
        "kkkkk...........", "kyyyk...........", "kkkkk...........", "..d.............",
        "..d...kkkkk.....", "..dddd.yyyk.....", "..d...kkkkk.....", "..d.....d.......",
        "..d.....ddddkkkk", "..d.....d...kwwk", "..d.....d...kkkk", "..d.....ddddkkkk",
        "..d.........kwwk", "..dddkkkkk..kkkk", ".....kyyyk......", ".....kkkkk......"}},
    {16, 16, {  // 7 拾取: a crosshair in a ring
        ".......k........", ".......k........", ".....rrkrr......", "....r..k..r.....",
        "...r...k...r....", "..r....k....r...", "..r.........r...", "kkkkkk...kkkkkk.",
        "..r.........r...", "..r....k....r...", "...r...k...r....", "....r..k..r.....",
        ".....rrkrr......", ".......k........", ".......k........", "................"}},
};

const Art kWindowToolbarArt[2] = {
    {16, 16, {  // 0 the state buttons: a plain window; it shows no state, a checked button looks pressed
        "................", "kkkkkkkkkkkkkkk.", "kbbbbbbbbbbbbbk.", "kkkkkkkkkkkkkkk.",
        "kwwwwwwwwwwwwwk.", "kwwwwwwwwwwwwwk.", "kwwwwwwwwwwwwwk.", "kwwwwwwwwwwwwwk.",
        "kwwwwwwwwwwwwwk.", "kwwwwwwwwwwwwwk.", "kwwwwwwwwwwwwwk.", "kwwwwwwwwwwwwwk.",
        "kwwwwwwwwwwwwwk.", "kkkkkkkkkkkkkkk.", "................", "................"}},
    {16, 16, {  // 1 定位: a small window outlined in red, as the frame shows it
        "rrrrrrrrrrrrrrr.", "r.............r.", "r.kkkkkkkkkkk.r.", "r.kbbbbbbbbbk.r.",
        "r.kkkkkkkkkkk.r.", "r.kwwwwwwwwwk.r.", "r.kwwwwwwwwwk.r.", "r.kwwwwwwwwwk.r.",
        "r.kwwwwwwwwwk.r.", "r.kwwwwwwwwwk.r.", "r.kwwwwwwwwwk.r.", "r.kkkkkkkkkkk.r.",
        "r.............r.", "rrrrrrrrrrrrrrr.", "................", "................"}},
};

const Art kSortArrowArt[2] = {
    {8, 7, {"aaaaaaa.", ".a...w..", ".a...w..", "..a.w...", "..a.w...", "...a....", "........"}},
    {8, 7, {"...a....", "..a.w...", "..a.w...", ".a...w..", ".a...w..", "awwwwww.", "........"}},
};

}  // namespace

HIMAGELIST CreateMainToolbarImages() { return ImagesFromArt(kMainToolbarArt, 8); }
HIMAGELIST CreateWindowToolbarImages() { return ImagesFromArt(kWindowToolbarArt, 2); }
HIMAGELIST CreateSortArrowImages() { return ImagesFromArt(kSortArrowArt, 2); }
