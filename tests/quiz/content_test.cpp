// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "bulgarian.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <quiz/content.h>
#include <quiz/quiz.h>
#include <set>
#include <string>
#include <vector>

using namespace std::string_view_literals;

namespace {

// Holds the quiz's content to expected values written out here: region captions, lake names and
// their codes, the assignment text and the parsing of codes. The tests read everything through the
// quiz functions, by row or region index, and take their order from bulgarianLess, which has a
// test of its own. Table sizes are asserted before the loops that index the expected arrays, so a
// changed count ends the test instead of reading past them.
std::vector<std::string_view> allLakes()
{
    std::vector<std::string_view> names;
    for (int row = 0; row < quiz::lakeCount; ++row) {
        names.push_back(quiz::lakeName(row));
    }
    return names;
}

// Returns the pieces between separators as copies. A separator at the very end yields one more,
// empty piece, and a text without any separator comes back whole as a single piece.
std::vector<std::string> splitLines(std::string_view text, std::string_view separator)
{
    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            lines.emplace_back(text.substr(from));
            return lines;
        }
        lines.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

} // namespace

TEST(Content, regionCaptionsAreExactAndInBulgarianOrder)
{
    const std::array expected = {
        "Австралия и Океания"sv,
        "Азия"sv,
        "Африка"sv,
        "Европа"sv,
        "Северна Америка"sv,
        "Централна Америка и Карибите"sv,
        "Южна Америка"sv,
    };
    // The loop below indexes the seven expected captions by region, so another count has to stop
    // the test here.
    ASSERT_EQ(quiz::regionCount, 7);
    for (int region = 0; region < quiz::regionCount; ++region) {
        EXPECT_EQ(quiz::regionCaption(region), expected[static_cast<std::size_t>(region)]);
        // Only neighbours are compared: the order is transitive, so sorted pairs make a sorted
        // list.
        if (region > 0) {
            EXPECT_TRUE(bulgarianLess(quiz::regionCaption(region - 1), quiz::regionCaption(region)))
                << "region " << region;
        }
    }
    // 7 is the first index past the last region; it must throw rather than return a caption.
    EXPECT_THROW(quiz::regionCaption(7), std::out_of_range);
}

// Each lake with the region it lies in, read through its code and the region table.
TEST(Content, everyLakeLiesInItsRegion)
{
    const std::array<std::pair<std::string_view, std::string_view>, 32> expected = {{
        {"Албано", "Европа"},
        {"Атитлан", "Централна Америка и Карибите"},
        {"Блу Лейк", "Австралия и Океания"},
        {"Болсена", "Европа"},
        {"Брачано", "Европа"},
        {"Венчи", "Африка"},
        {"Ирасу", "Централна Америка и Карибите"},
        {"Катмаи", "Северна Америка"},
        {"Келуд", "Азия"},
        {"Керид", "Европа"},
        {"Котапеке", "Централна Америка и Карибите"},
        {"Крейтър Лейк", "Северна Америка"},
        {"Куйкоча", "Южна Америка"},
        {"Курилско езеро", "Азия"},
        {"Маникуаган", "Северна Америка"},
        {"Машу", "Азия"},
        {"Медисин Лейк", "Северна Америка"},
        {"Неми", "Европа"},
        {"Немрут", "Азия"},
        {"Ниос", "Африка"},
        {"Нюбъри", "Северна Америка"},
        {"Пинатубо", "Азия"},
        {"Райско езеро", "Азия"},
        {"Рано Кау", "Южна Америка"},
        {"Рано Рараку", "Южна Америка"},
        {"Руапеху", "Австралия и Океания"},
        {"Суфриер", "Централна Америка и Карибите"},
        {"Таупо", "Австралия и Океания"},
        {"Тоба", "Азия"},
        {"Товада", "Азия"},
        {"Чикабал", "Централна Америка и Карибите"},
        {"Шикоцу", "Азия"},
    }};
    ASSERT_EQ(quiz::lakeCount, 32);
    for (int row = 0; row < quiz::lakeCount; ++row) {
        const auto &[name, region] = expected[static_cast<std::size_t>(row)];
        EXPECT_EQ(quiz::lakeName(row), name) << "row " << row;
        // One decimal digit from "0" to "6", so every lake has exactly one right region.
        const std::string_view code = quiz::codeText(row);
        // Fatal on purpose: the next line reads code[0], and the digit check there keeps the
        // region index within the seven captions.
        ASSERT_EQ(code.size(), 1u) << name;
        ASSERT_TRUE(code[0] >= '0' && code[0] <= '6') << name << ": " << code;
        EXPECT_EQ(quiz::regionCaption(static_cast<int>(quiz::readCode(code))), region) << name;
    }
    EXPECT_THROW(quiz::lakeName(32), std::out_of_range);
    EXPECT_THROW(quiz::codeText(32), std::out_of_range);
    EXPECT_THROW(quiz::commentary(32), std::out_of_range);
}

TEST(Content, regionsHoldTheirShareOfLakes)
{
    std::map<std::string_view, int> perCode;
    for (int row = 0; row < quiz::lakeCount; ++row) {
        ++perCode[quiz::codeText(row)];
    }
    // The shares add up to the 32 lakes. Comparing whole maps also fails on a code that is missing
    // or not expected, not just on a wrong count.
    const std::map<std::string_view, int> expected = {
        {"0", 3}, {"1", 9}, {"2", 2}, {"3", 5}, {"4", 5}, {"5", 5}, {"6", 3},
    };
    EXPECT_EQ(perCode, expected);
}

