// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "mainwindow.h"

#include "controlstyle.h"
#include "system.h"
#include "text.h"

#include <algorithm>
#include <commctrl.h>
#include <craterlakes/config.h>

namespace win32 {

namespace {

constexpr wchar_t className[] = L"CraterLakesQuiz";
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD windowExStyle = 0;
// Control ids: 100 and up, by the control's row in the layout table; clear of
// IDOK and IDCANCEL, which the dialog keys send for Enter and Escape.
constexpr int firstControlId = 100;
// Posted to the window by itself when it is made: what the first paint does
// not need is done once it is on the screen.
constexpr UINT afterFirstPaint = WM_APP + 1;

bool registerClass(HINSTANCE instance, LRESULT(CALLBACK *procedure)(HWND, UINT, WPARAM, LPARAM))
{
    WNDCLASSEXW windowClass{};
    if (GetClassInfoExW(instance, className, &windowClass)) {
        return true;
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0;
}

bool isContainer(layout::Kind kind)
{
    return kind == layout::Kind::Frame;
}

} // namespace

MainWindow::MainWindow(HINSTANCE instance) : m_instance(instance)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (!registerClass(instance, &MainWindow::windowProc)) {
        throw Failure{L"RegisterClassExW", GetLastError()};
    }

    // Made at the system's DPI, then laid out again at the window's own once it exists.
    const UINT dpi = system::dpiFor(nullptr);
    const SIZE client{layout::toPixels(layout::clientArea.width, static_cast<int>(dpi)),
                      layout::toPixels(layout::clientArea.height, static_cast<int>(dpi))};
    const SIZE outer = system::outerSize(client, windowStyle, windowExStyle, dpi);
    const std::wstring title = widen(layout::windowTitle(CRATER_LAKES_MAKER_URL));
    const HWND made =
        CreateWindowExW(windowExStyle, className, title.c_str(), windowStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, instance, this);
    if (!made) {
        throw m_failure.value_or(Failure{L"CreateWindowExW", GetLastError()});
    }
}

MainWindow::~MainWindow()
{
    if (m_window) {
        DestroyWindow(m_window);
    }
}

HWND MainWindow::control(layout::Id id) const
{
    for (const auto &[entry, window] : m_controls) {
        if (entry->id == id) {
            return window;
        }
    }
    return nullptr;
}

const layout::Control *MainWindow::entryOf(HWND window) const
{
    for (const auto &[entry, each] : m_controls) {
        if (each == window) {
            return entry;
        }
    }
    return nullptr;
}

bool MainWindow::takeDialogMessage(MSG &message)
{
    // An owner-drawn button is no push button to the dialog keys, so Enter
    // is given to it here.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        if (const layout::Control *entry = entryOf(message.hwnd);
            entry && entry->kind == layout::Kind::Button) {
            SendMessageW(message.hwnd, BM_CLICK, 0, 0);
            return true;
        }
    }
    return m_window && IsDialogMessageW(m_window, &message);
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self =
            static_cast<MainWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const LRESULT result = self->handleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->m_window = nullptr;
    }
    return result;
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return onCreate() ? 0 : -1;
    case WM_COMMAND:
        onCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return onCtlColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM:
        onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_ERASEBKGND:
        onEraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_ACTIVATE:
        onActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_NEXTDLGCTL:
        onNextControl(wParam, lParam);
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case afterFirstPaint:
        // The icons only show in the task bar and the window switcher.
        loadIcons();
        nameControls();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

