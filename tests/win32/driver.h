// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

// The Win32 window on screen, driven as a learner drives it: real input
// through SendInput, the window's own message loop turning it into events,
// and what the window shows read back through the Win32 API.

#include <memory>
#include <string>
#include <vector>
#include <window/win32/mainwindow.h>

namespace driver {

// One key pressed and released, with Shift and Ctrl held around it where
// asked, added to `inputs` as SendInput takes it.
void addKeyPress(std::vector<INPUT> &inputs, WORD virtualKey, bool shift = false,
                 bool control = false);

class Driver
{
public:
    Driver();
    ~Driver();

    win32::MainWindow &window() { return *m_window; }
    const win32::MainWindow &window() const { return *m_window; }
    HWND control(layout::Id id) const { return m_window->control(id); }
    HWND lakes() const { return control(layout::Id::List1_0); }
    HWND feedback() const { return control(layout::Id::Text1_0); }
    HWND button() const { return control(layout::Id::Command1_0); }
    HWND region(int k) const { return control(layout::regionButton(k)); }

    // Runs the message loop until the window has had nothing to do for
    // `quietMs` milliseconds, so that input sent before has been taken in.
    // SendInput queues its input at once, so a short spell is enough for it;
    // what the window manager does takes longer.
    void settle();
    void setQuietSpell(DWORD milliseconds) { m_quietMs = milliseconds; }

    // Input, each followed by settle().
    void click(HWND control, POINT where, bool twice = false);
    void clickCentre(HWND control);
    void clickRegion(int k);
    void clickRow(int row, bool twice = false);
    // Press on `from`, slide to `to` with the button held, release there.
    void slide(HWND control, POINT from, POINT to);
    void wheel(HWND control, int notches);
    void key(WORD virtualKey, bool shift = false, bool control = false);
    // Characters typed, one key each, with `held` (VK_CONTROL, VK_MENU) held
    // down around them where it is given.
    void type(std::wstring_view text, WORD held = 0);
    void setClipboardText(std::wstring_view text) const;

    // What the window shows.
    std::vector<std::string> rows() const;
    int selectedRow() const;
    int caretRow() const;
    int topRow() const;
    int visibleRows() const;
    int checkedRegion() const;
    std::string boxText() const;
    std::string boardText() const;
    HWND focus() const { return GetFocus(); }
    // The rectangle of `control` in the client area of the window.
    RECT placeOf(HWND control) const;
    // The centre of row `row` where the list shows it now.
    POINT rowCentre(int row) const;
    // Scrolls the list so that row `row` is shown, at the top where it can be.
    void showRow(int row) const;

private:
    void send(std::vector<INPUT> inputs);
    void moveTo(HWND control, POINT where, std::vector<INPUT> &inputs) const;

    std::unique_ptr<win32::MainWindow> m_window;
    DWORD m_quietMs = 40;
};

} // namespace driver