TEST(Content, lakeNamesAreUniqueAndInBulgarianOrder)
{
    const auto names = allLakes();
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), names.size());
    for (std::size_t i = 1; i < names.size(); ++i) {
        EXPECT_TRUE(bulgarianLess(names[i - 1], names[i])) << names[i - 1] << " / " << names[i];
    }
}

// A check of the comparison itself, where code points and the alphabet disagree
// or where a space decides.
TEST(Content, bulgarianOrderComparesLettersNotCodePoints)
{
    EXPECT_TRUE(bulgarianLess("Рано Кау", "Рано Рараку"));
    EXPECT_TRUE(bulgarianLess("Рано", "Рано Кау"));
    // After the shared "Рано" a space meets "а": the space ranks 0 and the letter 1, so the
    // two-word name comes first.
    EXPECT_TRUE(bulgarianLess("Рано Кау", "Раноа"));
    // By code points the small "а" (U+0430) would follow the capital "А" (U+0410). Here they tie,
    // and "з" before "ф" decides.
    EXPECT_TRUE(bulgarianLess("азия", "Африка"));
    EXPECT_FALSE(bulgarianLess("Африка", "азия"));
    EXPECT_TRUE(bulgarianLess("Ъгъл", "Ьо"));
}

TEST(Content, commentaryOfEachLakeIsItsName)
{
    for (int row = 0; row < quiz::lakeCount; ++row) {
        EXPECT_EQ(quiz::commentary(row), quiz::lakeName(row));
    }
}

TEST(Content, lakeRowFindsEachLakeByItsWholeName)
{
    EXPECT_EQ(quiz::lakeRow("Албано"), 0);
    EXPECT_EQ(quiz::lakeRow("Рано Рараку"), 24);
    EXPECT_EQ(quiz::lakeRow("Шикоцу"), 31);
    // "Рано" begins two of the names, yet a partial name must find no row.
    EXPECT_EQ(quiz::lakeRow("Рано"), quiz::noRow);
    EXPECT_EQ(quiz::lakeRow(""), quiz::noRow);
}

TEST(Content, assignmentHasNineCrLfLines)
{
    const std::string_view text = quiz::assignmentText();
    ASSERT_TRUE(text.ends_with("\r\n"));
    // The final CR LF is cut off first; otherwise the split would add an empty tenth piece.
    const auto lines = splitLines(text.substr(0, text.size() - 2), "\r\n");
    ASSERT_EQ(lines.size(), 9u);
    for (const auto &line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone CR or LF in: " << line;
        EXPECT_FALSE(line.empty());
    }

    // Counted in code points, line ends included, because a Cyrillic letter takes two bytes and
    // the byte count would be far higher.
    const std::size_t characters = toCodePoints(text).size();
    EXPECT_GE(characters, 1300u);
    EXPECT_LE(characters, 1550u);

    EXPECT_EQ(lines[5], "География - региони, кратерни езера");
    EXPECT_EQ(quiz::topic(), lines[5]);
}

TEST(Content, assignmentNamesEveryLakeInMasterOrder)
{
    const std::string_view text = quiz::assignmentText();
    // The closing CR LF starts at size - 2, so searching back from size - 3 skips it and finds the
    // break before the last line. Adding 2 steps over that break.
    const std::string_view lastLine = text.substr(text.rfind("\r\n", text.size() - 3) + 2);
    const std::size_t colon = lastLine.find(": ");
    ASSERT_NE(colon, std::string_view::npos);
    ASSERT_TRUE(lastLine.ends_with(".\r\n"));
    // Takes what lies between the colon with its space (2 characters) and the closing full stop
    // with CR LF (3 characters).
    const std::string_view list = lastLine.substr(colon + 2, lastLine.size() - colon - 2 - 3);

    const auto named = splitLines(list, ", ");
    const auto names = allLakes();
    // Comparing the sequences in one go checks the names, their number and their order together.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()), named);
}

// One input for readCode with the number it must give. The name labels the case in listings and
// becomes part of the test's name.
struct CodeCase
{
    const char *name;
    std::string_view text;
    std::int64_t value;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CodeCase &code, std::ostream *out)
{
    *out << code.name;
}

// Holds no state; it only ties the parameter type to the suite.
class ReadCode : public testing::TestWithParam<CodeCase>
{
};

TEST_P(ReadCode, takesTheLeadingNumberRoundedToWhole)
{
    EXPECT_EQ(quiz::readCode(GetParam().text), GetParam().value);
}

// The cases cover blanks and signs before the number, text after it, and input without a number,
// which gives 0. Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and a number too
// large for 64 bits stops at INT64_MAX. GoogleTest accepts only letters, digits and underscores in
// the generated names, and each must be unique, so a new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCode,
    testing::Values(CodeCase{"digit", "3", 3}, CodeCase{"zero", "0", 0},
                    CodeCase{"leadingBlanks", " \t6", 6}, CodeCase{"trailingText", "4 езера", 4},
                    CodeCase{"plusSign", "+2", 2}, CodeCase{"minusSign", "-1", -1},
                    CodeCase{"fractionUp", "0.6", 1}, CodeCase{"fractionDown", "5.4", 5},
                    CodeCase{"halfToEvenDown", "2.5", 2}, CodeCase{"halfToEvenUp", "3.5", 4},
                    CodeCase{"empty", "", 0}, CodeCase{"blanksOnly", "   ", 0},
                    CodeCase{"noNumber", "Азия", 0}, CodeCase{"signOnly", "-", 0},
                    CodeCase{"huge", "99999999999999999999999", INT64_MAX}),
    [](const testing::TestParamInfo<CodeCase> &info) { return std::string(info.param.name); });
