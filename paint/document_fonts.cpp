#include "paint/document_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>

namespace kvlin {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

} // namespace

void LoadDocumentFonts() {
    static const bool loaded = [] {
        for (const char* file : kFontFiles)
            QFontDatabase::addApplicationFont(QString::fromLatin1(file)); // else the system's DejaVu Sans
        return true;
    }();
    (void)loaded;
}

QFont DocumentFont(const TextStyle& style, double unitsPerInch) {
    QFont font(QString::fromLatin1(kFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(style.size / unitsPerInch * 72);
    font.setBold(style.bold);
    font.setKerning(false); // a text measures the same in every place it is set
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

DeviceTextMeasure::DeviceTextMeasure(const QPaintDevice& device, double unitsPerInch)
    : device_(device), unitsPerInch_(unitsPerInch), deviceUnitsPerUnit_(device.logicalDpiX() / unitsPerInch) {
}

namespace {

bool Same(const TextStyle& a, const TextStyle& b) { return a.size == b.size && a.bold == b.bold; }

} // namespace

const QFontMetricsF& DeviceTextMeasure::metrics(const TextStyle& style) const {
    for (const Styled& s : metrics_)
        if (Same(s.style, style))
            return *s.metrics;
    metrics_.push_back(
        {style, std::make_unique<QFontMetricsF>(DocumentFont(style, unitsPerInch_), &device_)});
    return *metrics_.back().metrics;
}

double DeviceTextMeasure::width(std::string_view text, const TextStyle& style) const {
    return metrics(style).horizontalAdvance(QString::fromUtf8(text)) / deviceUnitsPerUnit_;
}

double DeviceTextMeasure::ascent(const TextStyle& style) const {
    return metrics(style).ascent() / deviceUnitsPerUnit_;
}

double DeviceTextMeasure::descent(const TextStyle& style) const {
    return metrics(style).descent() / deviceUnitsPerUnit_;
}

const QFont& DocumentFonts::operator()(const TextStyle& style) {
    for (const auto& [s, font] : fonts_)
        if (Same(s, style))
            return font;
    fonts_.emplace_back(style, DocumentFont(style, unitsPerInch_));
    return fonts_.back().second;
}

} // namespace kvlin
