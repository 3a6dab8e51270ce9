// The corpus of traverse cases (tests/traverse_cases/, see its README.md): every folder is one case,
// run twice, in memory (AdjustTraverse) and as ComputeTraverse on a working directory, and both runs
// must give exactly its listing, coordinate file and messages, and the blunder search beside them its
// diagnosis. A new case is a new folder.
#include "app/commands.h"
#include "app/traverse_adjustment.h"
#include "core/text/errors.h"
#include "core/text/fields.h"
#include "core/traverse/blunder_locator.h"
#include "core/traverse/blunder_text.h"
#include "core/traverse/coordinate_writer.h"
#include "core/traverse/listing_writer.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kvlin {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = KVLIN_TRAVERSE_CASES;

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kCases))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    if (at < text.size())
        lines.push_back(text.substr(at));
    return lines;
}

// A message as messages.txt holds it: one line, CR LF inside written as the two characters \n.
std::string OneLine(std::string text) {
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;)
        text.replace(at, 2, "\\n");
    return text;
}

struct TraverseCase {
    std::string catalogue, statement;
    std::array<std::string, 3> tolerances; // as typed: k, absolute, relative
    std::string listing;
    std::optional<std::string> coordinates; // none when pass 3 is not reached
    std::vector<std::string> messages;
    std::string diagnosis; // what the blunder search says: "none" when the case has no diagnosis.txt

    explicit TraverseCase(const std::string& name) {
        const fs::path folder = kCases / name;
        catalogue = test::ReadFile(folder / "Obcat.txt");
        statement = test::ReadFile(folder / "Kvdat.txt");
        const std::vector<std::string> typed = Lines(test::ReadFile(folder / "tolerances.txt"));
        EXPECT_EQ(typed.size(), 3u) << "tolerances.txt: k, absolute, relative, one a line";
        std::copy_n(typed.begin(), std::min<std::size_t>(typed.size(), 3), tolerances.begin());
        listing = test::ReadFile(folder / "Kvlst.txt");
        if (fs::exists(folder / "Kvlin.txt"))
            coordinates = test::ReadFile(folder / "Kvlin.txt");
        if (fs::exists(folder / "messages.txt"))
            messages = Lines(test::ReadFile(folder / "messages.txt"));
        const std::vector<std::string> said = fs::exists(folder / "diagnosis.txt")
                                                  ? Lines(test::ReadFile(folder / "diagnosis.txt"))
                                                  : std::vector<std::string>{"none"};
        EXPECT_EQ(said.size(), 1u) << "diagnosis.txt: one line";
        diagnosis = said.empty() ? "" : said.front();
    }

    // n, as the statement normalisation counts it: 2n + 5 non-blank lines.
    long long pointCount() const {
        long long lines = 0;
        for (const std::string& line : Lines(statement))
            if (!TrimControl(line).empty())
                ++lines;
        return (lines - 5) / 2;
    }
};

// The tolerance texts converted when the computation asks for them, as the window's fields are.
class TypedTolerances final : public Tolerances {
public:
    explicit TypedTolerances(const std::array<std::string, 3>& typed) : typed_(typed) {}
    double angleFactor() override { return ConvertTypedNumber(typed_[0], {}); }
    double absolute() override { return ConvertTypedNumber(typed_[1], {}); }
    double relative() override { return ConvertTypedNumber(typed_[2], {}); }

private:
    const std::array<std::string, 3>& typed_;
};

class TraverseCases : public ::testing::TestWithParam<std::string> {};

TEST_P(TraverseCases, InMemory) {
    const TraverseCase c(GetParam());
    TypedTolerances tolerances(c.tolerances);
    // The listing and coordinates as written, kept even when the computation ends on an error.
    StringSink listing, coordinates;
    ListingWriter listingWriter(listing);
    CoordinateWriter coordinateWriter(coordinates);
    BlunderLocator locator;
    TraverseObserver* observers[] = {&listingWriter, &coordinateWriter, &locator};
    std::vector<std::string> messages;
    try {
        const TraverseRun run =
            AdjustTraverse(c.catalogue, c.statement, c.pointCount(), tolerances, observers);
        messages = run.messages;
        EXPECT_EQ(run.listing, listing.text);
        EXPECT_EQ(run.coordinates, coordinates.text);
    } catch (const std::exception& error) {
        messages.push_back("error: " + OneLine(BoundaryMessage(error)));
    }
    EXPECT_EQ(listing.text, c.listing);
    EXPECT_EQ(coordinates.text, c.coordinates.value_or(""));
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(DiagnosisLine(locator.verdict()), c.diagnosis);
}

TEST_P(TraverseCases, AsTheCommand) {
    const TraverseCase c(GetParam());
    test::TempDir dir;
    test::WriteFile("Obcat.txt", c.catalogue);
    test::WriteFile("Kvdat.txt", c.statement);
    test::CommandHarness b;
    BlunderLocator locator;
    b.w.traverseObservers.push_back(&locator);
    b.chooseCurrentDirectory();
    b.layer.editField(FieldId::angleTolerance, c.tolerances[0]);
    b.layer.editField(FieldId::absoluteTolerance, c.tolerances[1]);
    b.layer.editField(FieldId::relativeTolerance, c.tolerances[2]);
    b.press(CommandId::ComputeTraverse);
    std::vector<std::string> messages;
    for (const std::string& message : b.screen.messages)
        messages.push_back(OneLine(message));
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(DiagnosisLine(locator.verdict()), c.diagnosis);
    EXPECT_EQ(test::ReadFile("Kvlst.txt"), c.listing);
    EXPECT_EQ(fs::exists("Kvlin.txt"), c.coordinates.has_value());
    if (c.coordinates) {
        EXPECT_EQ(test::ReadFile("Kvlin.txt"), *c.coordinates);
    }
    // The case's inputs are what the computation reads: already normalised, so the command's own
    // normalisations leave them as they are.
    EXPECT_EQ(test::ReadFile("Obcat.txt"), c.catalogue);
    EXPECT_EQ(test::ReadFile("Kvdat.txt"), c.statement);
}

INSTANTIATE_TEST_SUITE_P(Corpus, TraverseCases, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return name;
                         });

} // namespace
} // namespace kvlin
