// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The Win32 window under the behaviour suite: input through SendInput by the
// Win32 test driver, the state read back through the Win32 API, the pixels
// from the screen.

#include "driver.h"
#include "play.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <win32/driver.h>
#include <window/win32/text.h>

namespace behaviour {
namespace {

// Plays the suite's scenarios on a real window held by m_screen, which sends the input and settles
// the window after it. The constructor may first change the DPI and the system colours, as
// environment variables ask, and the destructor puts the colours back. Both pictures take one
// path: dib() makes a bitmap, GDI draws into it, and take() copies its pixels out after a flush.
// made() walks the child windows through collect(), and tabOrder() sifts that same list, so the
// order of the walk matters to both. Colours and pixels leave here as 0xRRGGBB, whatever order
// Windows keeps them in.
class Win32Driver final : public Driver
{
public:
    Win32Driver()
    {
        // Input sent through SendInput is queued at once; a short quiet spell
        // after it is enough for the window to have taken it in.
        const char *quiet = std::getenv("CRATER_LAKES_QUIET_MS");
        // Unset, zero, negative or not a number, the variable gives 5; "20" gives 20.
        m_screen.setQuietSpell(quiet && std::atoi(quiet) > 0 ? static_cast<DWORD>(std::atoi(quiet))
                                                             : 5);
        // At another DPI when the test asks for one, as a move to another monitor does it.
        if (const char *dpi = std::getenv("CRATER_LAKES_TEST_DPI"); dpi && std::atoi(dpi) > 0) {
            m_dpi = std::atoi(dpi);
            // WM_DPICHANGED carries the horizontal DPI in the low word and the vertical in the
            // high one, so 120 becomes 0x00780078. Its other argument is the rectangle proposed
            // for the window, and here that is the one it already has.
            const WPARAM both = MAKEWPARAM(m_dpi, m_dpi);
            RECT frame;
            GetWindowRect(m_screen.window().handle(), &frame);
            SendMessageW(m_screen.window().handle(), WM_DPICHANGED, both,
                         reinterpret_cast<LPARAM>(&frame));
            m_screen.settle();
        }
        // Another colour scheme when the test asks for one, as a school's or
        // a high-contrast one gives: the faces and texts the table leaves to
        // the system must follow it.
        if (const char *scheme = std::getenv("CRATER_LAKES_TEST_SCHEME"); scheme && *scheme) {
            for (std::size_t at = 0; at < scheme_.size(); ++at) {
                // Read before setScheme() runs, since afterwards GetSysColor would give the new
                // colours and the old ones would be lost.
                m_schemeBefore[at] = GetSysColor(scheme_[at].index);
            }
            setScheme(scheme_);
        }
    }
    ~Win32Driver() override
    {
        // The mark is still there when no scheme was set, and then nothing is touched.
        // SetSysColors changes the whole session and not just this window, so without this step
        // the test's colours would outlast it.
        if (m_schemeBefore[0] != CLR_INVALID) {
            // A copy of the scheme for its indices; the saved colours replace its own. The members
            // still live while the destructor's body runs, so setScheme() can use m_screen.
            std::array<SchemeColour, 4> before = scheme_;
            for (std::size_t at = 0; at < before.size(); ++at) {
                before[at].colour = m_schemeBefore[at];
            }
            setScheme(before);
        }
    }

    void clickRegion(int region, bool twice) override
    {
        RECT client;
        GetClientRect(m_screen.region(region), &client);
        // Seven pixels in from the left edge and half way down: a control 20 high is clicked at
        // (7, 10).
        m_screen.click(m_screen.region(region), {7, client.bottom / 2}, twice);
    }
    void clickRow(int row, bool twice) override
    {
        m_screen.click(m_screen.lakes(), m_screen.rowCentre(row), twice);
    }
    void pressBelowRows() override
    {
        RECT client;
        GetClientRect(m_screen.lakes(), &client);
        const int count = static_cast<int>(SendMessageW(m_screen.lakes(), LB_GETCOUNT, 0, 0));
        // The place to press when the list is empty and there is no last row to go by.
        int y = 10;
        if (count > 0) {
            RECT last{};
            SendMessageW(m_screen.lakes(), LB_GETITEMRECT, static_cast<WPARAM>(count - 1),
                         reinterpret_cast<LPARAM>(&last));
            // Four pixels below the last row: one that ends at 130 gives 134. The rectangle is in
            // the list's client coordinates, as the click is, so nothing has to be converted.
            y = last.bottom + 4;
        }
        // Where the rows reach the bottom of the list or run past it, there is no empty space to
        // press and nothing is sent.
        if (y < client.bottom) {
            m_screen.click(m_screen.lakes(), {20, y});
        }
    }
    void slideRow(int row, int dy) override
    {
        const POINT from = m_screen.rowCentre(row);
        // The pointer keeps its column, and a positive dy moves it down.
        m_screen.slide(m_screen.lakes(), from, {from.x, from.y + dy});
    }
    void wheel(int notches) override { m_screen.wheel(m_screen.lakes(), notches); }
    void scrollTo(int top) override
    {
        m_screen.showRow(top);
        m_screen.settle();
    }
    void clickButton() override { m_screen.clickCentre(m_screen.button()); }
    void clickFeedback(int y) override { m_screen.click(m_screen.feedback(), {40, y}); }

