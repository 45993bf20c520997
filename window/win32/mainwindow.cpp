// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "mainwindow.h"

#include "system.h"
#include "text.h"

#include <algorithm>
#include <commctrl.h>
#include <craterlakes/config.h>
#include <cstdlib>
#include <windowsx.h>

namespace win32 {

namespace {

constexpr wchar_t className[] = L"CraterLakesQuiz";
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD windowExStyle = 0;
// Control ids: 100 and up, by the control's row in the layout table; clear of
// IDOK and IDCANCEL, which the dialog keys send for Enter and Escape.
constexpr int firstControlId = 100;
constexpr int subclassId = 1;

// The order the controls are made in, which is their z-order. It gives the
// tab order (the feedback box, the list, the button, the regions), keeps the
// seven regions together as one group for the arrow keys, closed by the frame
// that follows them, and puts each label just before the control it names.
constexpr std::pair<std::string_view, int> creationOrder[] = {
    {"Text1", 0},   {"Label1", 0},  {"Label1", 1},  {"List1", 0},   {"Command1", 0},
    {"Option1", 0}, {"Option1", 1}, {"Option1", 2}, {"Option1", 3}, {"Option1", 4},
    {"Option1", 5}, {"Option1", 6}, {"Frame1", -1},
};

// The focus mark on the button: a solid frame two pixels wide.
void drawFocusMark(HDC dc, RECT rect)
{
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int ring = 0; ring < 2; ++ring) {
        FrameRect(dc, &rect, black);
        InflateRect(&rect, -1, -1);
    }
}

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

} // namespace

MainWindow::MainWindow(HINSTANCE instance) : m_instance(instance)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (!registerClass(instance, &MainWindow::windowProc)) {
        std::abort();
    }

    // Made at the system's DPI, then laid out again at the window's own once it exists.
    const UINT dpi = system::dpiFor(nullptr);
    const SIZE client{layout::toPixels(layout::clientArea.width, static_cast<int>(dpi)),
                      layout::toPixels(layout::clientArea.height, static_cast<int>(dpi))};
    const SIZE outer = system::outerSize(client, windowStyle, windowExStyle, dpi);
    const std::wstring title = widen(layout::windowTitle(CRATER_LAKES_MAKER_URL));
    CreateWindowExW(windowExStyle, className, title.c_str(), windowStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, instance, this);
    if (!m_window) {
        std::abort();
    }
}

MainWindow::~MainWindow()
{
    if (m_window) {
        DestroyWindow(m_window);
    }
}

HWND MainWindow::control(std::string_view name, int index) const
{
    const layout::Control *wanted = &layout::control(name, index);
    for (const auto &[entry, window] : m_controls) {
        if (entry == wanted) {
            return window;
        }
    }
    return nullptr;
}

bool MainWindow::takeDialogMessage(MSG &message)
{
    // An owner-drawn button is no push button to the dialog keys, so Enter
    // is given to it here.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
        message.hwnd == m_clearButton) {
        SendMessageW(m_clearButton, BM_CLICK, 0, 0);
        return true;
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
        onCreate();
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return onCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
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
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

void MainWindow::onCreate()
{
    m_dpi = system::dpiFor(m_window);
    fitClientArea();
    const auto table = layout::controls();
    for (const auto &[name, index] : creationOrder) {
        const layout::Control &entry = layout::control(name, index);
        const int row = static_cast<int>(&entry - table.data());
        m_controls.emplace_back(&entry, createControl(entry, firstControlId + row));
    }
    m_lakes = control("List1", 0);
    m_clearButton = control("Command1", 0);
    m_feedback = control("Text1", 0);
    for (int k = 0; k < quiz::regionCount; ++k) {
        m_regions[static_cast<std::size_t>(k)] = control("Option1", k);
    }
    SetWindowSubclass(m_lakes, &MainWindow::lakeListProc, subclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(m_feedback, &MainWindow::feedbackProc, subclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(control("Frame1"), &MainWindow::frameProc, subclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    // The list's label stands just before it, which names it too where the
    // accessibility services cannot be reached.
    m_namesGiven =
        system::setAccessibleName(m_lakes, widen(layout::control("Label1", 1).caption)) &&
        system::setAccessibleName(m_feedback, widen(layout::feedbackName));

    const int big = GetSystemMetrics(SM_CXICON);
    const int small = GetSystemMetrics(SM_CXSMICON);
    m_bigIcon.reset(static_cast<HICON>(
        LoadImageW(m_instance, L"IDI_ICON1", IMAGE_ICON, big, big, LR_DEFAULTCOLOR)));
    m_smallIcon.reset(static_cast<HICON>(
        LoadImageW(m_instance, L"IDI_ICON1", IMAGE_ICON, small, small, LR_DEFAULTCOLOR)));
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon.get()));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.get()));

    layOut();

    // The load step: fill the lake list before the window is first shown.
    m_quiz.ResetQuiz();
    setFeedbackText(quiz::assignmentText());
    m_lastFocus = m_feedback;
}

