// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "handles.h"
#include "winapi.h"

#include <array>
#include <quiz/board.h>
#include <quiz/content.h>
#include <quiz/quiz.h>
#include <quiz/rowlist.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <window/layout.h>

namespace win32 {

// The quiz window on the Win32 API: the heading, the region frame with its
// radio buttons, the lake list, the reset button and the feedback box, all
// standard controls, at the places of the layout table and at the window's DPI.
//
// As the Qt window does, it keeps no rules of its own: it forwards each event
// to the quiz and carries out the row, selection and text operations the quiz
// asks for, through quiz::Board.
class MainWindow final : public quiz::Board
{
public:
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override;
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    HWND handle() const { return m_window; }
    // The control of the layout table called `name`, `index` (-1 for Frame1).
    HWND control(std::string_view name, int index = -1) const;
    UINT dpi() const { return m_dpi; }
    const quiz::QuizState &quizState() const { return m_quiz.state(); }
    // Whether the system's accessibility services took the names of the
    // lake list and the feedback box.
    bool controlsNamed() const { return m_namesGiven; }

    // The message loop shows each message here first; true if the window
    // took it. This is where the keys of a dialog work: Tab and Shift+Tab
    // through the controls, the arrows in the region group, Enter and Space
    // on the button.
    bool takeDialogMessage(MSG &message);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK lakeListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK feedbackProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void onCreate();
    void onCommand(int id, int code);
    LRESULT onCtlColor(HDC dc, HWND control);
    void onDrawItem(const DRAWITEMSTRUCT &item);
    void drawLakeRow(const DRAWITEMSTRUCT &item);
    void paintFrame(HWND frame);
    int rowHeight(HFONT font) const;
    void onDpiChanged(UINT dpi, const RECT &suggested);
    void onEraseBackground(HDC dc);
    void onActivate(bool active);
    void onNextControl(WPARAM wParam, LPARAM lParam);
    bool onLakeListMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND createControl(const layout::Control &control, int id);
    void layOut();
    RECT place(const layout::Control &control) const;
    const layout::Control *entryOf(HWND control) const;
    COLORREF colourOf(layout::Colour colour) const;
    HBRUSH brushFor(layout::Colour colour);
    // The learner's pick of lake `row`, by press or key: it selects the row
    // and reports the change as the list reports a change of its own.
    void pickLake(int row);
    void jumpToLetter(wchar_t letter);
    void fitClientArea();
    void announce(std::wstring_view line);
    void keepRegionGroupReachable();

    // quiz::Board, for the quiz alone
    void clearLakes() override;
    void appendLake(std::string_view name) override;
    void removeLake(int row) override;
    std::string lakeText(int row) const override;
    int selectedLake() const override;
    void setSelectedLake(int row) override;
    void clearCodes() override { m_codes.clear(); }
    void appendCode(std::string_view code) override { m_codes.append(code); }
    void removeCode(int row) override { m_codes.remove(row); }
    std::string codeText(int row) const override { return m_codes.text(row); }
    bool isRegionSelected(int region) const override;
    void deselectRegion(int region) override;
    std::string regionCaption(int region) const override;
    std::string feedbackText() const override { return m_feedbackText; }
    void setFeedbackText(std::string_view text) override;

    HINSTANCE m_instance = nullptr;
    HWND m_window = nullptr;
    std::vector<std::pair<const layout::Control *, HWND>> m_controls;
    HWND m_lakes = nullptr;       // List1(0)
    HWND m_clearButton = nullptr; // Command1(0)
    HWND m_feedback = nullptr;    // Text1(0)
    std::array<HWND, quiz::regionCount> m_regions{};
    // The region whose button is checked, as last seen; BN_CLICKED also
    // comes for a click on the button that is checked already.
    int m_checkedRegion = quiz::noRegion;
    // The control that had the focus when the window was last left.
    HWND m_lastFocus = nullptr;

    bool m_namesGiven = false;
    UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
    Font m_font;
    std::vector<std::pair<layout::Colour, Brush>> m_brushes;
    Icon m_bigIcon;
    Icon m_smallIcon;

    quiz::RowList m_codes; // List1(1), never shown
    // The feedback text exactly as the quiz wrote it; the box holds the same.
    std::string m_feedbackText;

    quiz::Quiz m_quiz{*this};
};

} // namespace win32
