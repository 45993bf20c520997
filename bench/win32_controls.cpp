// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The yardstick with the quiz's controls: the quiz's window, of the same
// size, style, manifest, font, colours and texts, with its standard controls
// made, placed and filled by hand the plain way before it is shown once. It
// answers nothing; it only shows what the quiz shows at its start.

#include <windows.h>
// Those that follow take the types of <windows.h>.
#include <commctrl.h>
#include <quiz/content.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <window/layout.h>

namespace {

constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int dpi = USER_DEFAULT_SCREEN_DPI;
constexpr int firstId = 100;

// The quiz's z-order, which is its tab order: the feedback box first, the
// frame after the regions it holds.
using layout::Id;
constexpr Id creationOrder[] = {
    Id::Text1_0,   Id::Label1_0,  Id::Label1_1,  Id::List1_0,   Id::Command1_0,
    Id::Option1_0, Id::Option1_1, Id::Option1_2, Id::Option1_3, Id::Option1_4,
    Id::Option1_5, Id::Option1_6, Id::Frame1,
};

HWND feedback = nullptr;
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
    case WM_DRAWITEM:
        drawRow(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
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

HWND createControl(HWND window, HINSTANCE instance, const layout::Control &entry, int id)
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
        style |= BS_GROUPBOX | WS_GROUP;
        break;
    case layout::Kind::Radio:
        style |= BS_AUTORADIOBUTTON | (entry.index == 0 ? WS_GROUP | WS_TABSTOP : 0);
        break;
    case layout::Kind::List:
        windowClass = L"LISTBOX";
        style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    case layout::Kind::Button:
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    case layout::Kind::TextBox:
        windowClass = L"EDIT";
        style |= WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    }
    int left = entry.place.left;
    int top = entry.place.top;
    if (entry.kind == layout::Kind::Radio) {
        left += layout::control(Id::Frame1).place.left;
        top += layout::control(Id::Frame1).place.top;
    }
    return CreateWindowExW(exStyle, windowClass, widen(entry.caption).c_str(), style, pixels(left),
                           pixels(top), pixels(entry.place.width), pixels(entry.place.height),
                           window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                           nullptr);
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

    const auto table = layout::controls();
    HWND lakes = nullptr;
    for (const Id id : creationOrder) {
        const layout::Control &entry = layout::control(id);
        const HWND control = createControl(window, instance, entry,
                                           firstId + static_cast<int>(&entry - table.data()));
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (entry.kind == layout::Kind::List) {
            lakes = control;
        } else if (entry.kind == layout::Kind::TextBox) {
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
