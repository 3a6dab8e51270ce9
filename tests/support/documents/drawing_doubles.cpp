#include "tests/support/documents/drawing_doubles.h"

#include "core/text/utf8.h"

namespace kvlin::test {

double FixedMeasure::width(std::string_view text, const TextStyle& style) const {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters)
        at += std::max<std::size_t>(1, Utf8SequenceLength(text, at));
    return 0.6 * style.size * static_cast<double>(characters);
}

std::vector<std::string> RecordingCanvas::textList() const {
    std::vector<std::string> list;
    for (const DrawnText& t : texts)
        list.push_back(t.text);
    return list;
}

} // namespace kvlin::test
