// ReverseTokens: the word reversal behind both normalisations and point deletion.
#include "core/text/reverse_tokens.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

TEST(ReverseTokens, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"All    588240.000 2254100.000 325.000", "325.000 2254100.000 588240.000 All"},
        {"  pp1111 593718.950 2324953.470   225.123", "225.123 2324953.470 593718.950 pp1111"},
        {"\tT1\t 232 31 48\r", "48 31 232 T1"},
        {"125.122", "125.122"},
        {"", ""},
        {"   \t ", ""},
        {"Pt 1 5 6 7", "7 6 5 1 Pt"},                     // a name with a blank comes back reversed
        {"\"Pt 1\" 5 6 7", "7 6 5 \"Pt 1\""},             // a quoted name keeps its words and quotes
        {"\"say \"\"hi\"\"\" 1", "1 \"say \"\"hi\"\"\""}, // doubled quotes inside a quoted word
        {"a\"b 1", "1 \"a\"\"b\""},                       // a quote inside a plain word belongs to it
        {"\"\"", "\"\""},                                 // one empty quoted word
        {"\"\" a", "a "},                                 // an empty word among others is written empty
        {"\"ab\"cd", "cd ab"},                            // a quoted word ends at its closing quote
        {"\"open to the end", "\"open to the end\""},     // an unclosed quote runs to the end of the line
        {"x\x01y z", "z y x"},                            // every code up to 32 separates
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(ReverseTokens(line), expected) << line;
}

TEST(ReverseTokens, ReversingTwiceRestoresPlainWords) {
    const std::string once = ReverseTokens("pp5555       219 53 24");
    EXPECT_EQ(once, "24 53 219 pp5555");
    EXPECT_EQ(ReverseTokens(once), "pp5555 219 53 24");
}

} // namespace
} // namespace kvlin
