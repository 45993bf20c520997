// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

// One window of the quiz as the behaviour suite and the random play drive it:
// real input of a learner, and what the window shows read back. Each window's
// driver holds only its toolkit's mechanics; what must hold is decided once,
// in the suite, for every window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <window/layout.h>

namespace behaviour {

enum class Key { Up, Down, Left, Right, Home, End, PageUp, PageDown, Space, Return, Tab, BackTab };
// A key held down with a letter: a shortcut, never text.
enum class Modifier { Alt, Ctrl };

// A rectangle of the client area, in the window's pixels.
struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The client area as the window drew it: 0x00RRGGBB, row after row.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// What the window shows after an action.
struct State
{
    std::vector<std::string> rows;   // the lake list, top to bottom
    int selected = -1;               // the selected row, -1 for none
    int caret = -1;                  // the row under the keyboard's focus mark; -1 in an empty list
    int top = 0;                     // the top visible row
    int visibleRows = 0;             // how many whole rows the list shows
    int checked = -1;                // the checked region, -1 for none, -2 for more than one
    std::string feedback;            // the box's text, with CR LF line breaks
    std::optional<layout::Id> focus; // the control with the keyboard focus
};

// A control as the window made it: its parent and its place there, at 96 dpi.
struct Made
{
    layout::Id id = layout::Id::Label1_0;
    std::optional<layout::Id> parent;
    Rect place;
    // The text the control shows of its own (a label's, a frame's, a
    // button's), empty for the list and the box.
    std::string caption;
};

class Driver
{
public:
    virtual ~Driver() = default;

    // The mouse. Rows are clicked at their centre and must be visible; the
    // list's top row is set as its scroll bar sets it.
    virtual void clickRegion(int region, bool twice) = 0;
    virtual void clickRow(int row, bool twice) = 0;
    // A press in the list below its last row, where the list is not full.
    virtual void pressBelowRows() = 0;
    // A press on the centre of `row`, a slide of `dy` pixels with the button
    // held, wobbling sideways, and the release there.
    virtual void slideRow(int row, int dy) = 0;
    // Wheel notches over the list; positive scrolls down.
    virtual void wheel(int notches) = 0;
    virtual void scrollTo(int top) = 0;
    virtual void clickButton() = 0;
    virtual void clickFeedback(int y) = 0;

    // A finger, where the window's test can give real touch input (touches()).
    virtual bool touches() = 0;
    virtual void tapRow(int row) = 0;
    virtual void tapControl(layout::Id id) = 0;
    // A finger down on the centre of `row`, moved `dy` pixels up or down the
    // list in small steps, back to where it came down if `back`, and lifted.
    virtual void swipeRow(int row, int dy, bool back) = 0;
    // A finger held on the centre of `row` for a second, then lifted.
    virtual void longPressRow(int row) = 0;

    // The keyboard, to whatever has the focus.
    virtual void key(Key key) = 0;
    // Characters typed (UTF-8), one key each.
    virtual void type(const std::string &text) = 0;
    // One letter (UTF-8) typed with `modifier` held.
    virtual void chord(Modifier modifier, const std::string &letter) = 0;
    // Ctrl+V with `text` on the clipboard.
    virtual void paste(const std::string &text) = 0;

    // The focus put on `id` as the program puts it, for random play to reach
    // a control in one step.
    virtual void focus(layout::Id id) = 0;
    // Another window activated, then this one again.
    virtual void leaveAndComeBack() = 0;

    virtual State state() = 0;
    virtual Image grab() = 0;
    // The dots per inch the grab is drawn at: 96 for one pixel to a pixel of
    // a 96-dpi screen, 144 at a scale of 1.5.
    virtual int dpi() = 0;
    // System colour `index` (COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, ...) as
    // this toolkit resolves it, 0x00RRGGBB.
    virtual std::uint32_t systemColour(int index) = 0;
    // Where row `row` of the list is drawn now, and where control `id` is.
    virtual Rect rowRect(int row) = 0;
    virtual Rect controlRect(layout::Id id) = 0;
    // `text` in the font that control `id` draws its caption in, black on
    // `face` (0x00RRGGBB), at the grab's scale: how the caption must look.
    // Empty where this window's test has no way of drawing text on its own.
    virtual Image sampleText(layout::Id id, const std::string &text, std::uint32_t face) = 0;

    // Every control the window made, and the focusable ones in the order
    // its Tab key takes them (a radio group in the order of its buttons).
    virtual std::vector<Made> made() = 0;
    virtual std::vector<layout::Id> tabOrder() = 0;
};

} // namespace behaviour
