// The face and size of the level view's text, for every program that draws the
// level (the editor and the picture tool), so their labels match.
#pragma once

inline constexpr const char* kFontFace = "Times New Roman";
constexpr int kFontPointSize = 10;
constexpr int kFontAtlasSize = 256;
