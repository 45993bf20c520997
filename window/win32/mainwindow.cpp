// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "mainwindow.h"

#include "controlstyle.h"
#include "system.h"
#include "text.h"

#include <algorithm>
#include <commctrl.h>
#include <craterlakes/config.h>
#include <windowsx.h>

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
// The feedback box's own menu.
constexpr UINT copyCommand = 1;
constexpr UINT selectAllCommand = 2;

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
    RECT text;
    GetClientRect(m_feedback, &text);
    const int inset = pixels(layout::focusWidth) + pixels(15);
    InflateRect(&text, -inset, -inset);
    SendMessageW(m_feedback, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&text));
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

COLORREF MainWindow::colourOf(layout::Colour colour) const
{
    // 0x00BBGGRR is the COLORREF layout already.
    return layout::isSystemColour(colour) ? GetSysColor(layout::systemColourIndex(colour))
                                          : static_cast<COLORREF>(colour);
}

HBRUSH MainWindow::brushFor(layout::Colour colour)
{
    if (layout::isSystemColour(colour)) {
        return GetSysColorBrush(layout::systemColourIndex(colour));
    }
    for (const auto &[known, brush] : m_brushes) {
        if (known == colour) {
            return brush.get();
        }
    }
    m_brushes.emplace_back(colour, Brush(CreateSolidBrush(colourOf(colour))));
    return m_brushes.back().second.get();
}

LRESULT MainWindow::onCtlColor(UINT message, HDC dc, HWND window)
{
    const layout::Control *entry = entryOf(window);
    if (!entry) {
        return DefWindowProcW(m_window, message, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(window));
    }
    SetBkColor(dc, colourOf(entry->back));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(brushFor(entry->back));
}

void MainWindow::onEraseBackground(HDC dc)
{
    RECT client;
    GetClientRect(m_window, &client);
    // The frame paints its own face, in paintFrame().
    FillRect(dc, &client, brushFor(layout::windowBack));
}

int MainWindow::rowHeight(HFONT font) const
{
    const WindowDC dc(m_window);
    const SelectedObject selected(dc.get(), font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return std::max(1, static_cast<int>(metrics.tmHeight));
}

void MainWindow::drawFocusMark(HDC dc, RECT rect) const
{
    // A solid ring of the focus colour, just inside `rect`.
    const Brush brush(CreateSolidBrush(static_cast<COLORREF>(layout::focusColour)));
    const int width = pixels(layout::focusWidth);
    const RECT sides[] = {
        {rect.left, rect.top, rect.right, rect.top + width},
        {rect.left, rect.bottom - width, rect.right, rect.bottom},
        {rect.left, rect.top, rect.left + width, rect.bottom},
        {rect.right - width, rect.top, rect.right, rect.bottom},
    };
    for (const RECT &side : sides) {
        FillRect(dc, &side, brush.get());
    }
}

void MainWindow::onDrawItem(const DRAWITEMSTRUCT &item)
{
    const layout::Control *entry = entryOf(item.hwndItem);
    if (!entry) {
        return;
    }
    if (entry->kind == layout::Kind::List) {
        drawRow(item, *entry);
    } else if (entry->kind == layout::Kind::Button) {
        drawButton(item, *entry);
    }
}

void MainWindow::drawButton(const DRAWITEMSTRUCT &item, const layout::Control &entry)
{
    const RECT &rect = item.rcItem;
    FillRect(item.hDC, &rect, brushFor(entry.back));
    // A raised edge, sunken while pressed, so it still reads as a button: in
    // shades of its own face, where DrawEdge's system greys would stand out
    // on it. Ring by ring from the outside in, each side of a ring ending
    // where the next begins, so that the corners are mitred as DrawEdge's are.
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const auto face = static_cast<layout::Colour>(colourOf(entry.back));
    const HBRUSH light = brushFor(layout::shade(face, layout::buttonLightPercent));
    const HBRUSH dark = brushFor(layout::shade(face, layout::buttonDarkPercent));
    const int edge = std::max(1, pixels(layout::buttonEdgeWidth));
    for (int ring = 0; ring < edge; ++ring) {
        const RECT side{rect.left + ring, rect.top + ring, rect.right - ring, rect.bottom - ring};
        const RECT top{side.left, side.top, side.right - 1, side.top + 1};
        const RECT left{side.left, side.top, side.left + 1, side.bottom - 1};
        const RECT bottom{side.left, side.bottom - 1, side.right, side.bottom};
        const RECT right{side.right - 1, side.top, side.right, side.bottom};
        FillRect(item.hDC, &top, pressed ? dark : light);
        FillRect(item.hDC, &left, pressed ? dark : light);
        FillRect(item.hDC, &bottom, pressed ? light : dark);
        FillRect(item.hDC, &right, pressed ? light : dark);
    }

    RECT label = item.rcItem;
    if (pressed) {
        OffsetRect(&label, 1, 1);
    }
    const std::wstring caption = widen(entry.caption);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    if (item.itemState & ODS_FOCUS) {
        RECT mark = item.rcItem;
        const int inset = pixels(layout::buttonMarkInset);
        InflateRect(&mark, -inset, -inset);
        drawFocusMark(item.hDC, mark);
    }
}

void MainWindow::drawRow(const DRAWITEMSTRUCT &item, const layout::Control &entry)
{
    // The whole row each time, whatever changed: face, text, focus mark. The
    // mark follows the window's own caret, which the list box itself loses
    // track of when its selection is cleared.
    RECT rect = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &rect, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : brushFor(entry.back));
    if (item.itemID == static_cast<UINT>(-1)) {
        return;
    }
    const std::wstring name = windowText(item.hwndItem, static_cast<int>(item.itemID));
    RECT text = rect;
    text.left += pixels(layout::rowTextInset);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item.hwndItem == m_lakes && static_cast<int>(item.itemID) == m_lakeList->caret() &&
        GetFocus() == m_lakes) {
        drawFocusMark(item.hDC, rect);
    }
}

