#pragma once
// The game's fonts: Debian's DejaVu Sans for Latin text and WenQuanYi Micro Hei for any text
// with Chinese characters (SDL2_ttf has no fallback between fonts, and Micro Hei covers Latin
// too, so a mixed label renders in one face). Fonts open on first use at each pixel size.
#include <SDL_ttf.h>

#include <map>
#include <string_view>
#include <tuple>

namespace engine {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face for `text` at `pixelSize`; null (and one logged error per face) when the font
    /// file is missing. Bold Chinese is the regular face made bold by SDL_ttf.
    TTF_Font* Get(std::string_view text, int pixelSize, bool bold);

    /// True when `utf8` holds a character beyond what DejaVu covers (CJK and later blocks).
    static bool NeedsCjkFace(std::string_view utf8);

private:
    std::map<std::tuple<bool, bool, int>, TTF_Font*> open_;  // (cjk, bold, size)
    bool reportedMissing_[2] = {false, false};
};

}  // namespace engine
