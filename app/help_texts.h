#pragma once
// The help texts the three panes hold when the window opens.
#include "app/pane_id.h"

#include <span>
#include <string_view>

namespace kvlin {

std::span<const std::string_view> HelpText(PaneId pane);

} // namespace kvlin
