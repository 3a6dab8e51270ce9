#include "tests/support/app/command_output.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace kvlin::test {

std::string ShellQuoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string CommandOutput(const std::string& command, const std::string& hint) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), n);
    if (::pclose(pipe) != 0)
        throw std::runtime_error("failed" + (hint.empty() ? std::string() : " (" + hint + ")") + ": " +
                                 command);
    return output;
}

} // namespace kvlin::test
