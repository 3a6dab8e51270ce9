#include "app/help_texts.h"

#include "app/window_model.h"

#include <array>

namespace kvlin {

namespace {

constexpr std::array<std::string_view, 1> kCatalogueHelp{
    "Работает с разрешением экрана 1600х900",
};
constexpr std::array<std::string_view, 1> kStatementHelp{
    "2. Создайте файл Kvdat.txt",
};
constexpr std::array<std::string_view, 1> kResultsHelp{
    "3. ВЫЧИСЛИТЬ в файл Kvlin.txt",
};

} // namespace

std::span<const std::string_view> HelpText(PaneId pane) {
    switch (pane) {
    case PaneId::Catalogue: return kCatalogueHelp;
    case PaneId::Statement: return kStatementHelp;
    case PaneId::Results: return kResultsHelp;
    }
    return {};
}

} // namespace kvlin