    // Wine 8 gives no touch input: InitializeTouchInjection is unimplemented there.
    bool touches() override { return false; }
    // The four finger inputs do nothing and report nothing, so a scenario has to ask touches()
    // first, or it would wait for a change that does not come.
    void tapRow(int) override {}
    void tapControl(layout::Id) override {}
    void swipeRow(int, int, bool) override {}
    void longPressRow(int) override {}

    void key(Key key) override
    {
        static const WORD keys[] = {VK_UP,    VK_DOWN, VK_LEFT,  VK_RIGHT,  VK_HOME, VK_END,
                                    VK_PRIOR, VK_NEXT, VK_SPACE, VK_RETURN, VK_TAB,  VK_TAB};
        // The table is indexed by the value of the Key, so it must keep the order of that
        // enumeration. Tab and BackTab share VK_TAB and are told apart by the second argument.
        m_screen.key(keys[static_cast<int>(key)], key == Key::BackTab);
    }
    void type(const std::string &text) override { m_screen.type(win32::widen(text)); }
    void chord(Modifier modifier, const std::string &letter) override
    {
        // Whatever is not Alt is sent with Ctrl.
        m_screen.type(win32::widen(letter), modifier == Modifier::Alt ? VK_MENU : VK_CONTROL);
    }
    void paste(const std::string &text) override
    {
        // The text must be in the clipboard before the key is sent, as the window reads it from
        // there when it handles the key.
        m_screen.setClipboardText(win32::widen(text));
        m_screen.key('V', false, true);
    }
    void focus(layout::Id id) override
    {
        // SetFocus, like GetFocus in state(), works on windows of the calling thread, so the tests
        // must run on the thread that made the quiz's window.
        SetFocus(m_screen.control(id));
        m_screen.settle();
    }
    void leaveAndComeBack() override
    {
        // A second top-level window takes the foreground, so that the quiz loses its activation
        // and gets it back as it would beside another program.
        const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                           0, 120, 120, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(other);
        // The foreground may change some time after the call, so the window is settled until it
        // has. The limit of 200 turns keeps a system that refuses the change from hanging the
        // test.
        for (int wait = 0; wait < 200 && GetForegroundWindow() != other; ++wait) {
            m_screen.settle();
        }
        const HWND window = m_screen.window().handle();
        SetForegroundWindow(window);
        for (int wait = 0; wait < 200 && GetForegroundWindow() != window; ++wait) {
            m_screen.settle();
        }
        // Destroyed after the wait for the quiz's window, because Windows picks the next window to
        // activate when the active one goes, and that choice could be a different one.
        DestroyWindow(other);
        m_screen.settle();
    }

    State state() override
    {
        State state;
        state.rows = m_screen.rows();
        state.selected = m_screen.selectedRow();
        state.caret = m_screen.caretRow();
        state.top = m_screen.topRow();
        state.visibleRows = m_screen.visibleRows();
        state.checked = m_screen.checkedRegion();
        state.feedback = m_screen.boxText();
        // Where the focused window has no entry in the table, the focus stays unset.
        if (const layout::Control *entry = m_screen.window().entryOf(GetFocus())) {
            state.focus = entry->id;
        }
        return state;
    }

