// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "play.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace behaviour {

namespace {

constexpr std::array listKeys = {Key::Up,     Key::Down,     Key::Home, Key::End,
                                 Key::PageUp, Key::PageDown, Key::Space};
constexpr std::array modelKeys = {
    model::QuizModel::Key::Up,    model::QuizModel::Key::Down,   model::QuizModel::Key::Home,
    model::QuizModel::Key::End,   model::QuizModel::Key::PageUp, model::QuizModel::Key::PageDown,
    model::QuizModel::Key::Space,
};
// Letters of the lakes in both cases, and some that start none.
const std::array<std::string, 20> letters = {"а", "б", "в", "и", "к", "м", "н", "п", "р", "с",
                                             "т", "ч", "ш", "ж", "А", "К", "Н", "Т", "щ", "z"};

std::string keyName(Key key)
{
    static const char *const names[] = {"Up",   "Down", "Left",  "Right", "Home", "End",
                                        "PgUp", "PgDn", "Space", "Enter", "Tab",  "Shift+Tab"};
    return names[static_cast<int>(key)];
}

char32_t firstLetter(const std::string &text)
{
    return model::QuizModel::firstLetter(text);
}

std::string joined(const std::vector<std::string> &rows)
{
    std::string text;
    for (const std::string &row : rows) {
        text += row + "|";
    }
    return text;
}

std::string nameOf(std::optional<layout::Id> id)
{
    return id ? layout::control(*id).objectName() : std::string("nothing");
}

bool isFocusColour(std::uint32_t pixel)
{
    const layout::Colour mark = layout::focusColour;
    return pixel == (static_cast<std::uint32_t>(layout::red(mark)) << 16 |
                     static_cast<std::uint32_t>(layout::green(mark)) << 8 |
                     static_cast<std::uint32_t>(layout::blue(mark)));
}

// The longest line of the focus colour two pixels thick, across and down, in `area`.
std::pair<int, int> longestLines(const Image &image, const Rect &area)
{
    const auto marked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width && y < image.height &&
               isFocusColour(image.at(x, y));
    };
    int across = 0;
    int down = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        int run = 0;
        for (int x = area.left; x < area.left + area.width; ++x) {
            run = marked(x, y) && marked(x, y + 1) ? run + 1 : 0;
            across = std::max(across, run);
        }
    }
    for (int x = area.left; x < area.left + area.width; ++x) {
        int run = 0;
        for (int y = area.top; y < area.top + area.height; ++y) {
            run = marked(x, y) && marked(x + 1, y) ? run + 1 : 0;
            down = std::max(down, run);
        }
    }
    return {across, down};
}

// Whether a row's rectangle is ringed: lines of the mark along its top and
// bottom edges most of its width, and down both sides.
bool ringed(const Image &image, const Rect &row)
{
    const Rect top{row.left, row.top, row.width, 3};
    const Rect bottom{row.left, row.top + row.height - 3, row.width, 3};
    const Rect left{row.left, row.top, 3, row.height};
    const Rect right{row.left + row.width - 3, row.top, 3, row.height};
    const int wide = row.width * 6 / 10;
    const int tall = row.height * 6 / 10;
    return longestLines(image, top).first >= wide && longestLines(image, bottom).first >= wide &&
           longestLines(image, left).second >= tall && longestLines(image, right).second >= tall;
}

} // namespace

std::string describe(const Action &action)
{
    static const char *const names[] = {"click region",
                                        "double-click region",
                                        "click row",
                                        "double-click row",
                                        "press a row and slide",
                                        "press below the rows",
                                        "wheel",
                                        "key in the list",
                                        "letter in the list",
                                        "key on a region",
                                        "Tab or Shift+Tab",
                                        "key on the focus",
                                        "click Изчисти",
                                        "click the feedback box",
                                        "type",
                                        "paste",
                                        "leave the window and come back",
                                        "",
                                        "key",
                                        "scroll the list to",
                                        "choose by keyboard region"};
    if (action.act == Act::Key) {
        return "key " + keyName(action.key);
    }
    return std::string(names[static_cast<int>(action.act)]) + " " + std::to_string(action.value);
}

Player::Player(Driver &driver) : m_driver(driver)
{
    m_model.reset();
    m_model.feedback = m_driver.state().feedback;
}

std::optional<std::string> Player::play(const Action &action)
{
    m_failure.reset();
    m_state = m_driver.state();
    perform(action);
    if (m_failure) {
        return m_failure;
    }
    return compare();
}

std::optional<int> Player::regionWithFocus()
{
    for (int k = 0; k < 7; ++k) {
        if (m_state.focus == layout::regionButton(k)) {
            return k;
        }
    }
    return std::nullopt;
}

void Player::showRow(int row)
{
    // As the scroll bar would: the least scrolling that shows the row whole.
    if (row < m_state.top) {
        m_driver.scrollTo(row);
    } else if (row >= m_state.top + m_state.visibleRows) {
        m_driver.scrollTo(row - m_state.visibleRows + 1);
    }
    m_state = m_driver.state();
}

