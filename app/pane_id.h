#pragma once
// The three panes of the window, left to right.
namespace kvlin {

enum class PaneId { Catalogue, Statement, Results };

} // namespace kvlin
