#pragma once
// The window's fonts. The panes show files laid out in columns, so they need a monospaced font (a
// Lucida Console look-alike); the column headers above them follow the fonts that line them up best.
#include <QFont>

namespace kvlin {

// Buttons, labels and fields.
QFont UiFont();
// Headings of the columns and of the sign-off form.
QFont HeadingFont();
// The panes and the listing's column header (the listing's own header line).
QFont PaneFont();
// The column headers of the catalogue and statement panes: a proportional font lines their parts up
// with the panes' columns (their blanks are narrower than digits).
QFont ColumnHeaderFont();
// The headers above the entry fields, sized so that their parts stand over the fields.
QFont EntryHeaderFont();
QFont EntryPanelHeaderFont();

} // namespace kvlin
