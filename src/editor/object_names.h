// How the window names an object in words: a sprite by its image file, a
// generator by its kind's caption, a gun by its version.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class SpriteName;

// The image file name as stored, for the eye: CP1251 bytes (what maps hold) or
// UTF-8 (what earlier builds wrote) alike.
QString SpriteImageText(const SpriteName& name);
// A list value outside the list (a kind or variant a map brought), counted from
// 1 as the lists and the view's labels count.
QString UnknownListValueText(int32_t value);
// The caption of generator kind `kind` among `kinds`, or the unknown text.
QString GeneratorKindText(const QStringList& kinds, int32_t kind);
QString GunVersionText(int32_t version);
