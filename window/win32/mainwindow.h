// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "feedbackbox.h"
#include "handles.h"
#include "lakelist.h"
#include "painter.h"
#include "regiongroup.h"
#include "winapi.h"

#include <optional>
#include <quiz/board.h>
#include <quiz/content.h>
#include <quiz/quiz.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <window/layout.h>

namespace win32 {

// What kept the window from being made: the call that failed and the
// system's error code for it.
struct Failure
{
    std::wstring call;
    DWORD error = 0;
};

// The quiz window on the Win32 API: the controls of the layout table, all
// standard controls, at their places and at the window's DPI, and nothing else.
//
// As the Qt window does, it keeps no rules of its own: it forwards each event
// to the quiz and carries out the row, selection and text operations the quiz
// asks for, through quiz::Board.
class MainWindow final : public quiz::Board
{
public:
    // Throws Failure when the window or one of its controls cannot be made.
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override;
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    HWND handle() const { return m_window; }
    // The control of the layout table's row `id`.
    HWND control(layout::Id id) const;
    // The row `control` was made from, or none for a window that is no control of ours.
    const layout::Control *entryOf(HWND control) const;
    UINT dpi() const { return m_dpi; }
    const quiz::Quiz &quiz() const { return m_quiz; }
    const quiz::QuizState &quizState() const { return m_quiz.state(); }
    // Whether the system's accessibility services took the names of the
    // lake list and the feedback box; they are given once the window has
    // gone through its message queue after it is first shown.
    bool controlsNamed() const { return m_namesGiven; }

    // The message loop shows each message here first; true if the window
    // took it. This is where the keys of a dialog work: Tab and Shift+Tab
    // through the controls, the arrows in the region group, Enter and Space
    // on the button.
    bool takeDialogMessage(MSG &message);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
    // The control's own window procedure, for what the window leaves to it.
    LRESULT standardProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onControlMessage(HWND control, UINT message, WPARAM wParam,
                                            LPARAM lParam);

    bool onCreate();
    void nameControls();
    void onCommand(HWND source, int code);
    LRESULT onCtlColor(UINT message, HDC dc, HWND control);
    void onDrawItem(const DRAWITEMSTRUCT &item);
    void onDpiChanged(UINT dpi, const RECT &suggested);
    void onEraseBackground(HDC dc);
    void onActivate(bool active);
    void onNextControl(WPARAM wParam, LPARAM lParam);

    HWND createControl(const layout::Control &entry, int id);
    Font makeFont() const;
    // Places the controls again, at the window's DPI now.
    void layOut();
    void loadIcons();
    // Twips, or a length of 96 dpi pixels, at the window's DPI.
    int pixels(int twips) const { return layout::toPixels(twips, static_cast<int>(m_dpi)); }
    RECT place(const layout::Control &entry) const;
    int rowHeight(HFONT font) const;
    void fitClientArea();
    void setFeedbackRect();
    void announce(std::wstring_view line);

    // quiz::Board, for the quiz alone. What these change is the quiz's own
    // doing, and is not reported back to it.
    void clearLakes() override;
    void appendLake(std::string_view name) override;
    void removeLake(int row) override;
    void setSelectedLake(int row) override;
    void deselectRegion(int region) override;
    void setFeedbackText(std::string_view text) override;

    HINSTANCE m_instance = nullptr;
    HWND m_window = nullptr;
    std::optional<Failure> m_failure;
    // Each control with the row it was made from, in the order they were made.
    std::vector<std::pair<const layout::Control *, HWND>> m_controls;
    // Their own window procedures, in the same order.
    std::vector<WNDPROC> m_standardProcs;
    HWND m_lakes = nullptr; // List1(0)
    std::optional<LakeList> m_lakeList;
    std::optional<FeedbackBox> m_feedbackBox;
    std::optional<RegionGroup> m_regions;
    HWND m_feedback = nullptr; // Text1(0)
    // The control that had the focus when the window was last left.
    HWND m_lastFocus = nullptr;

    bool m_namesGiven = false;
    std::optional<ComApartment> m_com;
    UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
    Font m_font;
    Painter m_painter;
    Icon m_bigIcon;
    Icon m_smallIcon;

    quiz::Quiz m_quiz{*this};
};

} // namespace win32