bool MainWindow::onCreate()
{
    m_dpi = system::dpiFor(m_window);
    m_painter.setDpi(m_dpi);
    fitClientArea();
    // Each control is made at its place and given the font straight away;
    // moving them all again afterwards would cost a round of messages each.
    m_font = makeFont();
    const auto table = layout::controls();
    for (const layout::Control *entry : layout::creationOrder()) {
        const int row = static_cast<int>(entry - table.data());
        const HWND made = createControl(*entry, firstControlId + row);
        if (!made) {
            m_failure =
                Failure{L"CreateWindowExW (" + widen(entry->objectName()) + L")", GetLastError()};
            return false;
        }
        m_controls.emplace_back(entry, made);
        // Subclassed by hand, not through SetWindowSubclass: that keeps its
        // chain in a window property, which Wine looks up in its server on
        // every message the control gets.
        SetWindowLongPtrW(made, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_standardProcs.push_back(reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            made, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::controlProc))));
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
        if (entry->kind == layout::Kind::List) {
            // Rows as high as the font's line; placed again, the list fits
            // its height to whole rows of that height.
            SendMessageW(made, LB_SETITEMHEIGHT, 0, MAKELPARAM(rowHeight(m_font.get()), 0));
            const RECT rect = place(*entry);
            SetWindowPos(made, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    m_lakes = control(layout::Id::List1_0);
    m_lakeList.emplace(m_lakes, m_quiz);
    m_feedback = control(layout::Id::Text1_0);
    m_feedbackBox.emplace(m_feedback);
    std::vector<HWND> regions;
    for (int region = 0; region < quiz::regionCount; ++region) {
        regions.push_back(control(layout::regionButton(region)));
    }
    m_regions.emplace(std::move(regions));
    setFeedbackRect();

    // The load step, before the window is first shown. The list takes its
    // rows without working out its scroll bar and redrawing at each one.
    SendMessageW(m_lakes, WM_SETREDRAW, FALSE, 0);
    m_quiz.load();
    SendMessageW(m_lakes, WM_SETREDRAW, TRUE, 0);
    m_lastFocus = control(layout::startFocus());
    PostMessageW(m_window, afterFirstPaint, 0, 0);
    return true;
}

void MainWindow::nameControls()
{
    // COM and the accessibility services are no part of the first paint,
    // and the window is on the screen before a screen reader asks.
    // A label standing just before its control names it too, where the
    // services cannot be reached; these two have none.
    if (!m_com) {
        m_com.emplace();
    }
    m_namesGiven = m_com->started();
    for (const layout::Id named : {layout::Id::List1_0, layout::Id::Text1_0}) {
        m_namesGiven =
            system::setAccessibleName(control(named), widen(layout::accessibleName(named))) &&
            m_namesGiven;
    }
}

HWND MainWindow::createControl(const layout::Control &entry, int id)
{
    // The first button of its parent opens the group and takes the tab stop.
    const bool opensGroup =
        entry.kind == layout::Kind::Radio &&
        std::none_of(m_controls.begin(), m_controls.end(), [&](const auto &made) {
            return made.first->kind == layout::Kind::Radio && made.first->parent == entry.parent;
        });
    const ControlStyle styled = controlStyle(entry, opensGroup);
    const HWND parent = entry.parent ? control(*entry.parent) : m_window;
    const std::wstring caption = widen(entry.caption);
    const RECT rect = place(entry);
    return CreateWindowExW(styled.exStyle, styled.windowClass, caption.c_str(), styled.style,
                           rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_instance,
                           nullptr);
}

RECT MainWindow::place(const layout::Control &entry) const
{
    const int x = pixels(entry.place.left);
    const int y = pixels(entry.place.top);
    return {x, y, x + pixels(entry.place.width), y + pixels(entry.place.height)};
}

Font MainWindow::makeFont() const
{
    LOGFONTW face{};
    face.lfHeight = -MulDiv(layout::fontPoints, static_cast<int>(m_dpi), 72);
    face.lfWeight = layout::fontWeight;
    face.lfCharSet = static_cast<BYTE>(layout::fontCharset);
    face.lfOutPrecision = OUT_TT_PRECIS;
    face.lfQuality = CLEARTYPE_QUALITY;
    face.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    const std::wstring faceName = widen(layout::fontFace);
    faceName.copy(face.lfFaceName, LF_FACESIZE - 1);
    return Font(CreateFontIndirectW(&face));
}

void MainWindow::layOut()
{
    Font font = makeFont();
    for (const auto &[entry, window] : m_controls) {
        // The font first: the list's rows are measured by it, and the list
        // sizes itself to whole rows when it is placed.
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        if (entry->kind == layout::Kind::List) {
            SendMessageW(window, LB_SETITEMHEIGHT, 0, MAKELPARAM(rowHeight(font.get()), 0));
        }
        const RECT rect = place(*entry);
        SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The controls let go of the old font before it is deleted.
    m_font = std::move(font);
    setFeedbackRect();
    InvalidateRect(m_window, nullptr, TRUE);
}

void MainWindow::setFeedbackRect()
{
    // The text keeps clear of the ring the focus mark draws inside the box.
    m_feedbackBox->setTextInset(pixels(layout::focusWidth) + pixels(15));
}

void MainWindow::loadIcons()
{
    const int big = system::metric(SM_CXICON, m_dpi);
    const int small = system::metric(SM_CXSMICON, m_dpi);
    m_bigIcon.reset(static_cast<HICON>(
        LoadImageW(m_instance, L"IDI_ICON1", IMAGE_ICON, big, big, LR_DEFAULTCOLOR)));
    m_smallIcon.reset(static_cast<HICON>(
        LoadImageW(m_instance, L"IDI_ICON1", IMAGE_ICON, small, small, LR_DEFAULTCOLOR)));
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon.get()));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.get()));
}