void Player::clickRow(int value, bool twice)
{
    const int count = static_cast<int>(m_model.lakes.size());
    if (count == 0) {
        // Nothing to pick in an empty list.
        m_driver.pressBelowRows();
        return;
    }
    const int row = value % count;
    showRow(row);
    const Rect pressed = m_driver.rowRect(row);
    m_model.pick(row);
    m_driver.clickRow(row, twice);
    if (twice) {
        // The second press lands on whatever row is now in that place and
        // is refused, since an answer leaves no region chosen; it moves the
        // focus mark there.
        const State now = m_driver.state();
        const int middle = pressed.top + pressed.height / 2;
        for (int at = now.top; at < static_cast<int>(now.rows.size()); ++at) {
            const Rect rect = m_driver.rowRect(at);
            if (middle >= rect.top && middle < rect.top + rect.height) {
                m_model.pick(at);
                break;
            }
        }
    }
}

void Player::pressKey(Key key)
{
    const std::optional<layout::Id> focus = m_state.focus;
    if (focus == layout::Id::List1_0) {
        const auto at = std::find(listKeys.begin(), listKeys.end(), key);
        if (at != listKeys.end() && !m_model.lakes.empty()) {
            m_model.pick(m_model.landing(modelKeys[static_cast<std::size_t>(at - listKeys.begin())],
                                         m_state.visibleRows));
        }
    } else if (focus == layout::Id::Command1_0 && (key == Key::Space || key == Key::Return)) {
        m_model.pressClear();
    } else if (const std::optional<int> k = regionWithFocus()) {
        // Space chooses the region; from a checked region an arrow along the
        // column moves the choice with the focus.
        if (key == Key::Space && m_model.checked != *k) {
            m_model.choose(*k);
        } else if (m_model.checked == *k && (key == Key::Down || key == Key::Up)) {
            m_model.choose(*k + (key == Key::Down ? 1 : -1));
        }
    }
    m_driver.key(key);
}

void Player::perform(const Action &action)
{
    const int value = action.value;
    const int count = static_cast<int>(m_model.lakes.size());
    switch (action.act) {
    case Act::ClickRegion:
    case Act::DoubleClickRegion: {
        const int k = value % 7;
        if (m_model.checked != k) {
            m_model.choose(k);
        }
        m_driver.clickRegion(k, action.act == Act::DoubleClickRegion);
        break;
    }
    case Act::ClickRow:
    case Act::DoubleClickRow:
        clickRow(value, action.act == Act::DoubleClickRow);
        break;
    case Act::SlideRow: {
        if (count == 0) {
            break;
        }
        const int row = value % count;
        showRow(row);
        m_model.pick(row);
        m_driver.slideRow(row, ((value / 32) % 7 - 3) * 9);
        break;
    }
    case Act::ClickBelowRows:
        // Where the list is not full; a press there picks nothing.
        if (count - m_state.top < m_state.visibleRows) {
            m_driver.pressBelowRows();
        }
        break;
    case Act::Wheel:
        m_driver.wheel(value % 2 ? 2 : -2);
        break;
    case Act::ListKey:
        m_driver.focus(layout::Id::List1_0);
        m_state = m_driver.state();
        pressKey(listKeys[static_cast<std::size_t>(value) % listKeys.size()]);
        break;
    case Act::ListLetter: {
        m_driver.focus(layout::Id::List1_0);
        const std::string &letter = letters[static_cast<std::size_t>(value) % letters.size()];
        m_model.pick(m_model.nextStartingWith(firstLetter(letter)));
        m_driver.type(letter);
        break;
    }
    case Act::RegionKey: {
        const std::optional<int> k = regionWithFocus();
        if (!k) {
            // Into the group the way a learner gets there: Tab until it is reached.
            for (int tab = 0; tab < 5 && !regionWithFocus(); ++tab) {
                m_driver.key(Key::Tab);
                m_state = m_driver.state();
            }
            break;
        }
        // Space, or an arrow along the column from a checked region that has
        // a neighbour there: what every window does alike.
        if (m_model.checked == *k && value % 3 == 1 && *k < 6) {
            pressKey(Key::Down);
        } else if (m_model.checked == *k && value % 3 == 2 && *k > 0) {
            pressKey(Key::Up);
        } else {
            pressKey(Key::Space);
        }
        break;
    }
    case Act::TabKey:
        m_driver.key(value % 2 ? Key::BackTab : Key::Tab);
        break;
    case Act::FocusedKey:
        pressKey(value % 2 ? Key::Return : Key::Space);
        break;
    case Act::ClickClear:
        m_model.pressClear();
        m_driver.clickButton();
        break;
    case Act::ClickFeedback:
        m_driver.clickFeedback(10 + value % 80);
        break;
    case Act::TypeText:
        m_driver.focus(layout::Id::Text1_0);
        m_driver.type(value % 2 ? "ab жц" : "Вярно.");
        m_driver.key(Key::Return);
        break;
    case Act::PasteText:
        m_driver.focus(layout::Id::Text1_0);
        m_driver.paste("Вярно. Поставен текст\r\n");
        break;
    case Act::LeaveAndComeBack: {
        const std::optional<layout::Id> before = m_state.focus;
        m_driver.leaveAndComeBack();
        if (const std::optional<layout::Id> after = m_driver.state().focus; after != before) {
            m_failure = "the focus came back to " + nameOf(after) + " instead of " + nameOf(before);
        }
        break;
    }
    case Act::Key:
        pressKey(action.key);
        break;
    case Act::ScrollTo:
        m_driver.scrollTo(value);
        break;
    case Act::ChooseByKeyboard: {
        for (const Key tab : {Key::Tab, Key::Tab}) {
            m_driver.key(tab);
        }
        m_state = m_driver.state();
        std::optional<int> at = regionWithFocus();
        if (!at) {
            m_failure = "Tab twice from " + nameOf(m_state.focus) + " reached no region";
            break;
        }
        pressKey(Key::Space);
        for (int guard = 0; guard < 8 && at && *at != value; ++guard) {
            m_state = m_driver.state();
            pressKey(*at < value ? Key::Down : Key::Up);
            m_state = m_driver.state();
            at = regionWithFocus();
        }
        if (at != value) {
            m_failure = "the arrows reached " + nameOf(m_state.focus) + ", not region " +
                        std::to_string(value);
            break;
        }
        m_driver.key(Key::BackTab);
        m_driver.key(Key::BackTab);
        break;
    }
    case Act::Count:
        break;
    }
}