    Image sampleText(layout::Id id, const std::string &text, std::uint32_t face) override
    {
        const HWND control = m_screen.control(id);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        const std::wstring caption = win32::widen(text);
        const int length = static_cast<int>(caption.size());
        const HDC source = GetDC(control);
        const HDC copy = CreateCompatibleDC(source);
        // The font goes in before the text is measured, because the extent depends on the font
        // selected in the device context. The font belongs to the control and is not deleted
        // below.
        const HGDIOBJ oldFont = SelectObject(copy, font);
        SIZE size{};
        GetTextExtentPoint32W(copy, caption.c_str(), length, &size);
        // Room for four pixels at each side and two above and below, which is where TextOutW
        // starts: a text of 60 by 13 gives an image of 68 by 17.
        Image image{size.cx + 8, size.cy + 4, {}};
        void *bits = nullptr;
        const HBITMAP bitmap = dib(copy, image, &bits);
        const HGDIOBJ old = SelectObject(copy, bitmap);
        const RECT all{0, 0, image.width, image.height};
        // `face` has red in its high byte, while a COLORREF has it in the low one, so the parts
        // are taken out and put together again.
        const HBRUSH brush =
            CreateSolidBrush(RGB(face >> 16 & 0xFF, face >> 8 & 0xFF, face & 0xFF));
        FillRect(copy, &all, brush);
        DeleteObject(brush);
        // Without this the text would bring its own background colour and cover the face just
        // filled in.
        SetBkMode(copy, TRANSPARENT);
        SetTextColor(copy, RGB(0, 0, 0));
        TextOutW(copy, 4, 2, caption.c_str(), length);
        // GDI may hold drawing calls back in a batch. The bits are read straight from memory
        // afterwards, so the batch must be carried out first.
        GdiFlush();
        take(image, bits);
        // The old objects go back in first, since a bitmap cannot be deleted properly while a
        // device context still has it selected.
        SelectObject(copy, old);
        SelectObject(copy, oldFont);
        DeleteObject(bitmap);
        DeleteDC(copy);
        ReleaseDC(control, source);
        return image;
    }

    Image grab() override
    {
        const HWND window = m_screen.window().handle();
        // What is waiting to be painted is painted first, as it would be the
        // moment the window has nothing else to do: on a busy machine the
        // last input can come in after the spell of quiet that settled it.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT client;
        GetClientRect(window, &client);
        // A client rectangle starts at 0, 0, so its right and bottom are the width and the height.
        Image image{client.right, client.bottom, {}};
        void *bits = nullptr;
        const HDC source = GetDC(window);
        const HDC copy = CreateCompatibleDC(source);
        const HBITMAP bitmap = dib(copy, image, &bits);
        const HGDIOBJ old = SelectObject(copy, bitmap);
        BitBlt(copy, 0, 0, image.width, image.height, source, 0, 0, SRCCOPY);
        GdiFlush();
        // Must come before DeleteObject, which frees the memory that `bits` points to.
        take(image, bits);
        SelectObject(copy, old);
        DeleteObject(bitmap);
        DeleteDC(copy);
        ReleaseDC(window, source);
        return image;
    }

    int dpi() override { return m_dpi; }

    // As Windows resolves them, for the scheme of the machine the test runs on.
    std::uint32_t systemColour(int index) override
    {
        const COLORREF colour = GetSysColor(index);
        // Turns a COLORREF, 0x00BBGGRR, round: the stored 0x00C0E0C8 is returned as 0x00C8E0C0.
        return static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
               static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
    }

    Rect rowRect(int row) override
    {
        RECT rect{};
        SendMessageW(m_screen.lakes(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&rect));
        // The list gives the row in its own client coordinates; the 2 has both corners moved into
        // those of the quiz's window.
        MapWindowPoints(m_screen.lakes(), m_screen.window().handle(),
                        reinterpret_cast<POINT *>(&rect), 2);
        // Right and bottom lie just outside the rectangle, so the plain difference is the size:
        // from 10 to 130 is 120 wide.
        return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    }

    Rect controlRect(layout::Id id) override
    {
        const RECT rect = m_screen.placeOf(m_screen.control(id));
        return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    }

    std::vector<Made> made() override
    {
        std::vector<Made> all;
        collect(m_screen.window().handle(), all);
        return all;
    }

