// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The yardstick with the quiz's controls: the quiz's window, of the same
// size, style, manifest, font, colours and texts, with its standard controls
// made, placed and filled by hand the plain way before it is shown once. Each
// control is made as the quiz makes it, of the same class and styles and in
// the same order, the radio buttons inside the frame; what the quiz does
// beyond that (the frame's own face, its own focus marks, the accessibility
// names) is left out. It answers nothing; it only shows what the quiz shows
// at its start.

#include <windows.h>
// Those that follow take the types of <windows.h>.
#include <commctrl.h>
#include <quiz/content.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <window/layout.h>
#include <window/win32/controlstyle.h>

namespace {

constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int dpi = USER_DEFAULT_SCREEN_DPI;
constexpr int firstId = 100;

using layout::Id;

HWND feedback = nullptr;
WNDPROC frameProc = nullptr;
std::vector<std::pair<layout::Colour, HBRUSH>> brushes;

std::wstring widen(std::string_view utf8)
{
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

COLORREF colourOf(layout::Colour colour)
{
    return layout::isSystemColour(colour) ? GetSysColor(layout::systemColourIndex(colour))
                                          : static_cast<COLORREF>(colour);
}

HBRUSH brushFor(layout::Colour colour)
{
    for (const auto &[known, brush] : brushes) {
        if (known == colour) {
            return brush;
        }
    }
    brushes.emplace_back(colour, CreateSolidBrush(colourOf(colour)));
    return brushes.back().second;
}

const layout::Control *entryOf(HWND control)
{
    const auto table = layout::controls();
    const int row = GetDlgCtrlID(control) - firstId;
    return row >= 0 && row < static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(row)]
                                                            : nullptr;
}

void drawButton(const DRAWITEMSTRUCT &item)
{
    const layout::Control &button = layout::control(Id::Command1_0);
    RECT rect = item.rcItem;
    FillRect(item.hDC, &rect, brushFor(button.back));
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawEdge(item.hDC, &rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(item.hDC, widen(button.caption).c_str(), -1, &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&rect, -3, -3);
        DrawFocusRect(item.hDC, &rect);
    }
}

void drawRow(const DRAWITEMSTRUCT &item)
{
    RECT rect = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &rect,
             selected ? GetSysColorBrush(COLOR_HIGHLIGHT)
                      : brushFor(layout::control(Id::List1_0).back));
    if (item.itemID != static_cast<UINT>(-1)) {
        wchar_t name[128] = {};
        SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(name));
        rect.left += 3;
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextW(item.hDC, name, -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (item.itemState & ODS_FOCUS) {
        DrawFocusRect(item.hDC, &item.rcItem);
    }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        if (const layout::Control *entry = entryOf(reinterpret_cast<HWND>(lParam))) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, colourOf(entry->back));
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(brushFor(entry->back));
        }
        break;
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.CtlType == ODT_BUTTON) {
            drawButton(item);
        } else {
            drawRow(item);
        }
        return TRUE;
    }
    case WM_ACTIVATE:
        // The quiz's focus at its start.
        if (LOWORD(wParam) != WA_INACTIVE && feedback) {
            SetFocus(feedback);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int pixels(int twips)
{
    return layout::toPixels(twips, dpi);
}

// The frame holds the radio buttons, and their colours are the window's.
LRESULT CALLBACK frameWindowProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
        return SendMessageW(GetParent(frame), message, wParam, lParam);
    }
    return CallWindowProcW(frameProc, frame, message, wParam, lParam);
}

// Whether `entry` is the radio button made first in its parent, given the
// controls made so far, by their rows in the table.
bool firstOfItsGroup(const layout::Control &entry, const std::vector<HWND> &made)
{
    const auto table = layout::controls();
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (made[row] && table[row].kind == layout::Kind::Radio &&
            table[row].parent == entry.parent) {
            return false;
        }
    }
    return entry.kind == layout::Kind::Radio;
}

HWND createControl(HWND parent, HINSTANCE instance, const layout::Control &entry, int id,
                   bool opensGroup)
{
    const win32::ControlStyle styled = win32::controlStyle(entry, opensGroup);
    return CreateWindowExW(styled.exStyle, styled.windowClass, widen(entry.caption).c_str(),
                           styled.style, pixels(entry.place.left), pixels(entry.place.top),
                           pixels(entry.place.width), pixels(entry.place.height), parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = brushFor(layout::windowBack);
    windowClass.lpszClassName = L"CraterLakesControlsWindow";
    if (!RegisterClassExW(&windowClass)) {
        return 1;
    }
    RECT outer{0, 0, pixels(layout::clientArea.width), pixels(layout::clientArea.height)};
    AdjustWindowRectEx(&outer, windowStyle, FALSE, 0);
    const HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, widen(layout::windowTitle("")).c_str(),
                        windowStyle, CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                        outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    if (!window) {
        return 1;
    }

    LOGFONTW face{};
    face.lfHeight = -MulDiv(layout::fontPoints, dpi, 72);
    face.lfWeight = layout::fontWeight;
    face.lfCharSet = static_cast<BYTE>(layout::fontCharset);
    face.lfOutPrecision = OUT_TT_PRECIS;
    face.lfQuality = CLEARTYPE_QUALITY;
    face.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    widen(layout::fontFace).copy(face.lfFaceName, LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&face);

    // In the quiz's order, which is its tab order: a label just before the
    // control it names, the frame just before its radio buttons.
    const auto table = layout::controls();
    std::vector<HWND> made(table.size(), nullptr);
    const auto rowOf = [&](const layout::Control &entry) {
        return static_cast<std::size_t>(&entry - table.data());
    };
    HWND lakes = nullptr;
    for (const layout::Control *entry : layout::creationOrder()) {
        const HWND parent = entry->parent ? made[rowOf(layout::control(*entry->parent))] : window;
        const HWND control =
            createControl(parent, instance, *entry, firstId + static_cast<int>(rowOf(*entry)),
                          firstOfItsGroup(*entry, made));
        made[rowOf(*entry)] = control;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (entry->kind == layout::Kind::Frame) {
            frameProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&frameWindowProc)));
        } else if (entry->kind == layout::Kind::List) {
            lakes = control;
        } else if (entry->kind == layout::Kind::TextBox) {
            feedback = control;
        }
    }

    // The rows are as high as the font's line, and the list full before it is shown.
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    SendMessageW(lakes, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight, 0));
    // Placed again, the list fits its height to whole rows of that height.
    const layout::Control &list = layout::control(Id::List1_0);
    SetWindowPos(lakes, nullptr, 0, 0, pixels(list.place.width), pixels(list.place.height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int row = 0; row < quiz::lakeCount; ++row) {
        SendMessageW(lakes, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(widen(quiz::lakeName(row)).c_str()));
    }
    SetWindowTextW(feedback, widen(quiz::assignmentText()).c_str());

    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(font);
    for (const auto &[colour, brush] : brushes) {
        DeleteObject(brush);
    }
    return static_cast<int>(message.wParam);
}
