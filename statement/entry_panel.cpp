#include "statement/entry_panel.h"

#include "core/text/line_writer.h"

namespace kvlin {

namespace {

// A distance line: twenty blanks, then the distance as typed.
void WriteDistanceLine(LineWriter& out, std::string_view distance) {
    out.write("                    ");
    out.writeLine(distance);
}

void WriteStationLine(LineWriter& out, std::string_view name, std::string_view gap, std::string_view angle) {
    out.write(name);
    out.write(gap);
    out.writeLine(angle);
}

} // namespace

void CreateEmptyStatement(const std::filesystem::path& statement) {
    LineWriter(statement, LineWriter::Mode::Create).close();
}

void WriteStartConnectionLines(const std::filesystem::path& statement, std::string_view firstName,
                               std::string_view secondName, std::string_view angle,
                               std::string_view distance) {
    LineWriter out(statement, LineWriter::Mode::Create);
    out.writeLine(firstName);
    WriteStationLine(out, secondName, "  ", angle);
    WriteDistanceLine(out, distance);
    out.close();
}

void AppendTraversePointLines(const std::filesystem::path& statement, std::string_view name,
                              std::string_view angle, std::string_view distance) {
    LineWriter out(statement, LineWriter::Mode::Append);
    WriteStationLine(out, name, " ", angle);
    WriteDistanceLine(out, distance);
    out.close();
}

void AppendEndConnectionLines(const std::filesystem::path& statement, std::string_view firstName,
                              std::string_view angle, std::string_view secondName) {
    LineWriter out(statement, LineWriter::Mode::Append);
    WriteStationLine(out, firstName, "  ", angle);
    out.write(secondName); // the statement's last line has no line end
    out.close();
}

} // namespace kvlin