void MainWindow::onDpiChanged(UINT dpi, const RECT &suggested)
{
    m_dpi = dpi;
    m_painter.setDpi(dpi);
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    fitClientArea();
    loadIcons();
    layOut();
}

void MainWindow::fitClientArea()
{
    // The client area is fixed in twips. The frame around it is what the
    // system draws at this DPI, so it is measured, not foretold.
    const SIZE wanted{pixels(layout::clientArea.width), pixels(layout::clientArea.height)};
    RECT outer;
    RECT client;
    GetWindowRect(m_window, &outer);
    GetClientRect(m_window, &client);
    const int width = wanted.cx + (outer.right - outer.left) - client.right;
    const int height = wanted.cy + (outer.bottom - outer.top) - client.bottom;
    if (client.right != wanted.cx || client.bottom != wanted.cy) {
        SetWindowPos(m_window, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT MainWindow::onCtlColor(UINT message, HDC dc, HWND window)
{
    const layout::Control *entry = entryOf(window);
    if (!entry) {
        return DefWindowProcW(m_window, message, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(window));
    }
    return reinterpret_cast<LRESULT>(m_painter.controlColours(dc, *entry));
}

void MainWindow::onEraseBackground(HDC dc)
{
    RECT client;
    GetClientRect(m_window, &client);
    // The frame paints its own face, in Painter::frame().
    FillRect(dc, &client, m_painter.brushFor(layout::windowBack));
}

int MainWindow::rowHeight(HFONT font) const
{
    const WindowDC dc(m_window);
    const SelectedObject selected(dc.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return std::max(1, static_cast<int>(metrics.tmHeight));
}

void MainWindow::onDrawItem(const DRAWITEMSTRUCT &item)
{
    const layout::Control *entry = entryOf(item.hwndItem);
    if (!entry) {
        return;
    }
    if (entry->kind == layout::Kind::List) {
        const bool marked = item.hwndItem == m_lakes && GetFocus() == m_lakes &&
                            static_cast<int>(item.itemID) == m_lakeList->caret();
        m_painter.row(item, *entry, marked);
    } else if (entry->kind == layout::Kind::Button) {
        m_painter.button(item, *entry);
    }
}

LRESULT CALLBACK MainWindow::controlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(control, GWLP_USERDATA));
    if (!self) {
        return DefWindowProcW(control, message, wParam, lParam);
    }
    if (const auto result = self->onControlMessage(control, message, wParam, lParam)) {
        return *result;
    }
    return self->standardProc(control, message, wParam, lParam);
}

LRESULT MainWindow::standardProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) const
{
    for (std::size_t at = 0; at < m_standardProcs.size(); ++at) {
        if (m_controls[at].second == control) {
            return CallWindowProcW(m_standardProcs[at], control, message, wParam, lParam);
        }
    }
    return DefWindowProcW(control, message, wParam, lParam);
}

// What the controls do differently from the standard ones: the frame paints
// its own face and passes its buttons' notifications on; every focusable
// control draws its focus mark; the lake list takes its mouse and keys its
// own way; the feedback box offers only what a box that is read can.
std::optional<LRESULT> MainWindow::onControlMessage(HWND control, UINT message, WPARAM wParam,
                                                    LPARAM lParam)
{
    const layout::Control *entry = entryOf(control);
    if (!entry) {
        return std::nullopt;
    }
    if (isContainer(entry->kind)) {
        switch (message) {
        case WM_PAINT: {
            const PaintDC paint(control);
            m_painter.frame(paint.get(), control, *entry, m_font.get());
            return 0;
        }
        case WM_PRINTCLIENT:
            // What its radio buttons draw behind themselves: left to the
            // group box, that is the themed box over the window's own face,
            // drawn again for every button.
            m_painter.frame(reinterpret_cast<HDC>(wParam), control, *entry, m_font.get());
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_COMMAND:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLOREDIT:
        case WM_DRAWITEM:
            return handleMessage(message, wParam, lParam);
        default:
            return std::nullopt;
        }
    }

    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_UPDATEUISTATE: {
        // The controls draw their own focus cue straight away on these, over
        // the mark; drawn again whole, the mark comes back or goes.
        const LRESULT result = standardProc(control, message, wParam, lParam);
        if (entry->takesFocus()) {
            InvalidateRect(control, nullptr, entry->kind != layout::Kind::List);
        }
        return result;
    }
    case WM_PAINT:
        if (entry->kind == layout::Kind::Radio || entry->kind == layout::Kind::TextBox ||
            (entry->kind == layout::Kind::List && SendMessageW(control, LB_GETCOUNT, 0, 0) == 0)) {
            // The control paints itself, and the mark goes on top: round the
            // radio button, round the box inside its edge, round an empty list.
            standardProc(control, message, wParam, lParam);
            if (GetFocus() == control) {
                RECT rect;
                GetClientRect(control, &rect);
                const WindowDC dc(control);
                m_painter.focusMark(dc.get(), rect);
            }
            return 0;
        }
        return std::nullopt;
    default:
        break;
    }

    if (control == m_lakes && m_lakeList->takeMessage(message, wParam, lParam)) {
        return 0;
    }
    if (entry->kind == layout::Kind::Radio && m_regions) {
        if (message == WM_GETDLGCODE) {
            return standardProc(control, message, wParam, lParam) | DLGC_WANTARROWS;
        }
        if (message == WM_KEYDOWN && m_regions->arrow(control, static_cast<UINT>(wParam))) {
            return 0;
        }
    }
    if (control == m_feedback) {
        return m_feedbackBox->takeMessage(
            message, lParam, [&] { return standardProc(control, message, wParam, lParam); });
    }
    return std::nullopt;
}