std::optional<std::string> Player::compare()
{
    const State state = m_driver.state();
    if (state.rows != m_model.lakes) {
        return "rows: " + joined(state.rows) + " instead of " + joined(m_model.lakes);
    }
    if (state.selected != -1) {
        return "row " + std::to_string(state.selected) + " stays selected";
    }
    if (state.caret != m_model.caret) {
        return "the focus mark on row " + std::to_string(state.caret) + " instead of " +
               std::to_string(m_model.caret);
    }
    if (state.checked != m_model.checked) {
        return "region " + std::to_string(state.checked) + " checked instead of " +
               std::to_string(m_model.checked);
    }
    if (state.feedback != m_model.feedback) {
        return "the box shows \"" + state.feedback + "\" instead of \"" + m_model.feedback + "\"";
    }
    const int count = static_cast<int>(state.rows.size());
    if (state.top < 0 || (count > 0 && state.top >= count) ||
        (state.top > 0 && count - state.top < state.visibleRows)) {
        return "the list shows blank rows from top row " + std::to_string(state.top) + " of " +
               std::to_string(count);
    }
    return std::nullopt;
}

std::optional<std::string> Player::checkFocusMark()
{
    const State state = m_driver.state();
    if (!state.focus) {
        return std::nullopt;
    }
    const Image image = m_driver.grab();
    const Rect control = m_driver.controlRect(*state.focus);
    if (*state.focus == layout::Id::List1_0 && !state.rows.empty()) {
        // On the caret's row where the list shows it, and on no other.
        for (int row = state.top; row < std::min<int>(state.top + state.visibleRows,
                                                      static_cast<int>(state.rows.size()));
             ++row) {
            const bool marked = ringed(image, m_driver.rowRect(row));
            if (marked != (row == state.caret)) {
                return marked ? "a focus mark on row " + std::to_string(row) + " besides row " +
                                    std::to_string(state.caret)
                              : "no focus mark on row " + std::to_string(row) + ", the caret's";
            }
        }
        return std::nullopt;
    }
    const auto [across, down] = longestLines(image, control);
    if (across < 12 || down < 10) {
        std::ostringstream text;
        text << "no focus mark on " << nameOf(state.focus) << ": its longest lines two pixels "
             << "thick are " << across << " across and " << down << " down";
        return text.str();
    }
    return std::nullopt;
}

std::optional<std::pair<std::size_t, std::string>> replay(const DriverFactory &make,
                                                          const std::vector<Action> &actions)
{
    const std::unique_ptr<Driver> driver = make();
    Player player(*driver);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        std::optional<std::string> difference = player.play(actions[i]);
        if (!difference) {
            difference = player.checkFocusMark();
        }
        if (difference) {
            return std::make_pair(i, *difference);
        }
    }
    return std::nullopt;
}

std::vector<Action> shorten(const DriverFactory &make, std::vector<Action> actions, int budget)
{
    for (std::size_t i = 0; i < actions.size() && budget > 0;) {
        std::vector<Action> shorter = actions;
        shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
        --budget;
        if (replay(make, shorter)) {
            actions = std::move(shorter);
        } else {
            ++i;
        }
    }
    return actions;
}

} // namespace behaviour