void MainWindow::paintFrame(HDC dc, HWND frame, const layout::Control &entry)
{
    // The group box's own painting leaves its caption and the band above its
    // line in other colours; this one is all the frame's face.
    RECT rect;
    GetClientRect(frame, &rect);
    FillRect(dc, &rect, brushFor(entry.back));

    const SelectedObject font(dc, m_font.get());
    const std::wstring caption = widen(entry.caption);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    // An etched line in a darker and a lighter shade of the face, broken
    // where the caption sits on it.
    const int line = std::max(1, pixels(layout::etchWidth));
    const int lineTop = rect.top + text.cy / 2;
    const int gap = pixels(layout::captionGap);
    const int captionLeft = rect.left + pixels(layout::captionIndent);
    const RECT captionBox{captionLeft, rect.top, captionLeft + gap + text.cx + gap,
                          rect.top + text.cy};
    const auto frameLine = [&](layout::Colour colour, int offset) {
        const Brush brush(CreateSolidBrush(static_cast<COLORREF>(colour)));
        const int left = rect.left + offset;
        const int top = lineTop + offset;
        const int right = rect.right - 2 * line + offset;
        const int bottom = rect.bottom - 2 * line + offset;
        const RECT sides[] = {
            {left, top, captionBox.left, top + line},
            {captionBox.right, top, right + line, top + line},
            {left, bottom, right + line, bottom + line},
            {left, top, left + line, bottom + line},
            {right, top, right + line, bottom + line},
        };
        for (const RECT &side : sides) {
            FillRect(dc, &side, brush.get());
        }
    };
    const auto face = static_cast<layout::Colour>(colourOf(entry.back));
    frameLine(layout::shade(face, layout::etchDarkPercent), 0);
    frameLine(layout::shade(face, layout::etchLightPercent), line);

    RECT label = captionBox;
    label.left += gap;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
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
            paintFrame(paint.get(), control, *entry);
            return 0;
        }
        case WM_PRINTCLIENT:
            // What its radio buttons draw behind themselves: left to the
            // group box, that is the themed box over the window's own face,
            // drawn again for every button.
            paintFrame(reinterpret_cast<HDC>(wParam), control, *entry);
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
                drawFocusMark(dc.get(), rect);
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
    if (entry->kind == layout::Kind::Radio) {
        if (message == WM_GETDLGCODE) {
            return standardProc(control, message, wParam, lParam) | DLGC_WANTARROWS;
        }
        if (message == WM_KEYDOWN && onRadioArrow(control, static_cast<UINT>(wParam))) {
            return 0;
        }
    }
    if (entry->kind == layout::Kind::TextBox) {
        switch (message) {
        case WM_GETDLGCODE:
            // A multi-line edit control asks for every key, Tab included;
            // this one is only read, so Tab and Shift+Tab move on as in the
            // rest of the window.
            return standardProc(control, message, wParam, lParam) &
                   ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        case WM_CONTEXTMENU:
            showFeedbackMenu(control, lParam);
            return 0;
        default:
            break;
        }
    }
    return std::nullopt;
}