HWND MainWindow::createControl(const layout::Control &entry, int id)
{
    const wchar_t *windowClass = L"BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    switch (entry.kind) {
    case layout::Kind::Label:
        windowClass = L"STATIC";
        style |= SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX;
        break;
    case layout::Kind::Frame:
        // Closes the group of regions for the arrow keys.
        style |= BS_GROUPBOX | WS_GROUP;
        break;
    case layout::Kind::Radio:
        style |= BS_AUTORADIOBUTTON;
        if (entry.index == 0) {
            style |= WS_GROUP | WS_TABSTOP;
        }
        break;
    case layout::Kind::List:
        // Not LBS_NOINTEGRALHEIGHT: the list shows whole rows only.
        // Drawn by the window, for a focus mark a learner can see on its face.
        windowClass = L"LISTBOX";
        style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
    case layout::Kind::Button:
        style |= WS_TABSTOP | BS_OWNERDRAW;
        break;
    case layout::Kind::TextBox:
        // Without ES_AUTOHSCROLL the lines wrap at the box's width.
        windowClass = L"EDIT";
        style |= WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
    }
    const std::wstring caption = widen(entry.caption);
    return CreateWindowExW(exStyle, windowClass, caption.c_str(), style, 0, 0, 0, 0, m_window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_instance, nullptr);
}

RECT MainWindow::place(const layout::Control &entry) const
{
    const int dpi = static_cast<int>(m_dpi);
    int left = entry.place.left;
    int top = entry.place.top;
    if (entry.kind == layout::Kind::Radio) {
        const layout::Control &frame = layout::control("Frame1");
        left += frame.place.left;
        top += frame.place.top;
    }
    const int x = layout::toPixels(left, dpi);
    const int y = layout::toPixels(top, dpi);
    return {x, y, x + layout::toPixels(entry.place.width, dpi),
            y + layout::toPixels(entry.place.height, dpi)};
}

void MainWindow::layOut()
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
    Font font(CreateFontIndirectW(&face));

    for (const auto &[entry, window] : m_controls) {
        // The font first: the list's rows are measured by it, and the list
        // sizes itself to whole rows when it is placed.
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        if (window == m_lakes) {
            SendMessageW(m_lakes, LB_SETITEMHEIGHT, 0, MAKELPARAM(rowHeight(font.get()), 0));
        }
        const RECT rect = place(*entry);
        SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The controls let go of the old font before it is deleted.
    m_font = std::move(font);
    InvalidateRect(m_window, nullptr, TRUE);
}

void MainWindow::onDpiChanged(UINT dpi, const RECT &suggested)
{
    m_dpi = dpi;
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    fitClientArea();
    layOut();
}

