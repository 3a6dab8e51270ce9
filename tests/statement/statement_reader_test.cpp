// Reading the normalised statement as the computation does: a line that is not of the kind due, or a
// statement that ends too early, is an input error that names the file, the line and what was expected
// there, in the same words as the normalisation's.
#include "core/text/errors.h"
#include "core/text/line_streams.h"
#include "statement/statement_lines.h"
#include "statement/statement_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kvlin {
namespace {

const char* kStatement = "       A\r\n"
                         "       B 180  0  1\r\n"
                         "                     50.000\r\n"
                         "       C  180  0  0\r\n"
                         "       D\r\n";

TEST(StatementReader, ReadsTheLinesInTheOrderOfTheComputation) {
    MemoryLines lines(kStatement, "Kvdat.txt");
    StatementReader reader(lines);
    MeasuredAngle angle;
    EXPECT_EQ(reader.nameLine(), "       A");
    EXPECT_EQ(reader.angleLine(angle), "       B");
    EXPECT_EQ(angle.degrees, 180);
    EXPECT_EQ(angle.seconds, 1);
    EXPECT_EQ(reader.distanceLine(), 50);
    EXPECT_EQ(reader.angleLine(angle), "       C");
    EXPECT_EQ(reader.nameLine(), "       D");
}

TEST(StatementReader, ALineOfTheWrongKindOrAnEarlyEndIsALocatedInputError) {
    struct Case {
        std::string name;
        std::function<void(StatementReader&)> readUpToTheFault;
        std::string detail;
    };
    MeasuredAngle angle;
    const std::vector<Case> cases{
        {"a name line where a distance is due",
         [&](StatementReader& r) {
             r.nameLine();
             r.angleLine(angle);
             r.distanceLine();
             r.angleLine(angle);
             r.distanceLine();
         },
         std::string("Файл Kvdat.txt, строка 5: \"       D\"\r\n") + kDistanceLineExpected},
        {"a name line where a station is due",
         [&](StatementReader& r) {
             r.nameLine();
             r.angleLine(angle);
             r.distanceLine();
             r.angleLine(angle);
             r.angleLine(angle);
         },
         std::string("Файл Kvdat.txt, строка 5: \"       D\"\r\n") + kStationLineExpected},
    };
    for (const Case& c : cases) {
        MemoryLines lines(kStatement, "Kvdat.txt");
        StatementReader reader(lines);
        try {
            c.readUpToTheFault(reader);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const InputError& error) {
            EXPECT_EQ(error.detail(), c.detail) << c.name;
        }
    }
}

TEST(StatementReader, AStatementThatEndsEarlySaysWhatWasDue) {
    MemoryLines lines(kStatement, "Kvdat.txt");
    StatementReader reader(lines);
    MeasuredAngle angle;
    reader.nameLine();
    reader.angleLine(angle);
    reader.distanceLine();
    reader.angleLine(angle);
    reader.nameLine();
    try {
        reader.nameLine();
        FAIL() << "no error";
    } catch (const InputError& error) {
        EXPECT_NE(error.detail().find("Kvdat.txt"), std::string::npos) << error.detail();
        EXPECT_NE(error.detail().find(kNameLineExpected), std::string::npos) << error.detail();
    }
}

} // namespace
} // namespace kvlin
