// Lines as text: which bytes are UTF-8 and can be shown as they are, and how a message quotes a line
// of any bytes (another encoding, a binary file, control characters) so that it stays valid text.
#include "app/commands.h"
#include "core/text/errors.h"
#include "core/text/utf8.h"
#include "tests/support/app/command_harness.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

TEST(ReadableText, Utf8SequencesAndLinesShownAsTheyAre) {
    const struct {
        std::string line;
        bool showsAsIs;
    } cases[] = {
        {"pp1111 593718.950", true},
        {"Точка\t1", true},              // a tab is shown as it is
        {"\xF0\x9F\x93\x90 угол", true}, // four bytes
        {"\xD2\xEE\xF7\xEA\xE0", false}, // CP1251
        {"\xD0", false},                 // cut short
        {"\xC0\xAF", false},             // overlong
        {"\xED\xA0\x80", false},         // a surrogate
        {"\xF4\x90\x80\x80", false},     // beyond U+10FFFF
        {"a\x01z", false},               // a control character
        {"a\x7Fz", false},               // DEL
        {"a\xC2\x85z", false},           // a control character of the second range
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShowsAsIs(c.line), c.showsAsIs) << c.line;
    EXPECT_EQ(FirstCharacters("Точка1", 4), "Точк");
    EXPECT_EQ(FirstCharacters(" pp3333 x", 8), " pp3333 ");
    EXPECT_EQ(FirstCharacters("\xD2\xEE\xF7", 2), "\xD2\xEE"); // a stray byte is one character
    EXPECT_EQ(FirstCharacters("ab", 8), "ab");
}

TEST(ReadableText, AQuotedLineEscapesWhatIsNoTextAndStaysShort) {
    const std::pair<std::string, std::string> cases[] = {
        {"pp1 593718,950 2324953,470", "pp1 593718,950 2324953,470"},
        {"Точка 1 2 3", "Точка 1 2 3"},
        {"\xD2\xEE\xF7\xEA\xE0 1 2", "\\xD2\\xEE\\xF7\\xEA\\xE0 1 2"},
        {"a\tb\x01"
         "c\x7F",
         "a\\x09b\\x01c\\x7F"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\xC2\x85", "\\xC2\\x85"},
        {"\xE2\x82", "\\xE2\\x82"}, // a letter cut short
    };
    for (const auto& [line, quoted] : cases)
        EXPECT_EQ(QuotedForMessage(line), quoted) << quoted;
    // A binary line: about 200 bytes of text, every escape whole, then "…".
    std::string binary;
    for (int i = 0; i < 100000; ++i)
        binary.push_back(static_cast<char>(0x80 + i % 64));
    const std::string quoted = QuotedForMessage(binary);
    EXPECT_LT(quoted.size(), 220u);
    EXPECT_TRUE(quoted.starts_with("\\x80\\x81\\x82"));
    EXPECT_TRUE(quoted.ends_with("\\xB1…")) << quoted;
}

// An error about a catalogue saved in another encoding is valid text in the message box.
TEST(ReadableText, AnErrorAboutALineOfAnotherEncodingShowsItEscaped) {
    test::TempDir dir;
    test::WriteFile("Obcat.txt", "1\r\n\xD2\xEE\xF7\xEA\xE0 1,5 2 3\r\n");
    test::CommandHarness b;
    b.chooseCurrentDirectory();
    b.press(CommandId::NormaliseCatalogue);
    ASSERT_EQ(b.screen.messages.size(), 1u);
    EXPECT_TRUE(b.screen.messages[0].starts_with(
        "error: Invalid input\r\nФайл Obcat.txt, строка 2: \"\\xD2\\xEE\\xF7\\xEA\\xE0 1,5 2 3\"\r\n"))
        << b.screen.messages[0];
    EXPECT_TRUE(ShowsAsIs(b.screen.messages[0].substr(0, b.screen.messages[0].find('\r'))));
}

} // namespace
} // namespace kvlin
