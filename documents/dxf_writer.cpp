#include "documents/dxf_writer.h"

#include "core/text/fields.h"
#include "documents/dxf_text.h"

namespace kvlin {

void DxfWriter::code(DxfCode code) {
    line_.clear();
    AppendInteger(line_, static_cast<int>(code), 3); // right-aligned, as CAD programs write them
    out_.writeLine(line_);
}

void DxfWriter::text(DxfCode c, std::string_view utf8) {
    code(c);
    out_.writeLine(DxfText(utf8));
}

void DxfWriter::integer(DxfCode c, long long value) {
    code(c);
    line_.clear();
    AppendInteger(line_, value, 0);
    out_.writeLine(line_);
}

void DxfWriter::real(DxfCode c, double value, int decimals) {
    code(c);
    line_.clear();
    AppendFixed(line_, value, 0, decimals);
    out_.writeLine(line_);
}

void DxfWriter::handle(DxfCode c, std::uint64_t handle) {
    code(c);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char digits[16];
    int count = 0;
    do {
        digits[count++] = kDigits[handle & 0xF];
        handle >>= 4;
    } while (handle != 0);
    line_.clear();
    while (count > 0)
        line_ += digits[--count];
    out_.writeLine(line_);
}

void DxfWriter::point(double x, double y, int decimals) {
    real(DxfCode::X, x, decimals);
    real(DxfCode::Y, y, decimals);
    real(DxfCode::Z, 0, 1);
}

void DxfWriter::endPoint(double x, double y, int decimals) {
    real(DxfCode::EndX, x, decimals);
    real(DxfCode::EndY, y, decimals);
    real(DxfCode::EndZ, 0, 1);
}

} // namespace kvlin
