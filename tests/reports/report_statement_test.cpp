// The printable statement and the sign-off details, without files or window: the heading and closing
// lines with their byte-width fields, the search for the adjustment section, the sample-value warnings.
#include "core/files/line_reader.h"
#include "core/traverse/listing_writer.h"
#include "reports/printable_statement.h"
#include "reports/sign_off_details.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <optional>

namespace kvlin {
namespace {

using test::LinesOf;

const std::string kTitle(kAdjustmentTitleLine);

// The details as the sign-off form starts with them (the command tests make the statement from the form
// itself).
SignOffDetails InitialDetails() {
    return SignOffDetails{"Многоэтажный многоквартирный жилой дом с подземной автопарковкой и аквапарком",
                          "по ул. Водная в Советском районе г. Челябинска",
                          "ООО Строители",
                          "ИП Иванов И.И.",
                          "Договор № 359/20 от 30 января 2026 г.",
                          "635246, 2008 г.в.",
                          "МСК 74-2",
                          "Балтийская 1977 г.",
                          "_____________",
                          "И.И. Иванов"};
}

// The statement made from a listing text; nullopt when the listing has no adjustment section.
std::optional<std::string> Statement(const SignOffDetails& details, const std::string& listing) {
    MemoryLines source(listing, "Kvlst.txt");
    if (!SkipToAdjustmentSection(source))
        return std::nullopt;
    StringSink out;
    WritePrintableStatement(details, source, out);
    return out.text;
}

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(PrintableStatement, SampleJobGivesTheGoldenStatement) {
    EXPECT_EQ(Statement(InitialDetails(), test::DataFile("sample_Kvlst.txt")),
              test::DataFile("sample_printable_statement.txt"));
}

// Each case changes one detail and names the statement line (1-based from the end when negative) it
// shows in.
TEST(PrintableStatement, FieldsAreRightAlignedByBytesAndTextsKeptAsTyped) {
    const std::string latin49(49, 'x');
    std::string cyrillic50; // 25 letters of two bytes
    for (int i = 0; i < 25; ++i)
        cyrillic50 += "ж";
    struct Case {
        const char* what;
        std::string SignOffDetails::*detail;
        std::string text;
        int line;
        std::string expected;
    };
    const Case cases[] = {
        {"empty object", &SignOffDetails::object, "", 4, Blanks(8) + "Объект: "},
        {"blanks kept", &SignOffDetails::coordinateSystem, "  МСК 74-2 ", 9,
         "Система координат:   МСК 74-2 "},
        {"customer", &SignOffDetails::customer, "ООО \"Заказчик\"", 6,
         Blanks(4) + "Заказчик: ООО \"Заказчик\""},
        {"empty contract", &SignOffDetails::contract, "", 8,
         Blanks(6) + "Договор:  Прибор: Leica TCR 405 Pover, s/n 635246, 2008 г.в."},
        {"empty serial", &SignOffDetails::instrumentSerial, "", 8,
         Blanks(6) + "Договор: Договор № 359/20 от 30 января 2026 г. Прибор: Leica TCR 405 Pover, s/n "},
        {"empty computed-by", &SignOffDetails::computedBy, "", -3, Blanks(24) + "Вычислил" + Blanks(50)},
        {"computed-by of 50 bytes", &SignOffDetails::computedBy, cyrillic50, -3,
         Blanks(24) + "Вычислил" + cyrillic50},
        {"computed-by of 51 bytes", &SignOffDetails::computedBy, cyrillic50 + ".", -3,
         Blanks(24) + "Вычислил" + cyrillic50 + "."},
        {"checked-by of 49 bytes", &SignOffDetails::checkedBy, latin49, -1,
         Blanks(24) + "Проверил " + latin49},
        {"checked-by with blanks", &SignOffDetails::checkedBy, " И.И. Иванов ", -1,
         Blanks(24) + "Проверил" + Blanks(29) + " И.И. Иванов "},
    };
    const std::string listing = kTitle + "\r\nrow\r\n";
    for (const Case& c : cases) {
        SignOffDetails details = InitialDetails();
        details.*c.detail = c.text;
        const std::vector<std::string> lines = LinesOf(*Statement(details, listing));
        ASSERT_EQ(lines.size(), 17u) << c.what;
        const std::size_t index = c.line > 0 ? c.line - 1 : lines.size() + c.line;
        EXPECT_EQ(lines[index], c.expected) << c.what;
    }
}

TEST(PrintableStatement, CopiesEverythingAfterTheTitleLineAndNothingBefore) {
    struct Case {
        const char* what;
        std::string listing;
        std::vector<std::string> copied;
        bool found; // whether the listing has the title line
    };
    const Case cases[] = {
        {"title first", kTitle + "\r\n---\r\n\r\nlast", {"---", "", "last"}, true},
        {"title last", "a\r\nb\r\n" + kTitle + "\r\n", {}, true},
        {"last line without line end", "a\n" + kTitle + "\rx\ny", {"x", "y"}, true},
        {"second title copied", "a\r\n" + kTitle + "\r\nb\r\n" + kTitle + "\r\n", {"b", kTitle}, true},
        {"title with a trailing blank", "a\r\n" + kTitle + " \r\nb\r\n", {}, false},
        {"title without its leading blanks", kTitle.substr(2) + "\r\nb\r\n", {}, false},
        {"empty listing", "", {}, false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> statement = Statement(InitialDetails(), c.listing);
        ASSERT_EQ(statement.has_value(), c.found) << c.what;
        if (!statement)
            continue;
        const std::vector<std::string> lines = LinesOf(*statement);
        ASSERT_EQ(lines.size(), 16 + c.copied.size()) << c.what;
        EXPECT_EQ(lines[9], "Система высот: Балтийская 1977 г.") << c.what;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.end() - 6), c.copied) << c.what;
        EXPECT_EQ(lines[lines.size() - 6], "Румбит-7, Kvlin.txt_ld") << c.what;
        EXPECT_EQ(statement->substr(statement->size() - 2), "\r\n") << c.what;
    }
}

TEST(SignOffDetails, SampleValuesWarnInTheirOrder) {
    const std::string prefix = "Для авторизации необходимо заполнить обязательные поля: ";
    struct Case {
        const char* what;
        void (*change)(SignOffDetails&);
        std::vector<std::string> warned;
    };
    const Case cases[] = {
        {"initial texts", [](SignOffDetails&) {}, {"Подрядчик", "Прибор", "Проверил"}},
        {"computed-by sample",
         [](SignOffDetails& d) { d.computedBy = "П.П. Петров"; },
         {"Подрядчик", "Прибор", "Вычислил", "Проверил"}},
        {"all four changed but computed-by left at its underscores",
         [](SignOffDetails& d) {
             d.contractor = "ООО Геодезист";
             d.instrumentSerial = "1234";
             d.checkedBy = "С.С. Сидоров";
         },
         {}},
        {"blanks and control characters around count as the sample",
         [](SignOffDetails& d) {
             d.contractor = "ООО Геодезист";
             d.instrumentSerial = "1234";
             d.checkedBy = " \tИ.И. Иванов \r";
         },
         {"Проверил"}},
        {"lower case is not the sample",
         [](SignOffDetails& d) {
             d.contractor = "ип иванов и.и.";
             d.instrumentSerial = "635246, 2008 Г.В.";
             d.checkedBy = "и.и. иванов";
         },
         {}},
        {"blanks inside are not trimmed",
         [](SignOffDetails& d) {
             d.contractor = "ИП  Иванов И.И.";
             d.instrumentSerial = "635246,2008 г.в.";
             d.checkedBy = "И.И.Иванов";
             d.computedBy = " П.П. Петров\n";
         },
         {"Вычислил"}},
        {"other details are never checked",
         [](SignOffDetails& d) {
             d = SignOffDetails{};
             d.object = d.customer = "ИП Иванов И.И.";
         },
         {}},
    };
    for (const Case& c : cases) {
        SignOffDetails details = InitialDetails();
        c.change(details);
        std::vector<std::string> expected;
        for (const std::string& label : c.warned)
            expected.push_back(prefix + label);
        EXPECT_EQ(SampleValueWarnings(details), expected) << c.what;
    }
}

} // namespace
} // namespace kvlin
