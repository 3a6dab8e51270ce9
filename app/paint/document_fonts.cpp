#include "app/paint/document_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>

namespace kvlin {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

} // namespace

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

double DeviceTextMeasure::width(std::string_view text, const TextStyle& style) const {
    const QFontMetricsF metrics(DocumentFont(style, unitsPerInch_), &device_);
    return metrics.horizontalAdvance(ToQString(text)) / deviceUnitsPerUnit_;
}

double DeviceTextMeasure::ascent(const TextStyle& style) const {
    return QFontMetricsF(DocumentFont(style, unitsPerInch_), &device_).ascent() / deviceUnitsPerUnit_;
}

double DeviceTextMeasure::descent(const TextStyle& style) const {
    return QFontMetricsF(DocumentFont(style, unitsPerInch_), &device_).descent() / deviceUnitsPerUnit_;
}

} // namespace kvlin
