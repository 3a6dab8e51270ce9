#include "documents/svg_canvas.h"

#include "core/text/fields.h"
#include "core/text/utf8.h"

namespace kvlin {

namespace {

const char* Colour(Ink ink) {
    switch (ink) {
    case Ink::Black:
        return "#000000";
    case Ink::Grey:
        return "#777777";
    case Ink::Red:
        return "#d00000";
    }
    return "#000000";
}

} // namespace

std::string XmlText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (IsControlCharacter(text, i, length)) {
            out += '?';
        } else if (length == 1) {
            switch (text[i]) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += text[i];
            }
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

SvgCanvas::SvgCanvas(LineSink& out, double widthMm, double heightMm, std::string_view title) : out_(out) {
    out_.writeLine("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    line_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    number(widthMm);
    line_ += "mm\" height=\"";
    number(heightMm);
    line_ += "mm\" viewBox=\"0 0 ";
    number(widthMm);
    line_ += ' ';
    number(heightMm);
    line_ += "\" font-family=\"DejaVu Sans\">";
    writeLine();
    line_ = "<title>" + XmlText(title) + "</title>";
    writeLine();
    line_ = "<rect x=\"0\" y=\"0\" width=\"";
    number(widthMm);
    line_ += "\" height=\"";
    number(heightMm);
    line_ += "\" fill=\"#ffffff\"/>";
    writeLine();
}

void SvgCanvas::finish() {
    clip(std::nullopt);
    out_.writeLine("</svg>");
}

void SvgCanvas::number(double value) { AppendFixed(line_, value, 0, 3); }

void SvgCanvas::writeLine() {
    out_.writeLine(line_);
    line_.clear();
}

void SvgCanvas::points(std::span<const Point2> points) {
    line_ += " points=\"";
    bool first = true;
    for (const Point2& p : points) {
        if (!first)
            line_ += ' ';
        first = false;
        number(p.x);
        line_ += ',';
        number(p.y);
    }
    line_ += '"';
}

void SvgCanvas::stroke(const Pen& pen, std::string_view fill) {
    line_ += " fill=\"";
    line_ += fill;
    line_ += "\" stroke=\"";
    line_ += Colour(pen.ink);
    line_ += "\" stroke-width=\"";
    number(pen.width);
    line_ += "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (pen.dashed) {
        line_ += " stroke-dasharray=\"";
        number(pen.width * 8);
        line_ += ' ';
        number(pen.width * 5);
        line_ += '"';
    }
    line_ += "/>";
}

void SvgCanvas::polyline(std::span<const Point2> pts, const Pen& pen) {
    line_ = "<polyline";
    points(pts);
    stroke(pen, "none");
    writeLine();
}

void SvgCanvas::polygon(std::span<const Point2> pts, const Pen& pen, Shading fill) {
    line_ = "<polygon";
    points(pts);
    stroke(pen, fill == Shading::None ? "none" : fill == Shading::Paper ? "#ffffff" : Colour(pen.ink));
    writeLine();
}

void SvgCanvas::circle(Point2 centre, double radius, const Pen& pen, Shading fill) {
    line_ = "<circle cx=\"";
    number(centre.x);
    line_ += "\" cy=\"";
    number(centre.y);
    line_ += "\" r=\"";
    number(radius);
    line_ += '"';
    stroke(pen, fill == Shading::None ? "none" : fill == Shading::Paper ? "#ffffff" : Colour(pen.ink));
    writeLine();
}

void SvgCanvas::text(Point2 at, std::string_view text, const TextStyle& style, Ink ink) {
    line_ = "<text x=\"";
    number(at.x);
    line_ += "\" y=\"";
    number(at.y);
    line_ += "\" font-size=\"";
    number(style.size);
    line_ += '"';
    if (style.bold)
        line_ += " font-weight=\"bold\"";
    line_ += " fill=\"";
    line_ += Colour(ink);
    line_ += "\">" + XmlText(text) + "</text>";
    writeLine();
}

void SvgCanvas::blank(const Rect& area) {
    line_ = "<rect x=\"";
    number(area.left);
    line_ += "\" y=\"";
    number(area.top);
    line_ += "\" width=\"";
    number(area.width);
    line_ += "\" height=\"";
    number(area.height);
    line_ += "\" fill=\"#ffffff\"/>";
    writeLine();
}

void SvgCanvas::clip(const std::optional<Rect>& area) {
    if (clipped_) {
        out_.writeLine("</g>");
        clipped_ = false;
    }
    if (!area)
        return;
    const std::string id = "clip" + std::to_string(++clips_);
    line_ = "<clipPath id=\"" + id + "\"><rect x=\"";
    number(area->left);
    line_ += "\" y=\"";
    number(area->top);
    line_ += "\" width=\"";
    number(area->width);
    line_ += "\" height=\"";
    number(area->height);
    line_ += "\"/></clipPath>";
    writeLine();
    out_.writeLine("<g clip-path=\"url(#" + id + ")\">");
    clipped_ = true;
}

} // namespace kvlin