    std::vector<layout::Id> tabOrder() override
    {
        // The dialog keys take the controls in z-order: each with a tab stop,
        // and every button of a radio group.
        std::vector<layout::Id> order;
        for (const Made &each : made()) {
            const HWND control = m_screen.control(each.id);
            const layout::Control &entry = layout::control(each.id);
            // A radio button counts whether or not it has the tab stop at the moment. Others need
            // both a table entry that takes the focus and the style, which is read from the live
            // window, so a tab stop missing there shows up in the order.
            if (entry.kind == layout::Kind::Radio ||
                (entry.takesFocus() && (GetWindowLongPtrW(control, GWL_STYLE) & WS_TABSTOP))) {
                order.push_back(each.id);
            }
        }
        return order;
    }

private:
    struct SchemeColour
    {
        int index;
        COLORREF colour;
    };
    // The list's face, the box's, and the two texts, none of them the classic ones.
    static constexpr std::array<SchemeColour, 4> scheme_ = {{
        {COLOR_INACTIVECAPTION, RGB(0xC8, 0xE0, 0xC0)},
        {COLOR_WINDOW, RGB(0xFF, 0xF4, 0xD0)},
        {COLOR_WINDOWTEXT, RGB(0x00, 0x00, 0x80)},
        {COLOR_BTNTEXT, RGB(0x50, 0x00, 0x00)},
    }};
    void setScheme(const std::array<SchemeColour, 4> &colours)
    {
        // SetSysColors wants the indices and the colours in two arrays of one length, so the pairs
        // are taken apart.
        std::array<int, 4> indices{};
        std::array<COLORREF, 4> values{};
        for (std::size_t at = 0; at < colours.size(); ++at) {
            indices[at] = colours[at].index;
            values[at] = colours[at].colour;
        }
        SetSysColors(static_cast<int>(colours.size()), indices.data(), values.data());
        // Paints the window and its children anew at once, so that the next grab does not show the
        // old colours.
        RedrawWindow(m_screen.window().handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        m_screen.settle();
    }
    // A bitmap of `image`'s size, 32 bits a pixel, top down.
    static HBITMAP dib(HDC dc, const Image &image, void **bits)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = image.width;
        info.bmiHeader.biHeight = -image.height; // top down
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel each row already ends on the four-byte boundary a bitmap needs. There
        // is no padding between the rows, and take() can copy them in one run.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    }
    static void take(Image &image, const void *bits)
    {
        const auto *pixels = static_cast<const std::uint32_t *>(bits);
        image.pixels.assign(pixels, pixels + static_cast<std::size_t>(image.width * image.height));
        for (std::uint32_t &pixel : image.pixels) {
            pixel &= 0x00FFFFFF; // BGRA in memory reads as 0xAARRGGBB
        }
    }
    // Lists the children of one window from the top of the z-order down, and a frame's own
    // children straight after the frame. tabOrder() takes its order from this.
    void collect(HWND parent, std::vector<Made> &all)
    {
        for (HWND child = GetWindow(parent, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            const layout::Control *entry = m_screen.window().entryOf(child);
            const layout::Control *container = m_screen.window().entryOf(parent);
            RECT rect;
            GetWindowRect(child, &rect);
            // From screen coordinates into the parent's: a child at 310 whose parent's client area
            // begins at 300 stands at 10. A control in a frame is thus placed within the frame,
            // while rowRect() measures from the quiz's window.
            MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT *>(&rect), 2);
            // One character more for the closing zero. The text is then cut to the count that was
            // really copied, as the length asked for beforehand may be larger; an empty caption
            // ends up empty.
            std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
            // The list and the box show the quiz's rows and text, no caption.
            const bool captioned = !entry || (entry->kind != layout::Kind::List &&
                                              entry->kind != layout::Kind::TextBox);
            all.push_back({entry ? entry->id : layout::Id::Label1_0,
                           container ? std::optional(container->id) : std::nullopt,
                           {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top},
                           captioned ? win32::narrow(text) : std::string()});
            // Only frames of the table are entered, so the inner windows of other controls are not
            // listed.
            if (entry && entry->kind == layout::Kind::Frame) {
                collect(child, all);
            }
        }
    }

    driver::Driver m_screen;
    int m_dpi = 96;
    // CLR_INVALID is no colour that RGB() can make, so the first element also tells the destructor
    // whether a scheme was set.
    std::array<COLORREF, 4> m_schemeBefore{CLR_INVALID, CLR_INVALID, CLR_INVALID, CLR_INVALID};
};

} // namespace

std::unique_ptr<Driver> makeDriver()
{
    // Each call builds a new driver, and the environment variables are read again with it.
    return std::make_unique<Win32Driver>();
}

} // namespace behaviour
