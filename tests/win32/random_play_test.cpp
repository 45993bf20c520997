// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// Random play of the Win32 window against the model of the rules.
//
// A seeded generator makes up what a learner might do: clicks and double
// clicks on regions, rows, the button and the feedback box; presses on a row
// that slide off it; the wheel; arrow, page, Home, End, Space and letter keys
// in the list; arrows and Space on the regions; Tab and Shift+Tab; Space and
// Enter on whatever has the focus; typing and pasting into the box. All of it
// goes in through SendInput; after each action what the window shows is
// compared with the model.
//
// RANDOM_PLAY_SEEDS (comma-separated) and RANDOM_PLAY_ACTIONS set the amount.

#include "driver.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <model/quizmodel.h>
#include <optional>
#include <quiz/board.h>
#include <random>
#include <sstream>

namespace {

// Plays a seeded run of made-up actions on the real window and stops at the first point where it
// departs from the model. The test draws a kind and a number for each action and hands them to a
// Player, which owns one window and one model. The Player first works out from the present focus,
// rows and caret what the action should do and tells the model, then sends the input. That order
// matters, because the input may move the focus or remove the row the prediction rests on. A
// comparison follows, and a difference comes back as text for the failure message.
enum class Kind {
    ClickRegion,
    DoubleClickRegion,
    ClickRow,
    DoubleClickRow,
    SlideRow,
    Wheel,
    ListKey,
    ListLetter,
    RegionKey,
    TabKey,
    FocusedKey,
    ClickClear,
    ClickFeedback,
    TypeText,
    PasteText,
    Count
};

// Indexed by the value of Kind, so the names must keep the order of the enumerators, with one for
// each kind before Count.
const char *const kindNames[] = {"click region",
                                 "double-click region",
                                 "click row",
                                 "double-click row",
                                 "press a row and slide",
                                 "wheel",
                                 "key in the list",
                                 "letter in the list",
                                 "key on a region",
                                 "Tab or Shift+Tab",
                                 "key on the focus",
                                 "click Изчисти",
                                 "click the feedback box",
                                 "type",
                                 "paste"};

struct Action
{
    Kind kind;
    // A raw draw from 0 to 1048576, cut down by remainder where it is used. It is not negative, so
    // the remainder can serve as an index.
    int value;
};

// Prints the raw number, not the choice made from it: "click region 9" is a click on region 2,
// since 9 % 7 is 2.
std::string describe(const Action &action)
{
    return std::string(kindNames[static_cast<int>(action.kind)]) + " " +
           std::to_string(action.value);
}

// Pairs the key sent to the window with the one the model works out the landing row from, so both
// sides take the same step.
const std::pair<WORD, model::QuizModel::Key> listKeys[] = {
    {VK_UP, model::QuizModel::Key::Up},        {VK_DOWN, model::QuizModel::Key::Down},
    {VK_HOME, model::QuizModel::Key::Home},    {VK_END, model::QuizModel::Key::End},
    {VK_PRIOR, model::QuizModel::Key::PageUp}, {VK_NEXT, model::QuizModel::Key::PageDown},
    {VK_SPACE, model::QuizModel::Key::Space},
};
const wchar_t letters[] = L"абвикмнпрстчшжАКНТщz";

// The spell is waited out after each input, so it sets the pace: 10000 actions of one input wait
// about 10 seconds at 1 ms, against 400 at the driver's own 40.
DWORD quietSpell()
{
    const char *text = std::getenv("RANDOM_PLAY_QUIET_MS");
    return text ? static_cast<DWORD>(std::atoi(text)) : 1;
}

class Player
{
public:
    Player()
    {
        m_screen.setQuietSpell(quietSpell());
        // Something to paste into the feedback box.
        m_screen.setClipboardText(L"Вярно. Поставен текст\r\n");
        // The opening feedback is copied from the window, not checked against the rules. Later
        // texts are the model's own to work out.
        m_model.reset();
        m_model.feedback = m_screen.boardText();
    }

