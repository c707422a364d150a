#pragma once

#include <QList>
#include <QPixmap>

// The dialogs' pictures, drawn here rather than shipped as image files.
namespace Artwork
{

// The four 16 x 16 language flags: English, French, Greek, Italian.
QList<QPixmap> languageFlags();
// The product's logo: an alarm clock, size x size pixels.
QPixmap logo(int size);
// A small "Donate" button picture.
QPixmap donateButton();

// 16 x 16 button glyphs.
enum class Glyph { Globe, Check, Cross, Reset, Update };
QPixmap glyph(Glyph which);

} // namespace Artwork
