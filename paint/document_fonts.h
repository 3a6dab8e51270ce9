#pragma once
// The fonts of the printed documents: DejaVu Sans (fonts-dejavu-core), taken from its own files so that
// every machine sets the documents alike; Qt's PDF writer embeds what a document uses of it, and
// the text stays text. Sizes are given in the drawing's units and set on any paint device.
#include "documents/canvas.h"

#include <QFont>
#include <QFontMetricsF>

#include <memory>
#include <vector>

class QPaintDevice;

namespace kvlin {

// Makes the fonts known to the running application (once; a QGuiApplication must exist).
void LoadDocumentFonts();

// The document font at the size of `style`, on a device whose drawing units are `unitsPerInch` to the
// inch (25.4 for millimetres, the device's own resolution for its pixels).
QFont DocumentFont(const TextStyle& style, double unitsPerInch);

// Measures text as a device sets it, in the drawing's units.
class DeviceTextMeasure final : public TextMeasure {
public:
    DeviceTextMeasure(const QPaintDevice& device, double unitsPerInch);
    double width(std::string_view text, const TextStyle& style) const override;
    double ascent(const TextStyle& style) const override;
    double descent(const TextStyle& style) const override;

private:
    // The metrics of each style asked for, made once (a document measures thousands of texts).
    const QFontMetricsF& metrics(const TextStyle& style) const;

    const QPaintDevice& device_;
    double unitsPerInch_;
    double deviceUnitsPerUnit_;
    struct Styled {
        TextStyle style;
        std::unique_ptr<QFontMetricsF> metrics;
    };
    mutable std::vector<Styled> metrics_;
};

// The fonts of the styles a canvas sets, made once each.
class DocumentFonts {
public:
    explicit DocumentFonts(double unitsPerInch) : unitsPerInch_(unitsPerInch) {}
    const QFont& operator()(const TextStyle& style);

private:
    double unitsPerInch_;
    std::vector<std::pair<TextStyle, QFont>> fonts_;
};

} // namespace kvlin
