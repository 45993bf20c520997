// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

// What a learner does, played on any window and on the model of the rules
// side by side, and the first difference between them.

#include "driver.h"

#include <chrono>
#include <functional>
#include <memory>
#include <model/quizmodel.h>
#include <optional>
#include <string>
#include <vector>

namespace behaviour {

enum class Act {
    ClickRegion,       // region value % 7
    DoubleClickRegion, // region value % 7
    ClickRow,          // row value % rows, scrolled into view first
    DoubleClickRow,
    SlideRow,       // press on a row, slide up or down with the button held
    ClickBelowRows, // a press below the last row, where there is room
    Wheel,          // two notches down or up over the list
    ListKey,        // the focus to the list, then a navigation key or Space
    ListLetter,     // the focus to the list, then a letter
    RegionKey,      // Tab into the regions, or Space or an arrow on one
    TabKey,         // Tab or Shift+Tab
    FocusedKey,     // Space or Enter on whatever has the focus
    ClickClear,
    ClickFeedback,
    TypeText,         // into the feedback box
    PasteText,        // into the feedback box
    LeaveAndComeBack, // another window, then this one again
    ModifiedLetter,   // the focus to the list, then Alt or Ctrl with a letter
    Count,
    // Only in written scenarios: exactly this key, the list scrolled to a
    // row, or region `value` chosen from the list by the keyboard alone (Tab
    // twice, Space, the arrows, Shift+Tab twice).
    Key,
    ScrollTo,
    ChooseByKeyboard,
    // A finger: a tap on row `value` or on Изчисти, on region `value`; a
    // swipe from row `value` four rows' height up the list, and one that
    // comes back where it started; a long press on row `value`.
    TapRow,
    TapRegion,
    TapClear,
    SwipeRow,
    SwipeAndBack,
    LongPressRow,
};

struct Action
{
    Act act = Act::ClickRegion;
    int value = 0;
    Key key = Key::Space;
};

std::string describe(const Action &action);

// Plays actions on a window and on the model, and compares them.
class Player
{
public:
    explicit Player(Driver &driver);

    // Carries out the action on both; the first difference afterwards, if any.
    std::optional<std::string> play(const Action &action);
    // What the window shows against the model.
    std::optional<std::string> compare();
    // The focus marks, read off the window's pixels: one, as wide as the
    // DPI makes 1.5 points, on the control the window says has the focus
    // (on the list's caret row when it is the list), and none on any other
    // control or row.
    std::optional<std::string> checkFocusMark();
    // Each control's face and text, and the window's face, read off the
    // window's pixels against the colours a learner must see.
    std::optional<std::string> checkColours();
    // Each caption read off the window's pixels against the text written out
    // by hand, drawn in the control's font: the same text in the same place
    // of the glyphs, and no more of it.
    std::optional<std::string> checkCaptions();

    Driver &driver() { return m_driver; }
    const model::QuizModel &model() const { return m_model; }

private:
    void perform(const Action &action);
    void clickRow(int value, bool twice);
    void showRow(int row);
    void pressKey(Key key);
    std::optional<int> regionWithFocus();

    Driver &m_driver;
    model::QuizModel m_model;
    State m_state;
    std::optional<std::string> m_failure;
};

// Plays `actions` on a fresh window; the index of the first action after which
// it differs from the model or shows no focus mark where the focus is, with
// the difference.
using DriverFactory = std::function<std::unique_ptr<Driver>()>;
std::optional<std::pair<std::size_t, std::string>> replay(const DriverFactory &make,
                                                          const std::vector<Action> &actions);

// Drops actions one at a time while the shorter sequence still differs, within
// `budget` replays and until `deadline`: what is left by then still shows it.
std::vector<Action> shorten(const DriverFactory &make, std::vector<Action> actions, int budget,
                            std::chrono::steady_clock::time_point deadline);

// Made in each window's test program.
std::unique_ptr<Driver> makeDriver();

} // namespace behaviour
