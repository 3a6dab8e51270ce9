#pragma once
// The filter list of an open-file dialog, from the commands' form "Description|patterns|..." (patterns
// separated by ';') to Qt's name filters "Description (pattern pattern)".
#include <QStringList>

#include <string_view>

namespace kvlin {

// One Qt name filter per description. A description that already ends with its patterns in brackets
// gets them replaced by Qt's form; "*.*" becomes "*", so that names without a dot are listed too.
QStringList QtNameFilters(std::string_view filter);

} // namespace kvlin
