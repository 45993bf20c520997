// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "play.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <map>
#include <model/shown.h>
#include <sstream>

namespace behaviour {

namespace {

// Matched by position with modelKeys below: pressKey() finds a key here and uses its index there,
// so the two arrays must keep the same order and length. Act::ListKey draws from this array too,
// by remainder: value 9 gives 9 % 7 = 2, which is Home.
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

// The table is indexed by the value of Key, so its order must follow the enumeration in driver.h:
// Up is entry 0 and BackTab entry 11.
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

// Puts a bar after each row, the last one included, so an empty last row still shows in a message:
// two rows "a" and "b" give "a|b|", and an empty list gives an empty text.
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
    // Black, as a learner must see the mark on every face.
    return pixel == 0x000000;
}

// Image::at() does no bounds check of its own. Treating a place outside the image as unmarked lets
// the callers step past its border without reading beyond the pixels.
bool marked(const Image &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width && y < image.height && isFocusColour(image.at(x, y));
}

// How many pixels of the mark run from (x, y) in the direction (dx, dy).
int runFrom(const Image &image, int x, int y, int dx, int dy)
{
    // The starting pixel counts, so an unmarked start gives 0. The loop ends at the first unmarked
    // pixel or at the image's border, provided that dx and dy are not both 0.
    int length = 0;
    while (marked(image, x + dx * length, y + dy * length)) {
        ++length;
    }
    return length;
}

// A ring of the mark in `area`: a closed rectangle of the mark colour at
// least `across` by `down` pixels, with the width of its thinnest side.
struct Ring
{
    Rect outer;
    int width = 0;
};

// Looks for a top side first, row by row from the top, and then tests whether the other three
// sides hang from it. The first ring that closes is returned; a thick ring is therefore met at its
// outermost line, and outer is its full extent.
std::optional<Ring> findRing(const Image &image, const Rect &area, int across, int down)
{
    const int right = std::min(area.left + area.width, image.width);
    const int bottom = std::min(area.top + area.height, image.height);
    for (int y = std::max(0, area.top); y < bottom; ++y) {
        for (int x0 = std::max(0, area.left); x0 < right; ++x0) {
            // Only the left end of a horizontal run can be a ring's top left corner. A run that
            // already began left of the area fails here too, as its left neighbour is marked.
            if (!marked(image, x0, y) || marked(image, x0 - 1, y)) {
                continue;
            }
            // x1 is the last pixel of the run, not the one after it, and is cut to the area
            // because runFrom() stops only at the image's border. With x0 = 10, a run of 30 and
            // right = 30, the length becomes 20 and x1 is 29.
            const int x1 = x0 + std::min(runFrom(image, x0, y, 1, 0), right - x0) - 1;
            if (x1 - x0 + 1 < across) {
                // The rest of a run that is too short cannot start a longer one, so the scan goes
                // on from its end; the loop's own increment then steps past it.
                x0 = x1;
                continue;
            }
            // Down the left side, then the bottom and the right side closing it.
            const int y1 = y + std::min(runFrom(image, x0, y, 0, 1), bottom - y) - 1;
            // The bottom and right sides may run on further than the ring, hence at least as long
            // rather than equal. An open shape, such as an L or a U, fails one of the two tests.
            if (y1 - y + 1 >= down && runFrom(image, x0, y1, 1, 0) >= x1 - x0 + 1 &&
                runFrom(image, x1, y, 0, 1) >= y1 - y + 1) {
                // Thickness across each side at its middle, from outside in.
                const int middleX = (x0 + x1) / 2;
                const int middleY = (y + y1) / 2;
                // Measured from each side's middle, so that the corners, where two sides overlap,
                // do not count as thickness. The smallest of the four is kept: sides of 2, 2, 2
                // and 1 pixels give 1, which shows up as a wrong width.
                const int width = std::min(
                    {runFrom(image, middleX, y, 0, 1), runFrom(image, middleX, y1, 0, -1),
                     runFrom(image, x0, middleY, 1, 0), runFrom(image, x1, middleY, -1, 0)});
                return Ring{{x0, y, x1 - x0 + 1, y1 - y + 1}, width};
            }
            x0 = x1;
        }
    }
    return std::nullopt;
}

// The width of the mark ringing a list row's rectangle, along its edges
// most of its length; 0 where the row is not ringed.
int rowRingWidth(const Image &image, const Rect &row)
{
    // right and bottom are the last pixels within the row, since the runs below start on them and
    // go inwards.
    const int right = row.left + row.width - 1;
    const int bottom = row.top + row.height - 1;
    // Starts at the row's height as an upper bound; the loop can only lower it.
    int width = row.height;
    // A few places along each edge, so that a letter touching the mark
    // inside does not count as mark.
    for (int step = 1; step <= 3; ++step) {
        const int x = row.left + row.width * step / 4;
        const int y = row.top + row.height * step / 4;
        // Takes the smallest run found inwards from the four edges at the quarter points. For a
        // row 200 pixels wide these are 50, 100 and 150 from its left. A letter that touches the
        // mark lengthens the run at one place only, and the minimum drops it.
        width = std::min({width, runFrom(image, x, row.top, 0, 1), runFrom(image, x, bottom, 0, -1),
                          runFrom(image, row.left, y, 1, 0), runFrom(image, right, y, -1, 0)});
    }
    // The middle 60 per cent of each edge has to be unbroken: for a width of 200, 120 pixels
    // starting 40 from the left. The ends are left out of the test, so how the corners are drawn
    // does not matter.
    const int wide = row.width * 6 / 10;
    const int tall = row.height * 6 / 10;
    const bool closed = runFrom(image, row.left + (row.width - wide) / 2, row.top, 1, 0) >= wide &&
                        runFrom(image, row.left + (row.width - wide) / 2, bottom, 1, 0) >= wide &&
                        runFrom(image, row.left, row.top + (row.height - tall) / 2, 0, 1) >= tall &&
                        runFrom(image, right, row.top + (row.height - tall) / 2, 0, 1) >= tall;
    return closed ? width : 0;
}

// Moves all four edges inwards. A rectangle smaller than twice the inset gets a size of 0, not a
// negative one: 10 pixels inset by 6 leave a width of 0, and the pixel loops then find nothing in
// it.
Rect inset(const Rect &rect, int by)
{
    return {rect.left + by, rect.top + by, std::max(0, rect.width - 2 * by),
            std::max(0, rect.height - 2 * by)};
}

// The right and bottom edges are outside: left 10 with width 5 covers 10 to 14. Rectangles that
// touch thus share no pixel.
bool inside(const Rect &rect, int x, int y)
{
    return x >= rect.left && y >= rect.top && x < rect.left + rect.width &&
           y < rect.top + rect.height;
}

// Padded to six digits, so that pure blue reads #0000ff. The value commonest() returns for an area
// without pixels prints as eight digits, #ffffffff, and stands out from a real colour.
std::string hex(std::uint32_t colour)
{
    std::ostringstream text;
    text << "#" << std::hex << std::setw(6) << std::setfill('0') << colour;
    return text.str();
}

// The colour most pixels of `area` have, leaving out those in `holes`.
std::uint32_t commonest(const Image &image, const Rect &area, const std::vector<Rect> &holes)
{
    // Counts exact colours, so blended pixels at the edges of letters are spread over many entries
    // while a flat face gathers in one. The map is ordered by colour and max_element() keeps the
    // first of equals, so a tie goes to the smaller colour value.
    std::map<std::uint32_t, int> counts;
    for (int y = std::max(0, area.top); y < std::min(image.height, area.top + area.height); ++y) {
        for (int x = std::max(0, area.left); x < std::min(image.width, area.left + area.width);
             ++x) {
            if (std::none_of(holes.begin(), holes.end(),
                             [&](const Rect &hole) { return inside(hole, x, y); })) {
                ++counts[image.at(x, y)];
            }
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    // With nothing counted the result is 0xFFFFFFFF, which no 0x00RRGGBB colour equals; a
    // comparison with an expected face then fails.
    return most == counts.end() ? 0xFFFFFFFF : most->first;
}

bool anyPixel(const Image &image, const Rect &area, std::uint32_t colour)
{
    for (int y = std::max(0, area.top); y < std::min(image.height, area.top + area.height); ++y) {
        for (int x = std::max(0, area.left); x < std::min(image.width, area.left + area.width);
             ++x) {
            if (image.at(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

// The three weights add up to 1000, so the result stays within 0 to 255, and a grey gives its own
// level: 0xC0C0C0 gives 192.
int lightness(std::uint32_t pixel)
{
    return static_cast<int>(
        ((pixel >> 16 & 0xFF) * 299 + (pixel >> 8 & 0xFF) * 587 + (pixel & 0xFF) * 114) / 1000);
}

// Text is black on every face: its pixels are at least half way from the
// face to black, where the edges, bevels and etched lines are not.
bool inked(std::uint32_t pixel, int faceLightness)
{
    // Doubling avoids a division that would round. On a face of lightness 192 a pixel of 95 is ink
    // (190 < 192) and one of 96 is not; on a black face nothing is.
    return 2 * lightness(pixel) < faceLightness;
}

std::optional<layout::Id> idNamed(std::string_view name)
{
    for (const layout::Control &each : layout::controls()) {
        if (each.objectName() == name) {
            return each.id;
        }
    }
    return std::nullopt;
}

} // namespace

// Takes the text by the value of the Act, so the table has to keep the order of that enumeration.
// The number printed is the action's raw value, before perform() reduces it: "click region 9"
// presses region 9 % 7 = 2.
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
                                        "Alt or Ctrl with a letter in the list",
                                        "",
                                        "key",
                                        "scroll the list to",
                                        "choose by keyboard region",
                                        "tap row",
                                        "tap region",
                                        "tap Изчисти",
                                        "swipe up the list from row",
                                        "swipe and back on row",
                                        "long press on row"};
    if (action.act == Act::Key) {
        return "key " + keyName(action.key);
    }
    return std::string(names[static_cast<int>(action.act)]) + " " + std::to_string(action.value);
}

// The model starts from its own reset, but takes the feedback text from the window. The starting
// text is thus accepted as it is, and only what later actions make of it is checked. The driver
// must hand over a window on which nothing has been played yet.
Player::Player(Driver &driver) : m_driver(driver)
{
    m_model.reset();
    m_model.feedback = m_driver.state().feedback;
}

// One step of play: m_state is read before the action, perform() carries the action out on both
// the model and the window, and compare() then reads the window afresh. The cases that check
// scrolling or focus rely on m_state still describing the window before the action.
std::optional<std::string> Player::play(const Action &action)
{
    m_failure.reset();
    m_state = m_driver.state();
    perform(action);
    // A failure noted by perform() itself goes first, and compare() is not run for that action.
    if (m_failure) {
        return m_failure;
    }
    return compare();
}

// Answers from m_state, not from the window, so a caller that has moved the focus must read the
// state again first. With no focus at all, no button matches and the result is empty.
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
        // Makes the row the last whole one shown: with 10 visible rows from top row 0, row 12
        // needs top row 3, which shows rows 3 to 12.
        m_driver.scrollTo(row - m_state.visibleRows + 1);
    }
    // Scrolling changes the top row, so the saved state is renewed for the code that goes on using
    // it.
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
    // Kept from before the click, because an answer removes the row and the rows below it move up.
    // The second press of a double click still lands at this place on the screen.
    const Rect pressed = m_driver.rowRect(row);
    m_model.pick(row);
    m_driver.clickRow(row, twice);
    if (twice) {
        // The second press lands on whatever row is now in that place and
        // is refused, since an answer leaves no region chosen; it moves the
        // focus mark there.
        const State now = m_driver.state();
        const int middle = pressed.top + pressed.height / 2;
        // Searches from the top visible row for the one that now covers the middle of the old
        // place. Where the pressed row was the last and is gone, none may cover it, and the model
        // then gets no second pick.
        for (int at = now.top; at < static_cast<int>(now.rows.size()); ++at) {
            const Rect rect = m_driver.rowRect(at);
            if (middle >= rect.top && middle < rect.top + rect.height) {
                m_model.pick(at);
                break;
            }
        }
    }
}

// Works out what the key should do from the control with the focus, tells the model, and then
// sends the key in any case. A key that means nothing to that control leaves the model as it is,
// so compare() reports the window if it reacts. m_state must be current, for the focus and for the
// number of visible rows.
void Player::pressKey(Key key)
{
    const std::optional<layout::Id> focus = m_state.focus;
    if (focus == layout::Id::List1_0) {
        const auto at = std::find(listKeys.begin(), listKeys.end(), key);
        if (at != listKeys.end() && !m_model.lakes.empty()) {
            // The landing row is asked of the model before the pick, as it depends on the caret's
            // present row. The visible row count goes along for the page keys, whose step depends
            // on the list's height.
            m_model.pick(m_model.landing(modelKeys[static_cast<std::size_t>(at - listKeys.begin())],
                                         m_state.visibleRows));
        }
    } else if (focus == layout::Id::Command1_0 && (key == Key::Space || key == Key::Return)) {
        m_model.pressClear();
    } else if (const std::optional<int> k = regionWithFocus()) {
        // Space chooses the region; every arrow moves round the group, from
        // the last to the first and back, and chooses the region it reaches.
        if (key == Key::Space && m_model.checked != *k) {
            m_model.choose(*k);
        } else if (key == Key::Down || key == Key::Right) {
            m_model.choose((*k + 1) % 7);
        } else if (key == Key::Up || key == Key::Left) {
            // Adding 6 is a step back that keeps the remainder from going negative: from region 0
            // it gives 6, where (0 - 1) % 7 would be -1 in C++.
            m_model.choose((*k + 6) % 7);
        }
    }
    m_driver.key(key);
}

// Each case tells m_model what should come of the action and does the same to the window; where
// the model is left alone, the action must change nothing that compare() looks at. Most values are
// reduced by remainder and may be any number from 0 up, but ScrollTo and ChooseByKeyboard take
// theirs as it stands.
void Player::perform(const Action &action)
{
    const int value = action.value;
    const int count = static_cast<int>(m_model.lakes.size());
    switch (action.act) {
    case Act::ClickRegion:
    case Act::DoubleClickRegion: {
        const int k = value % 7;
        // A click on the region that is already checked is no new choice, so the model must not
        // hear of it. A double click counts as one choice for the same reason.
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
        // The pick belongs to the press, wherever the slide ends. Dividing by 32 lets the slide
        // vary apart from the row: with 32 rows, value 200 presses row 8, and 200 / 32 = 6 gives
        // (6 - 3) * 9 = 27 pixels. The range is -27 to 27 in steps of 9.
        m_driver.slideRow(row, ((value / 32) % 7 - 3) * 9);
        break;
    }
    case Act::ClickBelowRows:
        // Where the list is not full; a press there picks nothing.
        if (count - m_state.top < m_state.visibleRows) {
            m_driver.pressBelowRows();
        }
        break;
    case Act::Wheel: {
        const int notches = value % 2 ? 2 : -2;
        m_driver.wheel(notches);
        // Three rows a notch, as desktop lists scroll, as far as the list goes.
        const int expected =
            std::clamp(m_state.top + 3 * notches, 0, std::max(0, count - m_state.visibleRows));
        // For example, 32 rows with 10 visible have 22 as their last top row; two notches down
        // from 20 would reach 26 and must stop at 22. A list that fits as a whole has to stay at
        // 0.
        if (const int top = m_driver.state().top; top != expected) {
            m_failure = std::to_string(notches) + " notches of the wheel from top row " +
                        std::to_string(m_state.top) + " put the top row at " + std::to_string(top) +
                        " instead of " + std::to_string(expected);
        }
        break;
    }
    case Act::ListKey:
        m_driver.focus(layout::Id::List1_0);
        // pressKey() goes by the focus in m_state. Without this reading it would judge the key by
        // the control that had the focus before.
        m_state = m_driver.state();
        pressKey(listKeys[static_cast<std::size_t>(value) % listKeys.size()]);
        break;
    case Act::ListLetter: {
        m_driver.focus(layout::Id::List1_0);
        const std::string &letter = letters[static_cast<std::size_t>(value) % letters.size()];
        // The model looks up the row before the letter is typed, since the search starts from the
        // caret as it stands now. A typed letter answers at once, as a key that moves the caret
        // does.
        m_model.pick(m_model.nextStartingWith(firstLetter(letter)));
        m_driver.type(letter);
        break;
    }
    case Act::RegionKey: {
        const std::optional<int> k = regionWithFocus();
        if (!k) {
            // Into the group the way a learner gets there: Tab until it is reached.
            for (int tab = 0; tab < 5 && !regionWithFocus(); ++tab) {
                // This only brings the focus to the group; no region key is pressed in the same
                // action. After five Tabs without success it gives up quietly, and compare() still
                // checks that the Tabs changed nothing else.
                m_driver.key(Key::Tab);
                m_state = m_driver.state();
            }
            break;
        }
        // Space or one of the arrows.
        static constexpr std::array regionKeys = {Key::Space, Key::Down, Key::Up, Key::Left,
                                                  Key::Right};
        pressKey(regionKeys[static_cast<std::size_t>(value) % regionKeys.size()]);
        break;
    }
    case Act::TabKey:
        m_driver.key(value % 2 ? Key::BackTab : Key::Tab);
        break;
    case Act::FocusedKey:
        // Goes to whatever had the focus when the action began. On the list only Space counts, on
        // the button both keys do, and in the feedback box neither may change the text.
        pressKey(value % 2 ? Key::Return : Key::Space);
        break;
    case Act::ClickClear:
        m_model.pressClear();
        m_driver.clickButton();
        break;
    case Act::ClickFeedback:
        // Gives heights from 10 to 89 pixels. The model is not told, as a click in the box must
        // leave the game alone.
        m_driver.clickFeedback(10 + value % 80);
        break;
    case Act::TypeText:
        m_driver.focus(layout::Id::Text1_0);
        // The model keeps its feedback text, so a single typed character that gets into the box is
        // reported by compare(). The Return after it tests the same for a line break.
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
        const State after = m_driver.state();
        // Compared with m_state, which play() read before the window was left. These checks are
        // needed here because compare() looks at neither the focus nor whether the top row has
        // moved.
        if (after.focus != before) {
            m_failure =
                "the focus came back to " + nameOf(after.focus) + " instead of " + nameOf(before);
        } else if (after.top != m_state.top) {
            m_failure = "coming back, the list's top row is " + std::to_string(after.top) +
                        " instead of " + std::to_string(m_state.top);
        }
        break;
    }
    case Act::ModifiedLetter:
        // A shortcut, not a letter typed: nothing moves and nothing is answered.
        m_driver.focus(layout::Id::List1_0);
        // The lowest bit chooses the modifier and the rest the letter: value 7 is Ctrl with
        // letters[3], "и". With value % 20 alone, odd values would pair Ctrl with odd positions
        // only, as 20 is even.
        m_driver.chord(value % 2 ? Modifier::Ctrl : Modifier::Alt,
                       letters[static_cast<std::size_t>(value / 2) % letters.size()]);
        break;
    case Act::Key:
        pressKey(action.key);
        break;
    case Act::ScrollTo:
        m_driver.scrollTo(value);
        break;
    case Act::ChooseByKeyboard: {
        // Expects the focus to start two Tab stops before the region group; from elsewhere the
        // check below reports where the Tabs led.
        for (const Key tab : {Key::Tab, Key::Tab}) {
            m_driver.key(tab);
        }
        m_state = m_driver.state();
        std::optional<int> at = regionWithFocus();
        if (!at) {
            m_failure = "Tab twice from " + nameOf(m_state.focus) + " reached no region";
            break;
        }
        // Chooses the region the focus arrived at, so the walk starts from a checked button. It
        // goes through pressKey() to keep the model in step.
        pressKey(Key::Space);
        // Walks straight towards the wanted region without wrapping round: from 2 to 5 it is three
        // times Down, which chooses 3, 4 and 5 on the way. Six steps are the most such a walk
        // needs, so the limit of 8 only ends one that gets nowhere. Losing the group's focus ends
        // it as well.
        for (int guard = 0; guard < 8 && at && *at != value; ++guard) {
            m_state = m_driver.state();
            pressKey(*at < value ? Key::Down : Key::Up);
            m_state = m_driver.state();
            at = regionWithFocus();
        }
        // Also true when at is empty, that is when an arrow moved the focus out of the group.
        if (at != value) {
            m_failure = "the arrows reached " + nameOf(m_state.focus) + ", not region " +
                        std::to_string(value);
            break;
        }
        // Undoes the two Tabs at the start, so that the next action can count on the same starting
        // place.
        m_driver.key(Key::BackTab);
        m_driver.key(Key::BackTab);
        break;
    }
    case Act::TapRow:
        if (count > 0) {
            showRow(value % count);
            m_model.pick(value % count);
            m_driver.tapRow(value % count);
        }
        break;
    case Act::TapRegion:
        if (m_model.checked != value % 7) {
            m_model.choose(value % 7);
        }
        m_driver.tapControl(layout::regionButton(value % 7));
        break;
    case Act::TapClear:
        m_model.pressClear();
        m_driver.tapControl(layout::Id::Command1_0);
        break;
    case Act::SwipeRow:
    case Act::SwipeAndBack:
        // The list scrolls under the finger; nothing is picked.
        if (count > 0) {
            showRow(value % count);
            const Rect row = m_driver.rowRect(value % count);
            // The distance is four row heights, negative for up, taken from the row's rectangle
            // after showRow() has scrolled it into view. The model gets no pick, so a swipe that
            // is taken for a tap shows up as a missing row or a moved focus mark.
            m_driver.swipeRow(value % count, -4 * row.height, action.act == Act::SwipeAndBack);
        }
        break;
    case Act::LongPressRow:
        if (count > 0) {
            showRow(value % count);
            m_driver.longPressRow(value % count);
        }
        break;
    case Act::Count:
        break;
    }
}

// Reports only the first difference. The rows come first, because a wrong list usually upsets the
// focus mark and the feedback as well and is the more telling message.
std::optional<std::string> Player::compare()
{
    const State state = m_driver.state();
    if (state.rows != m_model.lakes) {
        return "rows: " + joined(state.rows) + " instead of " + joined(m_model.lakes);
    }
    // No selection may outlast an action: an answer ends by clearing it, and a pick without a
    // region is undone.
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
    // With 32 rows and 10 visible, top row 22 is the last good one; at 25 only 7 rows are left and
    // 3 places stay blank. Blank rows under a short list are fine as long as its top row is 0.
    if (state.top < 0 || (count > 0 && state.top >= count) ||
        (state.top > 0 && count - state.top < state.visibleRows)) {
        return "the list shows blank rows from top row " + std::to_string(state.top) + " of " +
               std::to_string(count);
    }
    return std::nullopt;
}

// Checks that exactly the control with the focus carries the mark, and at the right width for the
// window's resolution. The list is treated apart, since its mark sits on a row; an empty list goes
// the common way and needs the ring somewhere in its own area.
std::optional<std::string> Player::checkFocusMark()
{
    const State state = m_driver.state();
    const Image image = m_driver.grab();
    const int dpi = m_driver.dpi();
    const int width = model::markWidth(dpi);
    // The smallest mark a control has: round a radio button's caption.
    const int across = 12 * dpi / 96;
    // At 144 dpi the least ring is 18 by 15 pixels. Smaller black shapes, such as the strokes of
    // most letters, are passed over by findRing().
    const int down = 10 * dpi / 96;
    const auto wrongWidth = [&](const std::string &where, int found) {
        return "the focus mark on " + where + " is " + std::to_string(found) +
               " pixels wide instead of " + std::to_string(width) + " at " + std::to_string(dpi) +
               " dpi";
    };
    for (const layout::Control &entry : layout::controls()) {
        if (!entry.takesFocus()) {
            continue;
        }
        const bool focused = state.focus == entry.id;
        const Rect area = m_driver.controlRect(entry.id);
        if (entry.id == layout::Id::List1_0 && !state.rows.empty()) {
            // On the caret's row where the list shows it, and on no other;
            // none in the whole list while it does not have the focus.
            if (!focused) {
                if (const std::optional<Ring> ring = findRing(image, area, across, down)) {
                    return "a focus mark in the list at " + std::to_string(ring->outer.left) + "," +
                           std::to_string(ring->outer.top) + " while " + nameOf(state.focus) +
                           " has the focus";
                }
                continue;
            }
            // The end of the rows to look at, itself excluded, and never beyond the last row of a
            // short list. A caret scrolled out of view is not among them, and then no visible row
            // may be ringed.
            const int last =
                std::min<int>(state.top + state.visibleRows, static_cast<int>(state.rows.size()));
            for (int row = state.top; row < last; ++row) {
                const int ring = rowRingWidth(image, m_driver.rowRect(row));
                if (row == state.caret && ring == 0) {
                    return "no focus mark on row " + std::to_string(row) + ", the caret's";
                }
                if (row != state.caret && ring > 0) {
                    return "a focus mark on row " + std::to_string(row) + " besides row " +
                           std::to_string(state.caret);
                }
                if (row == state.caret && ring != width) {
                    return wrongWidth("row " + std::to_string(row), ring);
                }
            }
            continue;
        }
        const std::optional<Ring> ring = findRing(image, area, across, down);
        if (focused && !ring) {
            return "no focus mark on " + nameOf(entry.id) + ", which has the focus";
        }
        if (!focused && ring) {
            return "a focus mark on " + nameOf(entry.id) + " while " + nameOf(state.focus) +
                   " has the focus";
        }
        if (focused && ring->width != width) {
            return wrongWidth(nameOf(entry.id), ring->width);
        }
    }
    return std::nullopt;
}

std::optional<std::string> Player::checkColours()
{
    const State state = m_driver.state();
    const Image image = m_driver.grab();
    // Clear of the edges, bevels and focus marks the controls draw.
    const int edge = model::markWidth(m_driver.dpi()) + 3 * m_driver.dpi() / 96;
    // Gathers the controls' rectangles, which are left out at the end so that only the window's
    // own face remains.
    std::vector<Rect> controls;
    for (const model::Shown &shown : model::shownControls()) {
        const std::optional<layout::Id> id = idNamed(shown.objectName);
        if (!id) {
            return "the window has no control " + std::string(shown.objectName);
        }
        const Rect area = m_driver.controlRect(*id);
        controls.push_back(area);
        // A frame's face is what its radio buttons leave of it.
        std::vector<Rect> children;
        // id holds a value here, so a control without a parent does not match and only real
        // children are collected.
        for (const layout::Control &each : layout::controls()) {
            if (each.parent == id) {
                children.push_back(m_driver.controlRect(each.id));
            }
        }
        // A system colour is asked of the driver, because toolkits may resolve it differently;
        // only a negative index means the fixed colour.
        const std::uint32_t expected =
            shown.faceSystem >= 0 ? m_driver.systemColour(shown.faceSystem) : shown.face;
        const std::uint32_t face = commonest(image, inset(area, edge), children);
        if (face != expected) {
            return std::string(shown.objectName) + " has the face " + hex(face) + " instead of " +
                   hex(expected);
        }
        // Text is demanded only where there is some: the list may have run empty and a region
        // choice empties the feedback box.
        const bool showsText = !shown.caption.empty() ||
                               (*id == layout::Id::List1_0 && !state.rows.empty()) ||
                               (*id == layout::Id::Text1_0 && !state.feedback.empty());
        const std::uint32_t text = m_driver.systemColour(shown.textSystem);
        // One pixel of the exact colour is enough. Letters drawn with smoothed edges pass as long
        // as some stroke reaches the full colour.
        if (showsText && !anyPixel(image, inset(area, edge), text)) {
            return std::string(shown.objectName) + " shows no text in " + hex(text);
        }
        if (*id == layout::Id::List1_0 && state.top + state.visibleRows > 0 &&
            static_cast<int>(state.rows.size()) - state.top < state.visibleRows) {
            // A short list: below its last row, the list's face too.
            const Rect last = state.rows.empty()
                                  ? Rect{area.left, area.top + edge, area.width, 0}
                                  : m_driver.rowRect(static_cast<int>(state.rows.size()) - 1);
            // Starts below the last row by the edge's width, to stay clear of a focus mark there.
            // For an empty list the place counted from is the list's inner top, with a row height
            // of 0.
            const int top = last.top + last.height + edge;
            const Rect below{area.left + edge, top, area.width - 2 * edge,
                             area.top + area.height - edge - top};
            // Where the gap under the last row is narrower than the margins the height is 0 or
            // less, and there is nothing to judge.
            if (below.height > 0 && commonest(image, below, {}) != expected) {
                return "the list below its rows has the face " + hex(commonest(image, below, {})) +
                       " instead of " + hex(expected);
            }
        }
    }
    const std::uint32_t window = commonest(image, {0, 0, image.width, image.height}, controls);
    if (window != model::windowFace) {
        return "the window has the face " + hex(window) + " instead of " + hex(model::windowFace);
    }
    return std::nullopt;
}

// Compares pixels, not strings: the driver draws the caption on its own, and that sample is slid
// over the control to find the place where it fits best. So a caption that is cut off, covered or
// drawn in another font is noticed even where the control reports the right text.
std::optional<std::string> Player::checkCaptions()
{
    const Image image = m_driver.grab();
    for (const model::Shown &shown : model::shownControls()) {
        if (shown.caption.empty()) {
            continue;
        }
        const std::string name(shown.objectName);
        const std::string caption(shown.caption);
        const std::optional<layout::Id> id = idNamed(shown.objectName);
        if (!id) {
            return "the window has no control " + name;
        }
        // The control's ink, leaving out its children (a frame's regions).
        const Rect area = m_driver.controlRect(*id);
        std::vector<Rect> children;
        for (const layout::Control &each : layout::controls()) {
            if (each.parent == id) {
                children.push_back(m_driver.controlRect(each.id));
            }
        }
        // The sample is drawn on the control's actual face, so smoothed letter edges blend towards
        // the same colour and the ink test treats both images alike.
        const std::uint32_t faceColour = commonest(image, area, children);
        const int face = lightness(faceColour);
        // Places outside the image, outside the control or on a child count as no ink, so the
        // fitting loops need no bounds of their own.
        const auto shows = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < image.width && y < image.height && inside(area, x, y) &&
                   std::none_of(children.begin(), children.end(),
                                [&](const Rect &child) { return inside(child, x, y); }) &&
                   inked(image.at(x, y), face);
        };

        // The sample's text, cut to the box round its ink.
        const Image sample = m_driver.sampleText(*id, caption, faceColour);
        // Starts inside out, with left and top at the sample's size and right and bottom at -1, so
        // the first ink pixel sets all four. right staying -1 means there was no ink.
        Rect box{sample.width, sample.height, 0, 0};
        int right = -1;
        int bottom = -1;
        for (int y = 0; y < sample.height; ++y) {
            for (int x = 0; x < sample.width; ++x) {
                if (inked(sample.at(x, y), face)) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // An empty sample, as from a driver that cannot draw text, ends here too: it counts as a
        // failure and is not skipped.
        if (right < 0) {
            return "no sample of \"" + caption + "\" to compare " + name + " with";
        }
        box.width = right - box.left + 1;
        box.height = bottom - box.top + 1;
        std::vector<bool> wanted;
        int ink = 0;
        for (int y = 0; y < box.height; ++y) {
            for (int x = 0; x < box.width; ++x) {
                wanted.push_back(inked(sample.at(box.left + x, box.top + y), face));
                ink += wanted.back() ? 1 : 0;
            }
        }

        // Where the sample fits best, by the pixels that differ.
        int best = ink + 1;
        int bestX = area.left;
        int bestY = area.top;
        // Tries the places where the whole box lies within the control. A place without any ink
        // differs by exactly ink pixels, so best falls to ink or less once one place has been
        // tried. If the box does not fit at all, best stays at ink + 1 and the test below fails.
        for (int y0 = area.top; y0 + box.height <= area.top + area.height; ++y0) {
            for (int x0 = area.left; x0 + box.width <= area.left + area.width; ++x0) {
                int differ = 0;
                for (int y = 0; y < box.height && differ < best; ++y) {
                    for (int x = 0; x < box.width && differ < best; ++x) {
                        // Counts both ways: ink missing from the window and ink the sample does
                        // not have.
                        if (wanted[static_cast<std::size_t>(y * box.width + x)] !=
                            shows(x0 + x, y0 + y)) {
                            ++differ;
                        }
                    }
                }
                if (differ < best) {
                    best = differ;
                    bestX = x0;
                    bestY = y0;
                }
            }
        }
        // Allows a tenth of the ink to differ, for letters placed or smoothed a little
        // differently: with 200 ink pixels, 20 pass and 21 do not.
        if (best * 10 > ink) {
            return name + " does not show \"" + caption + "\": where it fits best, " +
                   std::to_string(best) + " pixels differ from its " + std::to_string(ink) +
                   " of text";
        }
        // Nothing written on after it, within a letter's width.
        for (int y = bestY; y < bestY + box.height; ++y) {
            // A longer text that begins with the caption would fit perfectly above. For a box at
            // 10, 50 wide and 12 high, columns 60 to 72 must therefore be free of ink.
            for (int x = bestX + box.width; x <= bestX + box.width + box.height; ++x) {
                if (shows(x, y)) {
                    return name + " shows more text after \"" + caption + "\", at " +
                           std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
    }
    return std::nullopt;
}

// Plays the actions on a window made anew, so that runs do not affect one another. Returns the
// position, from 0, of the first action that shows a difference, with its description, or nothing
// if the whole list passes.
std::optional<std::pair<std::size_t, std::string>> replay(const DriverFactory &make,
                                                          const std::vector<Action> &actions)
{
    // Declared before the player, which keeps a reference to it; being destroyed in reverse order,
    // the player goes first.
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

// Leaves out one action at a time and keeps the shorter list if it still fails. If only B and D of
// A, B, C, D matter, A goes, B stays, C goes and D stays. Any failure counts, not just the first
// one seen, and there is a single pass, so an action kept early is not tried again.
std::vector<Action> shorten(const DriverFactory &make, std::vector<Action> actions, int budget,
                            std::chrono::steady_clock::time_point deadline)
{
    // Each trial costs one replay of the budget. The deadline is looked at only between trials, so
    // a replay already under way can run past it.
    for (std::size_t i = 0;
         i < actions.size() && budget > 0 && std::chrono::steady_clock::now() < deadline;) {
        std::vector<Action> shorter = actions;
        shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
        --budget;
        if (replay(make, shorter)) {
            // i stays where it is, because the next action has moved up into that position.
            actions = std::move(shorter);
        } else {
            ++i;
        }
    }
    return actions;
}

} // namespace behaviour