    // Returns nothing when window and model agree. After a difference the two stay out of step, so
    // further play would tell nothing new.
    std::optional<std::string> play(const Action &action)
    {
        perform(action);
        return compare();
    }

private:
    int regionWithFocus() const
    {
        for (int k = 0; k < 7; ++k) {
            if (m_screen.focus() == m_screen.region(k)) {
                return k;
            }
        }
        return -1;
    }

    // Pressing the region already checked is no new choice, so the model hears of a change alone.
    void choose(int k)
    {
        if (m_model.checked != k) {
            m_model.choose(k);
        }
    }

    void clickRow(int value, bool twice)
    {
        const int count = static_cast<int>(m_model.lakes.size());
        // The click is still made on an empty list, with the model left alone, so the comparison
        // shows that it changes nothing.
        if (count == 0) {
            m_screen.clickCentre(m_screen.lakes());
            return;
        }
        const int row = value % count;
        // Scrolling comes before measuring, since the centre is that of the row where the list
        // shows it now.
        m_screen.showRow(row);
        const POINT centre = m_screen.rowCentre(row);
        m_model.pick(row);
        m_screen.click(m_screen.lakes(), centre);
        if (twice) {
            // The second press lands on whatever row is now in that place,
            // and is refused, since an answer leaves no region chosen.
            const LRESULT hit =
                SendMessageW(m_screen.lakes(), LB_ITEMFROMPOINT, 0, MAKELPARAM(centre.x, centre.y));
            // A high word of zero means the point is inside the list, and the low word is then the
            // row nearest to it. The list is asked after the first click, because an answer to row
            // 5 brings the old row 6 up to index 5.
            if (HIWORD(hit) == 0) {
                m_model.pick(LOWORD(hit));
            }
            m_screen.click(m_screen.lakes(), centre);
        }
    }

    void slideRow(int value)
    {
        const int count = static_cast<int>(m_model.lakes.size());
        if (count == 0) {
            return;
        }
        const int row = value % count;
        m_screen.showRow(row);
        const POINT from = m_screen.rowCentre(row);
        // Gives -27 to 27 pixels in steps of 9: 200 / 32 is 6, 6 % 7 - 3 is 3, so the slide is 27
        // down. With 32 lakes listed the row comes from the low five bits and the slide from those
        // above, so neither fixes the other.
        const int slide = ((value / 32) % 7 - 3) * 9;
        // The row pressed is the one picked, wherever the button is released.
        m_model.pick(row);
        m_screen.slide(m_screen.lakes(), from, {from.x, from.y + slide});
    }

    // Predicts by where the focus is: Space picks in the list or chooses a region, either key
    // presses the button, and elsewhere the model stays as it is.
    void focusedKey(int value)
    {
        const bool space = value % 2 == 0;
        const HWND focus = m_screen.focus();
        if (focus == m_screen.lakes()) {
            if (space && !m_model.lakes.empty()) {
                m_model.pick(m_model.caret);
            }
        } else if (focus == m_screen.button()) {
            m_model.pressClear();
        } else if (const int k = regionWithFocus(); k >= 0 && space) {
            choose(k);
        }
        m_screen.key(space ? VK_SPACE : VK_RETURN);
    }

    void regionKey(int value)
    {
        const int k = regionWithFocus();
        // Getting into the group uses up the action. Tab should choose no region, so the model is
        // not told of anything.
        if (k < 0) {
            // Into the group the way a learner gets there: Tab until it is reached.
            for (int tab = 0; tab < 5 && regionWithFocus() < 0; ++tab) {
                m_screen.key(VK_TAB);
            }
            return;
        }
        // The arrows move round the group, and each button they reach is checked.
        static const WORD keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_SPACE};
        const WORD key = keys[value % 5];
        if (key == VK_SPACE) {
            choose(k);
        } else {
            // Adding 6 modulo 7 is one step back without going negative: Up from 0 gives 6, and
            // Down from 6 gives (6 + 1) % 7, which is 0.
            const int step = key == VK_UP || key == VK_LEFT ? 6 : 1;
            choose((k + step) % 7);
        }
        m_screen.key(key);
    }

