#include "app/qt/window_fonts.h"

namespace kvlin {

namespace {

QFont FontOf(const char* family, int pixelSize, QFont::StyleHint hint) {
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QFont UiFont() { return FontOf("DejaVu Sans", 11, QFont::SansSerif); }

QFont HeadingFont() {
    QFont font = UiFont();
    font.setBold(true);
    return font;
}

QFont PaneFont() {
    QFont font = FontOf("DejaVu Sans Mono", 11, QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QFont ColumnHeaderFont() { return FontOf("DejaVu Sans Condensed", 11, QFont::SansSerif); }

QFont EntryHeaderFont() { return FontOf("DejaVu Sans", 11, QFont::SansSerif); }

QFont EntryPanelHeaderFont() { return FontOf("DejaVu Sans", 12, QFont::SansSerif); }

} // namespace kvlin
