// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The behaviour of every window, proven alike: the structure the layout
// table gives, written scenarios of a learner's play with what must hold
// after each step, and seeded random play against the model of the rules.
// Each window's test program links this with its own driver.

#include "play.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <model/shown.h>
#include <random>
#include <sstream>

namespace behaviour {
namespace {

enum Region { Oceania, Asia, Africa, Europe, NorthAmerica, CentralAmerica, SouthAmerica };

// The assignment begins with what a crater lake is.
const std::string assignmentStart = "Кратерно езеро се нарича езеро, образувано в кратер";

// What must hold after a step, besides what the model says.
struct Expect
{
    std::optional<std::string> caretLake;
    std::optional<int> top;
    std::optional<std::string> feedback;
    std::optional<std::size_t> rows;
    std::optional<layout::Id> focus;
    std::optional<int> checked;
    // Whether the list's top row is another than before the step.
    std::optional<bool> scrolled;
};

struct Step
{
    Action action;
    Expect expect;
};

Step click(Act act, int value, Expect expect = {})
{
    return {{act, value, Key::Space}, std::move(expect)};
}
Step press(Key key, Expect expect = {})
{
    return {{Act::Key, 0, key}, std::move(expect)};
}

struct Scenario
{
    const char *name;
    std::vector<Step> steps;
};

// Region `k` chosen from the list by the keyboard, and back in the list.
std::vector<Step> chooseByKeyboard(int k)
{
    return {click(Act::ChooseByKeyboard, k, {.focus = layout::Id::List1_0, .checked = k})};
}

std::vector<Step> joined(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> all;
    for (const auto &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Every lake answered rightly from the top, with the mouse.
std::vector<Step> answerFromTheTop(int lakes)
{
    std::vector<Step> steps;
    for (int row = 0; row < lakes; ++row) {
        steps.push_back(
            click(Act::ClickRegion, model::lakeTable[static_cast<std::size_t>(row)].second));
        steps.push_back(
            click(Act::ClickRow, 0, {.rows = static_cast<std::size_t>(31 - row), .checked = -1}));
    }
    return steps;
}

const std::vector<Scenario> &scenarios()
{
    static const std::vector<Scenario> all = {
        {"firstDisplay",
         {click(Act::Wheel, 0,
                {.caretLake = "Албано",
                 .top = 0,
                 .rows = 32,
                 .focus = layout::Id::Text1_0,
                 .checked = -1})}},
        {"correctClickAnswer",
         {click(Act::ClickRegion, Europe,
                {.feedback = "", .focus = layout::regionButton(Europe), .checked = Europe}),
          click(Act::ClickRow, 0,
                {.caretLake = "Атитлан",
                 .feedback = "Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано",
                 .rows = 31,
                 .focus = layout::Id::List1_0,
                 .checked = -1})}},
        {"wrongVerdictsStackNewestFirst",
         {click(Act::ClickRegion, Europe), click(Act::ClickRow, 4), click(Act::ClickRegion, Asia),
          click(Act::ClickRow, 1), click(Act::ClickRegion, SouthAmerica), click(Act::ClickRow, 26),
          click(Act::ClickRegion, Africa),
          click(Act::ClickRow, 26,
                {.feedback = "Грешка! Кратерното езеро Товада не е в Африка.\r\n"
                             "Грешка! Кратерното езеро Тоба не е в Южна Америка.\r\n"
                             "Грешка! Кратерното езеро Атитлан не е в Азия.\r\n"
                             "Вярно. Кратерното езеро Брачано е в Европа.\r\nБрачано",
                 .rows = 28})}},
        {"clickWithoutRegionIsUndone",
         {click(Act::ClickRow, 8, {.caretLake = "Келуд", .rows = 32, .focus = layout::Id::List1_0}),
          click(Act::DoubleClickRow, 2, {.caretLake = "Блу Лейк", .rows = 32})}},
        {"sameRegionMustBeChosenTwice",
         {click(Act::ClickRegion, Europe), click(Act::ClickRow, 17),
          click(Act::ClickRow, 9, {.caretLake = "Керид", .rows = 31, .checked = -1}),
          click(Act::ClickRegion, Europe),
          click(Act::ClickRow, 9,
                {.feedback = "Вярно. Кратерното езеро Керид е в Европа.\r\nКерид", .rows = 30})}},
        {"doubleClickAnswersOnce",
         {click(Act::ClickRegion, NorthAmerica),
          click(Act::DoubleClickRow, 7,
                {.caretLake = "Келуд",
                 .feedback = "Вярно. Кратерното езеро Катмаи е в Северна Америка.\r\nКатмаи",
                 .rows = 31})}},
        {"walkTheListWithoutRegion",
         {press(Key::Tab, {.caretLake = "Албано", .focus = layout::Id::List1_0}),
          press(Key::End, {.caretLake = "Шикоцу", .top = 27}),
          press(Key::Up, {.caretLake = "Чикабал", .top = 27}),
          press(Key::Home, {.caretLake = "Албано", .top = 0}),
          press(Key::Up, {.caretLake = "Албано", .top = 0}),
          press(Key::PageDown, {.caretLake = "Брачано", .top = 0}),
          press(Key::Down, {.caretLake = "Венчи", .top = 1}),
          press(Key::PageUp, {.caretLake = "Атитлан", .top = 1}),
          press(Key::Left, {.caretLake = "Атитлан"}), press(Key::Right, {.caretLake = "Атитлан"}),
          click(Act::ListLetter, 10, {.caretLake = "Таупо", .rows = 32}),
          click(Act::ListLetter, 10, {.caretLake = "Тоба", .rows = 32}),
          press(Key::Tab, {.caretLake = "Тоба", .focus = layout::Id::Command1_0})}},
        {"walkTheListWithRegion",
         joined({{press(Key::Tab), click(Act::ListLetter, 10, {.caretLake = "Таупо"})},
                 chooseByKeyboard(Oceania),
                 {press(Key::Left, {.caretLake = "Таупо", .rows = 32, .checked = Oceania}),
                  press(Key::Right, {.caretLake = "Таупо", .rows = 32, .checked = Oceania}),
                  press(Key::Space,
                        {.caretLake = "Тоба",
                         .feedback = "Вярно. Кратерното езеро Таупо е в Австралия и Океания.\r\n"
                                     "Таупо",
                         .rows = 31,
                         .focus = layout::Id::List1_0})},
                 chooseByKeyboard(Europe),
                 {press(Key::Home,
                        {.caretLake = "Атитлан",
                         .top = 0,
                         .feedback = "Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано"})},
                 chooseByKeyboard(Africa),
                 {press(Key::Down, {.caretLake = "Болсена", .rows = 29})},
                 chooseByKeyboard(Asia),
                 {press(Key::PageDown, {.caretLake = "Келуд", .rows = 28})}})},
        {"answerTheLastLake",
         joined(
             {{press(Key::Tab), press(Key::End, {.caretLake = "Шикоцу", .top = 27})},
              chooseByKeyboard(Asia),
              {press(
                  Key::Space,
                  {.caretLake = "Чикабал", .top = 26, .rows = 31, .focus = layout::Id::List1_0})},
              chooseByKeyboard(CentralAmerica),
              {press(Key::End, {.caretLake = "Товада", .top = 25, .rows = 30})}})},
        {"emptyTheListThenReset",
         joined({answerFromTheTop(32),
                 {click(Act::ClickRegion, Asia), click(Act::ClickBelowRows, 0, {.rows = 0}),
                  click(Act::ListKey, 0, {.rows = 0, .focus = layout::Id::List1_0}),
                  press(Key::Tab, {.focus = layout::Id::Command1_0}),
                  press(Key::Return, {.caretLake = "Албано",
                                      .top = 0,
                                      .feedback = "Нов избор",
                                      .rows = 32,
                                      .checked = -1})}})},
        {"pressBelowTheRowsOfAShortList",
         joined({answerFromTheTop(29),
                 {click(Act::ClickRegion, Asia),
                  click(Act::ClickBelowRows, 0, {.rows = 3, .checked = Asia}),
                  click(Act::ClickRow, 2, {.rows = 2})}})},
        {"wobblyPressAnswersOnce",
         {click(Act::ClickRegion, CentralAmerica),
          click(Act::SlideRow, 1 + 32 * 6,
                {.caretLake = "Блу Лейк",
                 .feedback = "Вярно. Кратерното езеро Атитлан е в Централна Америка и "
                             "Карибите.\r\nАтитлан",
                 .rows = 31}),
          click(Act::ClickRegion, Oceania), click(Act::ListKey, 6, {.rows = 30})}},
        {"resetAfterScrolling",
         {click(Act::Wheel, 1, {.top = 6}), click(Act::Wheel, 1, {.top = 12}),
          click(Act::ClickRegion, Asia), click(Act::ScrollTo, 10, {.top = 10}),
          click(Act::ClickRow, 14, {.top = 10, .rows = 31}),
          click(Act::ClickClear, 0,
                {.caretLake = "Албано",
                 .top = 0,
                 .feedback = "Нов избор",
                 .rows = 32,
                 .focus = layout::Id::Command1_0}),
          // The pointer stays over the button as the focus moves on: the
          // mark goes with the focus.
          press(Key::BackTab, {.focus = layout::Id::List1_0})}},
        // The focus, the mark and the list's scrolling are where they were.
        {"leaveTheWindowAndComeBack",
         {click(Act::LeaveAndComeBack, 0, {.focus = layout::Id::Text1_0}), press(Key::Tab),
          press(Key::End, {.caretLake = "Шикоцу", .top = 27}),
          click(Act::LeaveAndComeBack, 0,
                {.caretLake = "Шикоцу", .top = 27, .focus = layout::Id::List1_0}),
          click(Act::ClickRegion, Africa),
          click(Act::LeaveAndComeBack, 0, {.focus = layout::regionButton(Africa)})}},
        {"theFeedbackBoxTakesNoText",
         {click(Act::TypeText, 0), click(Act::PasteText, 0), click(Act::ClickFeedback, 5),
          click(Act::ClickRegion, Asia), click(Act::ClickRow, 15), click(Act::TypeText, 1),
          click(Act::PasteText, 0,
                {.feedback = "Вярно. Кратерното езеро Машу е в Азия.\r\nМашу"})}},
        // Every arrow moves round the regions and chooses the one it
        // reaches, from none chosen as from one.
        {"theArrowsGoRoundTheRegions",
         {press(Key::Tab), press(Key::Tab),
          press(Key::Tab, {.focus = layout::regionButton(Oceania), .checked = -1}),
          press(Key::Down, {.focus = layout::regionButton(Asia), .checked = Asia}),
          press(Key::Left, {.focus = layout::regionButton(Oceania), .checked = Oceania}),
          press(Key::Up, {.focus = layout::regionButton(SouthAmerica), .checked = SouthAmerica}),
          press(Key::Right, {.focus = layout::regionButton(Oceania), .checked = Oceania}),
          press(Key::Right, {.focus = layout::regionButton(Asia), .checked = Asia}),
          press(Key::Space, {.focus = layout::regionButton(Asia), .checked = Asia})}},
        // Tab and Shift+Tab enter the regions on the chosen one, or on the
        // first when none is, whichever had the focus last.
        {"tabEntersTheRegionsOnTheChosenOrTheFirst",
         {press(Key::Tab), press(Key::Tab),
          press(Key::Tab, {.focus = layout::regionButton(Oceania), .checked = -1}),
          press(Key::Down, {.focus = layout::regionButton(Asia), .checked = Asia}),
          press(Key::BackTab, {.focus = layout::Id::Command1_0}),
          press(Key::BackTab, {.focus = layout::Id::List1_0}),
          press(Key::Space, {.rows = 31, .checked = -1}),
          press(Key::Tab, {.focus = layout::Id::Command1_0}),
          press(Key::Tab, {.focus = layout::regionButton(Oceania), .checked = -1}),
          press(Key::Down, {.focus = layout::regionButton(Asia), .checked = Asia}),
          press(Key::Tab, {.focus = layout::Id::Text1_0}),
          press(Key::BackTab, {.focus = layout::regionButton(Asia), .checked = Asia}),
          press(Key::BackTab), press(Key::BackTab), press(Key::Space, {.checked = -1}),
          press(Key::BackTab, {.focus = layout::Id::Text1_0}),
          press(Key::BackTab, {.focus = layout::regionButton(Oceania), .checked = -1})}},
        // A finger: a tap answers, chooses or presses once; a swipe on the
        // list scrolls it and answers nothing, with or without a region, and
        // so do a swipe that comes back where it started and a long press.
        {"touchAsAFingerExpects",
         {click(Act::SwipeRow, 1, {.rows = 32, .checked = -1, .scrolled = true}),
          click(Act::TapRegion, Europe, {.feedback = "", .checked = Europe}),
          click(Act::SwipeRow, 5, {.rows = 32, .checked = Europe, .scrolled = true}),
          click(Act::SwipeAndBack, 9, {.rows = 32, .checked = Europe}),
          click(Act::LongPressRow, 9, {.rows = 32, .checked = Europe, .scrolled = false}),
          click(Act::TapRow, 9,
                {.caretLake = "Котапеке",
                 .feedback = "Вярно. Кратерното езеро Керид е в Европа.\r\nКерид",
                 .rows = 31,
                 .checked = -1}),
          click(Act::TapClear, 0,
                {.caretLake = "Албано", .top = 0, .feedback = "Нов избор", .rows = 32})}},
        // Alt and Ctrl with a letter are shortcuts: they neither move the
        // mark nor answer, with or without a region; the letter alone does.
        {"lettersWithAltOrCtrlDoNothing",
         joined({{press(Key::Tab), click(Act::ModifiedLetter, 2 * 10 + 1, {.caretLake = "Албано"}),
                  click(Act::ModifiedLetter, 2 * 10, {.caretLake = "Албано"})},
                 chooseByKeyboard(Oceania),
                 {click(Act::ModifiedLetter, 2 * 10 + 1,
                        {.caretLake = "Албано", .rows = 32, .checked = Oceania}),
                  click(Act::ModifiedLetter, 2 * 17,
                        {.caretLake = "Албано", .rows = 32, .checked = Oceania}),
                  click(Act::ListLetter, 10,
                        {.caretLake = "Тоба",
                         .feedback = "Вярно. Кратерното езеро Таупо е в Австралия и Океания.\r\n"
                                     "Таупо",
                         .rows = 31})}})},
        // At the list's end an answer scrolls the rows down into its place:
        // the double click's second press lands on the row that slid under
        // the pointer, and the mark goes there.
        {"doubleClickAtTheListsEnd",
         {click(Act::ScrollTo, 27, {.top = 27}), click(Act::ClickRegion, Oceania),
          click(Act::DoubleClickRow, 27,
                {.caretLake = "Суфриер",
                 .top = 26,
                 .feedback = "Вярно. Кратерното езеро Таупо е в Австралия и Океания.\r\nТаупо",
                 .rows = 31})}},
    };
    return all;
}

class Scenarios : public testing::TestWithParam<Scenario>
{
};

std::string lakeAt(const State &state, int row)
{
    return row >= 0 && row < static_cast<int>(state.rows.size())
               ? state.rows[static_cast<std::size_t>(row)]
               : "(none)";
}

bool byFinger(const Scenario &scenario)
{
    return std::any_of(scenario.steps.begin(), scenario.steps.end(),
                       [](const Step &step) { return step.action.act >= Act::TapRow; });
}

TEST_P(Scenarios, holdStepByStep)
{
    const std::unique_ptr<Driver> driver = makeDriver();
    if (byFinger(GetParam()) && !driver->touches()) {
        GTEST_SKIP() << "this window's test gives no touch input";
    }
    Player player(*driver);
    ASSERT_EQ(player.compare(), std::nullopt) << "at the start";
    ASSERT_EQ(driver->state().feedback.rfind(assignmentStart, 0), 0u);
    int number = 0;
    for (const Step &step : GetParam().steps) {
        ++number;
        const std::string where =
            "step " + std::to_string(number) + " (" + describe(step.action) + ")";
        const int topBefore = driver->state().top;
        ASSERT_EQ(player.play(step.action), std::nullopt) << where;
        ASSERT_EQ(player.checkFocusMark(), std::nullopt) << where;
        const State state = driver->state();
        const Expect &expect = step.expect;
        if (expect.caretLake) {
            EXPECT_EQ(lakeAt(state, state.caret), *expect.caretLake) << where;
        }
        if (expect.top) {
            EXPECT_EQ(state.top, *expect.top) << where;
        }
        if (expect.feedback) {
            EXPECT_EQ(state.feedback, *expect.feedback) << where;
        }
        if (expect.rows) {
            EXPECT_EQ(state.rows.size(), *expect.rows) << where;
        }
        if (expect.focus) {
            EXPECT_EQ(state.focus, expect.focus) << where;
        }
        if (expect.checked) {
            EXPECT_EQ(state.checked, *expect.checked) << where;
        }
        if (expect.scrolled) {
            EXPECT_EQ(state.top != topBefore, *expect.scrolled)
                << where << ": top row " << state.top;
        }
        if (testing::Test::HasFailure()) {
            return;
        }
    }
}

void PrintTo(const Scenario &scenario, std::ostream *out)
{
    *out << scenario.name;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, Scenarios, testing::ValuesIn(scenarios()),
                         [](const testing::TestParamInfo<Scenario> &info) {
                             return std::string(info.param.name);
                         });

// The list's face below its rows, once it is short, is the face of its rows.
TEST(ShortList, keepsItsFaceBelowTheRows)
{
    const std::unique_ptr<Driver> driver = makeDriver();
    Player player(*driver);
    for (const Step &step : answerFromTheTop(30)) {
        ASSERT_EQ(player.play(step.action), std::nullopt);
    }
    const Rect row = driver->rowRect(1);
    const Rect list = driver->controlRect(layout::Id::List1_0);
    const Image image = driver->grab();
    const std::uint32_t face = image.at(row.left + row.width - 6, row.top + row.height / 2);
    const int below = row.top + row.height + 4;
    ASSERT_LT(below, list.top + list.height - 4);
    EXPECT_EQ(image.at(row.left + row.width - 6, below), face);
    EXPECT_EQ(image.at(row.left + 8, list.top + list.height - 6), face);
}

// Every face and text in the colours a learner must see: at the start, with
// the focus and a region elsewhere, and with the list short.
TEST(Colours, areThoseOfTheWindowsDesign)
{
    const std::unique_ptr<Driver> driver = makeDriver();
    Player player(*driver);
    EXPECT_EQ(player.checkColours(), std::nullopt) << "at the start";
    for (const Step &step : {click(Act::ClickRegion, Asia), press(Key::Tab)}) {
        ASSERT_EQ(player.play(step.action), std::nullopt);
    }
    EXPECT_EQ(player.checkColours(), std::nullopt) << "with a region chosen";
    for (const Step &step : answerFromTheTop(30)) {
        ASSERT_EQ(player.play(step.action), std::nullopt);
    }
    EXPECT_EQ(player.checkColours(), std::nullopt) << "with two lakes left";
}

// Every caption as the window draws it, read off its pixels against the text
// written out by hand: a window may hold the right text and draw another.
TEST(Captions, areDrawnAsWritten)
{
    const std::unique_ptr<Driver> driver = makeDriver();
    if (driver->sampleText(layout::Id::Label1_0, "Регион", 0xFFFFFF).pixels.empty()) {
        GTEST_SKIP() << "this window's test draws no text of its own to compare with";
    }
    Player player(*driver);
    EXPECT_EQ(player.checkCaptions(), std::nullopt);
}

// Every control of the table, and nothing else, where the table puts it, in
// its parent, and the focusable ones in tab order.
TEST(Structure, followsTheLayoutTable)
{
    const std::unique_ptr<Driver> driver = makeDriver();
    const std::vector<Made> made = driver->made();
    ASSERT_EQ(made.size(), layout::controls().size());
    for (const layout::Control &entry : layout::controls()) {
        const auto at = std::find_if(made.begin(), made.end(),
                                     [&](const Made &each) { return each.id == entry.id; });
        ASSERT_NE(at, made.end()) << entry.objectName();
        const auto shown = std::find_if(
            model::shownControls().begin(), model::shownControls().end(),
            [&](const model::Shown &each) { return each.objectName == entry.objectName(); });
        ASSERT_NE(shown, model::shownControls().end()) << entry.objectName();
        EXPECT_EQ(at->caption, shown->caption) << entry.objectName();
        EXPECT_EQ(at->parent, entry.parent) << entry.objectName();
        const auto px = [](int twips) {
            return layout::toPixels(twips, 96);
        };
        EXPECT_EQ(at->place.left, px(entry.place.left)) << entry.objectName();
        EXPECT_EQ(at->place.top, px(entry.place.top)) << entry.objectName();
        EXPECT_EQ(at->place.width, px(entry.place.width)) << entry.objectName();
        if (entry.kind == layout::Kind::List) {
            // Whole rows only: at most the designed height, less than a row short of it.
            EXPECT_LE(at->place.height, px(entry.place.height)) << entry.objectName();
            EXPECT_GT(at->place.height, px(entry.place.height) - 20) << entry.objectName();
        } else {
            EXPECT_EQ(at->place.height, px(entry.place.height)) << entry.objectName();
        }
    }
    std::vector<layout::Id> expected;
    for (const layout::Control *each : layout::tabOrder()) {
        expected.push_back(each->id);
    }
    EXPECT_EQ(driver->tabOrder(), expected);
}

std::vector<unsigned> seeds()
{
    const char *text = std::getenv("RANDOM_PLAY_SEEDS");
    std::vector<unsigned> list;
    std::istringstream input(text && *text ? text : "1,2");
    for (std::string seed; std::getline(input, seed, ',');) {
        if (!seed.empty()) {
            list.push_back(static_cast<unsigned>(std::stoul(seed)));
        }
    }
    return list;
}

int actionCount()
{
    const char *text = std::getenv("RANDOM_PLAY_ACTIONS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 2000;
}

// When the random play must have reported, found differences and all: the
// program's start and RANDOM_PLAY_TIME_LIMIT seconds, set below the time its
// test is given, so that a difference is printed rather than timed out.
std::chrono::steady_clock::time_point deadline()
{
    static const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    const char *text = std::getenv("RANDOM_PLAY_TIME_LIMIT");
    const int seconds = text && std::atoi(text) > 0 ? std::atoi(text) : 24 * 3600;
    return started + std::chrono::seconds(seconds);
}
// The clock starts with the program.
[[maybe_unused]] const auto clockStarted = deadline();

class RandomPlay : public testing::TestWithParam<unsigned>
{
};

TEST_P(RandomPlay, windowFollowsTheRules)
{
    const unsigned seed = GetParam();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> acts(0, static_cast<int>(Act::Count) - 1);
    std::uniform_int_distribution<int> values(0, 1 << 20);

    if (std::chrono::steady_clock::now() >= deadline()) {
        GTEST_SKIP() << "seed " << seed << ": no time left, it went to an earlier seed";
    }
    const std::unique_ptr<Driver> driver = makeDriver();
    Player player(*driver);
    std::vector<Action> actions;
    const int count = actionCount();
    for (int i = 0; i < count; ++i) {
        if (std::chrono::steady_clock::now() >= deadline()) {
            FAIL() << "seed " << seed << ": only " << i << " of " << count
                   << " actions played in RANDOM_PLAY_TIME_LIMIT, all as the rules say";
        }
        const Action action{static_cast<Act>(acts(random)), values(random), Key::Space};
        actions.push_back(action);
        std::optional<std::string> difference = player.play(action);
        // The pixels now and then: a grab costs more than the rest of a step.
        if (!difference && i % 50 == 49) {
            difference = player.checkFocusMark();
        }
        if (difference) {
            // Said at once, since shortening takes a while on a slow window.
            std::printf("seed %u, after action %d (%s): %s; shortening\n", seed, i,
                        describe(action).c_str(), difference->c_str());
            std::fflush(stdout);
            // Shortened from the last 60 actions; earlier ones rarely matter.
            std::vector<Action> tail(actions.size() > 60 ? actions.end() - 60 : actions.begin(),
                                     actions.end());
            std::string steps = "(the last 60 actions alone do not show it)";
            if (replay(makeDriver, tail)) {
                steps.clear();
                for (const Action &step : shorten(makeDriver, tail, 120, deadline())) {
                    steps += describe(step) + "; ";
                }
            }
            FAIL() << "seed " << seed << ", after action " << i << " (" << describe(action)
                   << "): " << *difference << "\nshortened, still showing it: " << steps;
        }
    }
    std::printf("seed %u: %d actions, all as the rules say\n", seed, count);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::ValuesIn(seeds()),
                         [](const testing::TestParamInfo<unsigned> &info) {
                             return "seed" + std::to_string(info.param);
                         });

} // namespace
} // namespace behaviour