void MainWindow::fitClientArea()
{
    // The client area is fixed in twips. The frame around it is what the
    // system draws at this DPI, so it is measured, not foretold.
    const int dpi = static_cast<int>(m_dpi);
    const SIZE wanted{layout::toPixels(layout::clientArea.width, dpi),
                      layout::toPixels(layout::clientArea.height, dpi)};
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

const layout::Control *MainWindow::entryOf(HWND window) const
{
    for (const auto &[entry, each] : m_controls) {
        if (each == window) {
            return entry;
        }
    }
    return nullptr;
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

LRESULT MainWindow::onCtlColor(HDC dc, HWND window)
{
    const layout::Control *entry = entryOf(window);
    if (!entry) {
        return DefWindowProcW(m_window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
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
    const HDC dc = GetDC(m_window);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(m_window, dc);
    return std::max(1, static_cast<int>(metrics.tmHeight));
}

void MainWindow::onDrawItem(const DRAWITEMSTRUCT &item)
{
    if (item.hwndItem == m_lakes) {
        drawLakeRow(item);
        return;
    }
    if (item.hwndItem != m_clearButton) {
        return;
    }
    const layout::Control &entry = layout::control("Command1", 0);
    RECT rect = item.rcItem;
    FillRect(item.hDC, &rect, brushFor(entry.back));
    // A raised edge, sunken while pressed, so it still reads as a button.
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawEdge(item.hDC, &rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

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
        InflateRect(&mark, -3, -3);
        drawFocusMark(item.hDC, mark);
    }
}

void MainWindow::drawLakeRow(const DRAWITEMSTRUCT &item)
{
    // The whole row each time, whatever changed: face, text, focus mark.
    const layout::Control &entry = layout::control("List1", 0);
    RECT rect = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &rect, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : brushFor(entry.back));
    if (item.itemID != static_cast<UINT>(-1)) {
        const std::wstring name = widen(lakeText(static_cast<int>(item.itemID)));
        RECT text = rect;
        text.left += 3;
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (item.itemState & ODS_FOCUS) {
        drawFocusMark(item.hDC, rect);
    }
}

void MainWindow::paintFrame(HWND frame)
{
    // The group box's own painting leaves its caption and the band above its
    // line in other colours; this one is all the frame's face.
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(frame, &paint);
    const layout::Control &entry = layout::control("Frame1");
    RECT rect;
    GetClientRect(frame, &rect);
    FillRect(dc, &rect, brushFor(entry.back));

    const HGDIOBJ old = SelectObject(dc, m_font.get());
    const std::wstring caption = widen(entry.caption);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    // An etched line in a darker and a lighter shade of the face, broken
    // where the caption sits on it.
    const COLORREF face = colourOf(entry.back);
    const auto shade = [face](int percent) {
        const auto scale = [percent](int channel) {
            return std::min(255, channel * percent / 100);
        };
        return RGB(scale(GetRValue(face)), scale(GetGValue(face)), scale(GetBValue(face)));
    };
    const int lineTop = rect.top + text.cy / 2;
    const RECT captionBox{rect.left + 6, rect.top, rect.left + 10 + text.cx, rect.top + text.cy};
    const auto frameLine = [&](COLORREF colour, int offset) {
        Brush brush(CreateSolidBrush(colour));
        const RECT sides[] = {
            {rect.left + offset, lineTop + offset, captionBox.left, lineTop + offset + 1},
            {captionBox.right, lineTop + offset, rect.right - 1 + offset, lineTop + offset + 1},
            {rect.left + offset, rect.bottom - 2 + offset, rect.right - 1 + offset,
             rect.bottom - 1 + offset},
            {rect.left + offset, lineTop + offset, rect.left + offset + 1,
             rect.bottom - 1 + offset},
            {rect.right - 2 + offset, lineTop + offset, rect.right - 1 + offset,
             rect.bottom - 1 + offset},
        };
        for (const RECT &side : sides) {
            FillRect(dc, &side, brush.get());
        }
    };
    frameLine(shade(62), 0);
    frameLine(shade(130), 1);

    RECT label = captionBox;
    label.left += 2;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(frame, &paint);
}

LRESULT CALLBACK MainWindow::frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self)
{
    switch (message) {
    case WM_PAINT:
        reinterpret_cast<MainWindow *>(self)->paintFrame(frame);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefSubclassProc(frame, message, wParam, lParam);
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

void MainWindow::onCommand(int id, int code)
{
    const HWND source = GetDlgItem(m_window, id);
    if (source == m_lakes) {
        if (code == LBN_SELCHANGE) {
            m_quiz.AnswerLake();
        }
        return;
    }
    if (source == m_clearButton) {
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
    const auto region = std::find(m_regions.begin(), m_regions.end(), source);
    if (region == m_regions.end() || code != BN_CLICKED) {
        return;
    }
    // BN_CLICKED also comes for the button that is checked already; only a
    // button that becomes checked is a choice.
    const int k = static_cast<int>(region - m_regions.begin());
    if (isRegionSelected(k) && k != m_checkedRegion) {
        m_checkedRegion = k;
        m_quiz.ChooseRegion(k);
    }
    keepRegionGroupReachable();
}

LRESULT CALLBACK MainWindow::lakeListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self)
{
    if (reinterpret_cast<MainWindow *>(self)->onLakeListMessage(message, wParam, lParam)) {
        return 0;
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

// The list box's own mouse and key handling, where it differs from what the
// learner needs: a press selects its row once and a slide with the button held
// selects nothing more; the navigation keys and Space answer the row they land
// on, counted from the caret. A typed letter is left to the list box, which
// moves to the next lake with that letter and reports it.
bool MainWindow::onLakeListMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(m_lakes);
        const LRESULT hit = SendMessageW(m_lakes, LB_ITEMFROMPOINT, 0, lParam);
        if (HIWORD(hit) == 0) {
            pickLake(LOWORD(hit));
        }
        return true;
    }
    case WM_MOUSEMOVE:
        return (wParam & MK_LBUTTON) != 0;
    case WM_LBUTTONUP:
        return true;
    case WM_CHAR:
        // Space is a key press of its own below. A letter goes to the next
        // lake that starts with it, in either case; some list boxes match
        // only the case typed.
        if (wParam == L' ') {
            return true;
        }
        if (wParam > L' ') {
            jumpToLetter(static_cast<wchar_t>(wParam));
            return true;
        }
        return false;
    case WM_KEYDOWN:
        break;
    default:
        return false;
    }

    const int count = static_cast<int>(SendMessageW(m_lakes, LB_GETCOUNT, 0, 0));
    const int caret = static_cast<int>(SendMessageW(m_lakes, LB_GETCARETINDEX, 0, 0));
    RECT client;
    GetClientRect(m_lakes, &client);
    const int rowHeight =
        std::max(1, static_cast<int>(SendMessageW(m_lakes, LB_GETITEMHEIGHT, 0, 0)));
    // A page is one row less than the list shows.
    const int page = std::max(1, static_cast<int>(client.bottom - client.top) / rowHeight - 1);
    int target = caret;
    switch (wParam) {
    case VK_UP:
        target = caret - 1;
        break;
    case VK_DOWN:
        target = caret + 1;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count - 1;
        break;
    case VK_PRIOR:
        target = caret - page;
        break;
    case VK_NEXT:
        target = caret + page;
        break;
    case VK_SPACE:
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // One column: nothing lies beside the caret.
        return true;
    default:
        return false;
    }
    if (count > 0) {
        pickLake(std::clamp(target, 0, count - 1));
    }
    return true;
}

void MainWindow::jumpToLetter(wchar_t letter)
{
    const int count = static_cast<int>(SendMessageW(m_lakes, LB_GETCOUNT, 0, 0));
    const int caret = static_cast<int>(SendMessageW(m_lakes, LB_GETCARETINDEX, 0, 0));
    for (int step = 1; step <= count; ++step) {
        const int row = (caret + step) % count;
        const std::wstring name = widen(lakeText(row));
        if (!name.empty() && CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.c_str(), 1,
                                            &letter, 1) == CSTR_EQUAL) {
            pickLake(row);
            return;
        }
    }
}

void MainWindow::pickLake(int row)
{
    if (row < 0 || row == selectedLake()) {
        return;
    }
    SendMessageW(m_lakes, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE; a pick is reported as the list
    // reports the learner's own.
    onCommand(GetDlgCtrlID(m_lakes), LBN_SELCHANGE);
}

LRESULT CALLBACK MainWindow::feedbackProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR)
{
    // A multi-line edit control asks for every key, Tab included; this one
    // is only read, so Tab and Shift+Tab move on as in the rest of the window.
    if (message == WM_GETDLGCODE) {
        return DefSubclassProc(box, message, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

void MainWindow::keepRegionGroupReachable()
{
    // A region button loses its tab stop when another is checked, and the
    // rules uncheck them all after every answer: then the first one takes it
    // back, or Tab would pass the whole group by.
    if (m_checkedRegion != quiz::noRegion) {
        return;
    }
    const HWND first = m_regions.front();
    SetWindowLongPtrW(first, GWL_STYLE, GetWindowLongPtrW(first, GWL_STYLE) | WS_TABSTOP);
}

void MainWindow::announce(std::wstring_view line)
{
    const HWND focus = GetFocus();
    system::announce(focus && IsChild(m_window, focus) ? focus : m_lakes, line);
}

void MainWindow::clearLakes()
{
    SendMessageW(m_lakes, LB_RESETCONTENT, 0, 0);
}

void MainWindow::appendLake(std::string_view name)
{
    const std::wstring row = widen(name);
    SendMessageW(m_lakes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

void MainWindow::removeLake(int row)
{
    SendMessageW(m_lakes, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
}

std::string MainWindow::lakeText(int row) const
{
    const LRESULT length = SendMessageW(m_lakes, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(SendMessageW(m_lakes, LB_GETTEXT, static_cast<WPARAM>(row),
                                                      reinterpret_cast<LPARAM>(text.data()))));
    return narrow(text);
}

int MainWindow::selectedLake() const
{
    const LRESULT row = SendMessageW(m_lakes, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? quiz::noRow : static_cast<int>(row);
}

void MainWindow::setSelectedLake(int row)
{
    // -1 clears the selection; the caret, the keyboard's place, stays.
    SendMessageW(m_lakes, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

bool MainWindow::isRegionSelected(int region) const
{
    if (region < 0 || region >= quiz::regionCount) {
        return false;
    }
    return SendMessageW(m_regions[static_cast<std::size_t>(region)], BM_GETCHECK, 0, 0) ==
           BST_CHECKED;
}

void MainWindow::deselectRegion(int region)
{
    if (region < 0 || region >= quiz::regionCount) {
        return;
    }
    SendMessageW(m_regions[static_cast<std::size_t>(region)], BM_SETCHECK, BST_UNCHECKED, 0);
    if (region == m_checkedRegion) {
        m_checkedRegion = quiz::noRegion;
    }
    keepRegionGroupReachable();
}

std::string MainWindow::regionCaption(int region) const
{
    if (region < 0 || region >= quiz::regionCount) {
        return {};
    }
    return narrow(windowText(m_regions[static_cast<std::size_t>(region)]));
}

void MainWindow::setFeedbackText(std::string_view text)
{
    m_feedbackText = text;
    // An edit control breaks lines at CR LF, as the quiz writes them.
    const std::wstring shown = widen(text);
    SetWindowTextW(m_feedback, shown.c_str());
    if (IsWindowVisible(m_window)) {
        announce(std::wstring_view(shown).substr(0, shown.find(L"\r\n")));
    }
}

} // namespace win32
