#include "app/chinese_font.h"

#include <vector>

#include "text/system_text.h"
#include "text/wide_api.h"

namespace {

const char kDesignFace[] = "宋体";  // SimSun's Chinese name, the layout's font

// The faces of the GB2312 character set, in the system's order.
int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
    auto* faces = reinterpret_cast<std::vector<std::wstring>*>(param);
    // "@" faces are the vertical forms of the same face.
    if (font->lfFaceName[0] != L'@') faces->push_back(font->lfFaceName);
    return 1;
}

}  // namespace

std::string ChineseFaceName() {
    if (!SystemTakesWide() || !Wide().EnumFontFamiliesExW) return kDesignFace;
    std::vector<std::wstring> faces;
    HDC dc = GetDC(nullptr);
    LOGFONTW want{};
    want.lfCharSet = GB2312_CHARSET;
    Wide().EnumFontFamiliesExW(dc, &want, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
    // SimSun and Microsoft YaHei, by their English or their Chinese names.
    const char* preferred[] = {"SimSun", "宋体", "Microsoft YaHei", "微软雅黑"};
    for (const char* name : preferred)
        for (const std::wstring& face : faces)
            if (FromWide(face) == name) return name;
    if (!faces.empty()) return FromWide(faces.front());
    return kDesignFace;  // none offered: the font mapper's choice for this name
}

HFONT CreateChineseFont(const std::string& face, int height, int weight) {
    SystemText name(face);
    if (name.wide())
        return Wide().CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name.w());
    return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name.a());
}