    void perform(const Action &action)
    {
        const int value = action.value;
        switch (action.kind) {
        case Kind::ClickRegion:
        case Kind::DoubleClickRegion: {
            const int k = value % 7;
            // One choice stands for both kinds, since the second press of a double click falls on
            // a region already checked.
            choose(k);
            RECT client;
            GetClientRect(m_screen.region(k), &client);
            m_screen.click(m_screen.region(k), {7, client.bottom / 2},
                           action.kind == Kind::DoubleClickRegion);
            break;
        }
        case Kind::ClickRow:
        case Kind::DoubleClickRow:
            clickRow(value, action.kind == Kind::DoubleClickRow);
            break;
        case Kind::SlideRow:
            slideRow(value);
            break;
        case Kind::Wheel:
            // No call to the model: scrolling must leave the caret and the answers alone. The top
            // row itself is not compared.
            m_screen.wheel(m_screen.lakes(), value % 2 ? 2 : -2);
            break;
        case Kind::ListKey: {
            // Focus is set directly, because a click into the list would itself pick a row.
            SetFocus(m_screen.lakes());
            const auto &[key, modelKey] = listKeys[value % std::size(listKeys)];
            if (!m_model.lakes.empty()) {
                // The landing row is worked out before the key goes in, as it depends on the
                // present caret and, for the page keys, on how many rows the window shows.
                m_model.pick(m_model.landing(modelKey, m_screen.visibleRows()));
            }
            m_screen.key(key);
            break;
        }
        case Kind::ListLetter: {
            SetFocus(m_screen.lakes());
            // The array ends with a null character, which the -1 keeps out of the draw. With 20
            // letters, 25 gives index 5, "м".
            const wchar_t letter = letters[value % (std::size(letters) - 1)];
            m_model.pick(m_model.nextStartingWith(static_cast<char32_t>(letter)));
            m_screen.type(std::wstring(1, letter));
            break;
        }
        case Kind::RegionKey:
            regionKey(value);
            break;
        case Kind::TabKey:
            // Moving the focus must choose and answer nothing, so the model is not told.
            m_screen.key(VK_TAB, value % 2 != 0);
            break;
        case Kind::FocusedKey:
            focusedKey(value);
            break;
        case Kind::ClickClear:
            m_model.pressClear();
            m_screen.clickCentre(m_screen.button());
            break;
        case Kind::ClickFeedback: {
            RECT client;
            GetClientRect(m_screen.feedback(), &client);
            // The height runs from 10 to 89 pixels, so clicks fall on different lines of the text.
            m_screen.click(m_screen.feedback(), {40, 10 + value % 80});
            break;
        }
        case Kind::TypeText:
            // The model is not told of the typing, so a single character taken in or deleted shows
            // up as a difference in the feedback.
            SetFocus(m_screen.feedback());
            m_screen.type(L"ab жц");
            m_screen.key(value % 2 ? VK_BACK : VK_DELETE);
            m_screen.key(VK_RETURN);
            break;
        case Kind::PasteText:
            SetFocus(m_screen.feedback());
            // Ctrl+V, with the clipboard text the constructor put there; the box must refuse it.
            m_screen.key('V', false, true);
            break;
        case Kind::Count:
            break;
        }
    }

