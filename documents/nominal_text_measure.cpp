#include "documents/nominal_text_measure.h"

#include "core/text/utf8.h"

#include <algorithm>

namespace kvlin {

double NominalTextMeasure::width(std::string_view text, const TextStyle& style) const {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters)
        at += std::max<std::size_t>(Utf8SequenceLength(text, at), 1);
    return static_cast<double>(characters) * style.size * kAverageAdvance * (style.bold ? 1.1 : 1.0);
}

} // namespace kvlin
