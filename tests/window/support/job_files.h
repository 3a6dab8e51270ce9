#pragma once
// The files of a job directory as a window test sees them: their bytes, their names, and a file's text
// as a pane shows it; and the golden files of the worked example in tests/data.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kvlin::test {

// The bytes of a file; empty when it cannot be read (a missing file is checked by name).
QByteArray FileBytes(const QString& path);
// A golden file of tests/data; the test run stops when it is missing.
QByteArray GoldenFile(const char* name);
// The names of the entries of a directory, sorted.
QStringList FileNames(const QString& directory);
// The text a pane shows for a file's lines: each line, its CR LF replaced by '\n'.
QString AsPaneText(const QByteArray& fileBytes);

} // namespace kvlin::test