// The arrows move round the radio group, from the last button to the first
// and back, and choose the button they reach, as a dialog does with a group
// of siblings; the dialog manager does not go round a group inside a frame.
bool MainWindow::onRadioArrow(HWND radio, UINT key)
{
    int step = 0;
    if (key == VK_DOWN || key == VK_RIGHT) {
        step = 1;
    } else if (key == VK_UP || key == VK_LEFT) {
        step = -1;
    } else {
        return false;
    }
    std::vector<HWND> group;
    const HWND parent = GetParent(radio);
    for (const auto &[entry, window] : m_controls) {
        if (entry->kind == layout::Kind::Radio && GetParent(window) == parent) {
            group.push_back(window);
        }
    }
    const auto at = std::find(group.begin(), group.end(), radio);
    if (at == group.end()) {
        return false;
    }
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    const HWND next =
        group[static_cast<std::size_t>(((at - group.begin()) + step + count) % count)];
    SetFocus(next);
    SendMessageW(next, BM_CLICK, 0, 0);
    return true;
}

void MainWindow::showFeedbackMenu(HWND box, LPARAM where)
{
    // The system's edit menu speaks the system's language and offers to
    // change the text; this one is in Bulgarian and only reads.
    const Menu menu(CreatePopupMenu());
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    AppendMenuW(menu.get(), MF_STRING | (start == end ? MF_GRAYED : 0), copyCommand,
                widen(layout::copyText).c_str());
    AppendMenuW(menu.get(), MF_STRING, selectAllCommand, widen(layout::selectAllText).c_str());
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: at the box's top left corner.
        at = {0, 0};
        ClientToScreen(box, &at);
    }
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, box, nullptr));
    if (chosen == copyCommand) {
        SendMessageW(box, WM_COPY, 0, 0);
    } else if (chosen == selectAllCommand) {
        SendMessageW(box, EM_SETSEL, 0, -1);
    }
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
    // BN_CLICKED also comes for the button that is checked already; only a
    // button that becomes checked is a choice.
    const int k = entry->index;
    if (SendMessageW(source, BM_GETCHECK, 0, 0) == BST_CHECKED && k != m_checkedRegion) {
        m_checkedRegion = k;
        m_quiz.ChooseRegion(k);
    }
    keepRegionGroupReachable();
}

void MainWindow::keepRegionGroupReachable()
{
    // A region button loses its tab stop when another is checked, and the
    // rules uncheck them all after every answer: then the first one takes it
    // back, or Tab would pass the whole group by.
    if (m_checkedRegion != quiz::noRegion) {
        return;
    }
    const HWND first = control(layout::regionButton(0));
    SetWindowLongPtrW(first, GWL_STYLE, GetWindowLongPtrW(first, GWL_STYLE) | WS_TABSTOP);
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
    if (region < 0 || region >= quiz::regionCount) {
        return;
    }
    SendMessageW(control(layout::regionButton(region)), BM_SETCHECK, BST_UNCHECKED, 0);
    if (region == m_checkedRegion) {
        m_checkedRegion = quiz::noRegion;
    }
    keepRegionGroupReachable();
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
