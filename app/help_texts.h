#pragma once
// The help texts the three panes hold when the window opens.
#include <span>
#include <string_view>

namespace kvlin {

enum class PaneId;

std::span<const std::string_view> HelpText(PaneId pane);

} // namespace kvlin