    // Reports the first difference found. The rows come first because the check of the codes
    // further down relies on them.
    std::optional<std::string> compare() const
    {
        const std::vector<std::string> rows = m_screen.rows();
        if (rows != m_model.lakes) {
            std::string shown;
            for (const std::string &row : rows) {
                shown += row + "|";
            }
            return "rows: " + shown;
        }
        // A pick, answered or refused, must leave no row selected, and LB_ERR is the list's answer
        // for that.
        if (m_screen.selectedRow() != LB_ERR) {
            return "row " + std::to_string(m_screen.selectedRow()) + " stays selected";
        }
        if (m_screen.caretRow() != m_model.caret) {
            return "the caret on row " + std::to_string(m_screen.caretRow()) + " instead of " +
                   std::to_string(m_model.caret);
        }
        if (m_screen.checkedRegion() != m_model.checked) {
            return "region " + std::to_string(m_screen.checkedRegion()) + " checked instead of " +
                   std::to_string(m_model.checked);
        }
        if (m_screen.boardText() != m_model.feedback) {
            return "feedback \"" + m_screen.boardText() + "\" instead of \"" + m_model.feedback +
                   "\"";
        }
        // The text from boardText has just matched, so a difference here lies in what the box
        // itself shows.
        if (m_screen.boxText() != m_model.feedback) {
            return "the box shows \"" + m_screen.boxText() + "\"";
        }
        // The quiz's own variables are compared too, since they can be wrong while the controls
        // still look right.
        const quiz::QuizState &state = m_screen.window().quizState();
        if (state.RegionChosen != m_model.regionChosen ||
            state.ChosenRegion != m_model.chosenRegion ||
            state.IntroCleared != m_model.introCleared) {
            std::ostringstream text;
            text << "state " << state.RegionChosen << "/" << state.ChosenRegion << "/"
                 << state.IntroCleared << " instead of " << m_model.regionChosen << "/"
                 << m_model.chosenRegion << "/" << m_model.introCleared;
            return text.str();
        }
        const quiz::RowList &codes = m_screen.window().quiz().codes();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // The codes run beside the lakes row by row: "Албано", in Europe, needs "3". A row
            // removed from one list and not the other shows here.
            if (codes.text(static_cast<int>(row)) != std::to_string(model::regionOf(rows[row]))) {
                return "code " + codes.text(static_cast<int>(row)) + " beside " + rows[row];
            }
        }
        // The loop stops at the last lake, so a code left over after it is looked for separately;
        // past the end the text should be empty.
        if (!codes.text(static_cast<int>(rows.size())).empty()) {
            return std::string("the code list is longer than the lake list");
        }
        return std::nullopt;
    }

    driver::Driver m_screen;
    model::QuizModel m_model;
};

// Unset or empty means seeds 1 and 2. Empty items are skipped, so "3,,5" gives 3 and 5, while an
// item that does not start as a number makes stoul throw.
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

// Zero, a negative number or text that is no number falls back to 10000, as does an unset
// variable.
int actionCount()
{
    const char *text = std::getenv("RANDOM_PLAY_ACTIONS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 10000;
}

class RandomPlay : public testing::TestWithParam<unsigned>
{
};

TEST_P(RandomPlay, windowFollowsTheRules)
{
    const unsigned seed = GetParam();
    std::mt19937 random(seed);
    // Both bounds are inclusive, so the -1 keeps Count from being drawn.
    std::uniform_int_distribution<int> kinds(0, static_cast<int>(Kind::Count) - 1);
    std::uniform_int_distribution<int> values(0, 1 << 20);

    Player player;
    std::vector<Action> actions;
    const int count = actionCount();
    for (int i = 0; i < count; ++i) {
        // Braces fix the order of evaluation, so the kind is drawn before the number and a seed
        // gives the same play again.
        const Action action{static_cast<Kind>(kinds(random)), values(random)};
        actions.push_back(action);
        if (const auto difference = player.play(action)) {
            std::string recent;
            // Starts at the twelfth action from the end: 40 actions start at 28. With 12 or fewer
            // it starts at 0, since the unsigned subtraction would wrap round.
            for (std::size_t at = actions.size() > 12 ? actions.size() - 12 : 0;
                 at < actions.size(); ++at) {
                recent += describe(actions[at]) + "; ";
            }
            FAIL() << "seed " << seed << ", after action " << i << " (" << describe(action)
                   << "): " << *difference << "\nthe last actions: " << recent;
        }
    }
    std::printf("seed %u: %d actions, all as the rules say\n", seed, count);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::ValuesIn(seeds()),
                         [](const testing::TestParamInfo<unsigned> &info) {
                             // The name is made from the seed, and GoogleTest wants unique names,
                             // so a seed must not be listed twice.
                             return "seed" + std::to_string(info.param);
                         });

} // namespace
