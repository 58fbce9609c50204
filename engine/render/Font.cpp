/*
 * Picks a font file from the text's characters and weight, and keeps each opened font until the
 * library is destroyed. Callers borrow the pointers from Get and must not close them.
 */
#include "engine/render/Font.hpp"

#include "engine/core/Log.hpp"

namespace engine {

namespace {
constexpr const char* kLatinRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLatinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}  // namespace

FontLibrary::FontLibrary() {
    // SDL_ttf counts its users: each library opens it once and closes it once.
    if (TTF_Init() != 0) Log::Errorf("fonts: TTF_Init failed: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit shuts the library down; failed opens are stored as null.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

bool FontLibrary::NeedsCjkFace(std::string_view utf8) {
    // A lead byte of 0xE2 0xBA or above starts U+2E80 (CJK radicals) and beyond.
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Bytes need no decoding, as continuation bytes stay below 0xC0. An em dash (E2 80 94)
        // passes as Latin, while 中 (E4 B8 AD) returns true at its first byte.
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xE3) return true;
        if (c == 0xE2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0xBA) return true;
    }
    return false;
}

TTF_Font* FontLibrary::Get(std::string_view text, int pixelSize, bool bold) {
    bool cjk = NeedsCjkFace(text);
    auto key = std::make_tuple(cjk, bold, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    const char* file = cjk ? kCjk : (bold ? kLatinBold : kLatinRegular);
    TTF_Font* font = TTF_OpenFontIndex(file, pixelSize, 0);
    if (!font) {
        if (!reportedMissing_[cjk]) Log::Errorf("fonts: cannot open {}: {}", file, TTF_GetError());
        reportedMissing_[cjk] = true;
    } else if (cjk && bold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A null is stored too, so a missing file is not tried again at this size.
    open_[key] = font;
    return font;
}

}  // namespace engine