void MainWindow::onActivate(bool active)
{
    // Leaving and coming back keeps the focus where the learner left it.
    if (!active) {
        const HWND focus = GetFocus();
        if (focus && IsChild(m_window, focus)) {
            m_lastFocus = focus;
        }
    } else if (m_lastFocus) {
        SetFocus(m_lastFocus);
    }
}

void MainWindow::onNextControl(WPARAM wParam, LPARAM lParam)
{
    // What a dialog does with WM_NEXTDLGCTL, which the dialog keys send.
    HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                               : GetNextDlgTabItem(m_window, GetFocus(), wParam != 0);
    if (next) {
        SetFocus(next);
    }
}

void MainWindow::onCommand(HWND source, int code)
{
    const layout::Control *entry = entryOf(source);
    if (!entry) {
        return;
    }
    if (entry->id == layout::Id::Command1_0) {
        // An owner-drawn button takes a second click soon after the first as
        // a double click, with no press of its own; it is a press all the same.
        if (code == BN_CLICKED || code == BN_DOUBLECLICKED) {
            // The list is drawn once when it is full again, not at each row.
            SendMessageW(m_lakes, WM_SETREDRAW, FALSE, 0);
            m_quiz.ClearQuiz();
            SendMessageW(m_lakes, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(m_lakes, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
        }
        return;
    }
    if (entry->kind != layout::Kind::Radio || entry->name != "Option1" || code != BN_CLICKED) {
        return;
    }
    if (m_regions->clicked(entry->index)) {
        m_quiz.ChooseRegion(entry->index);
    }
}

void MainWindow::announce(std::wstring_view line)
{
    const HWND focus = GetFocus();
    system::announce(focus && IsChild(m_window, focus) ? focus : m_lakes, line);
}

void MainWindow::clearLakes()
{
    m_lakeList->clear();
}

void MainWindow::appendLake(std::string_view name)
{
    m_lakeList->append(name);
}

void MainWindow::removeLake(int row)
{
    m_lakeList->remove(row);
}

void MainWindow::setSelectedLake(int row)
{
    m_lakeList->setSelected(row);
}

void MainWindow::deselectRegion(int region)
{
    m_regions->deselect(region);
}

void MainWindow::setFeedbackText(std::string_view text)
{
    // An edit control breaks lines at CR LF, as the quiz writes them.
    const std::wstring shown = widen(text);
    SetWindowTextW(m_feedback, shown.c_str());
    if (IsWindowVisible(m_window)) {
        announce(std::wstring_view(shown).substr(0, shown.find(L"\r\n")));
    }
}

} // namespace win32
