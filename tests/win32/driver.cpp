// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "driver.h"

#include <algorithm>
#include <quiz/board.h>
#include <stdexcept>
#include <window/win32/text.h>

namespace driver {

// Plays the real window with injected mouse and keyboard input and reads back what its controls
// show. Actions collect INPUT records and pass them to send(), which injects them, pumps messages
// until they have arrived and ends with settle(), which pumps until the queue is quiet. The
// readers ask the controls directly, so they are meant to follow an action that has returned.
// Injected keys go to the foreground window, so the constructor waits for its window to get there
// and throws if it does not.
Driver::Driver() : m_window(std::make_unique<win32::MainWindow>(GetModuleHandleW(nullptr)))
{
    const HWND window = m_window->handle();
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetForegroundWindow(window);
    // The window manager maps and activates the window in its own time.
    for (int wait = 0; wait < 200 && GetForegroundWindow() != window; ++wait) {
        // Sleeping alone would not do: the window is activated through messages, and settle() is
        // what pumps them.
        settle();
        Sleep(10);
    }
    if (GetForegroundWindow() != window) {
        throw std::runtime_error("the window never became the foreground window");
    }
    settle();
}

Driver::~Driver() = default;

// Returns after m_quietMs without a message that counts, or after 3000 ms in all, and does not
// tell which. Ticks are subtracted unsigned, so a wrap of the counter to 0 does no harm.
void Driver::settle()
{
    // Input comes through the Wine server and the X server; a moment with
    // no message at all means it has all arrived.
    DWORD quietSince = GetTickCount();
    const DWORD start = quietSince;
    while (GetTickCount() - quietSince < m_quietMs && GetTickCount() - start < 3000) {
        MSG message;
        bool any = false;
        // The overall limit holds here too, since a steady stream of messages would never let this
        // loop run dry.
        while (GetTickCount() - start < 3000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A blinking caret's timer ticks on; it is no sign of input.
            constexpr UINT caretTimer = 0x0118; // WM_SYSTIMER
            any = any || (message.message != caretTimer && message.message != WM_TIMER);
            // A message the window has taken must not be dispatched a second time.
            if (!m_window->takeDialogMessage(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        // The high word tells what is in the queue now; the low word tells only what has been
        // added since the last look.
        if (any || HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) != 0) {
            quietSince = GetTickCount();
        } else {
            // Sleeps for 1 ms at most, so the loop neither spins nor misses the end of the quiet
            // time.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
    }
}

// Takes a point in the control's client area and only adds the move to the batch. The screen
// position is fixed here, so the control must not move before send().
void Driver::moveTo(HWND control, POINT where, std::vector<INPUT> &inputs) const
{
    ClientToScreen(control, &where);
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT move{};
    move.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 across the virtual screen; the
    // pixel's centre, so that rounding cannot land on its neighbour.
    move.mi.dx = static_cast<LONG>(((where.x - left) * 65536LL + 32768) / width);
    // With a virtual screen 768 high from 0, y 100 gives (6553600 + 32768) / 768 = 8576, the
    // middle of that pixel's 85.3 units. The LL keeps the product in 64 bits.
    move.mi.dy = static_cast<LONG>(((where.y - top) * 65536LL + 32768) / height);
    // Without VIRTUALDESK the range would span the primary monitor only and not match the metrics
    // above.
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    inputs.push_back(move);
}

void Driver::send(std::vector<INPUT> inputs)
{
    // A key no keyboard has closes the input: input arrives in the order it
    // was sent, so once its release is here, everything before it is too.
    INPUT marker{};
    marker.type = INPUT_KEYBOARD;
    marker.ki.wVk = VK_F24;
    inputs.push_back(marker);
    marker.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(marker);
    // One call for the whole batch, so no other input can slip in between a press and its release.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    const DWORD start = GetTickCount();
    bool arrived = false;
    // If the marker does not come within 3000 ms the wait ends without an error.
    while (!arrived && GetTickCount() - start < 3000) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            continue;
        }
        // Both marker messages are dropped here so that the window does not see them; only the
        // release ends the wait.
        if ((message.message == WM_KEYUP || message.message == WM_KEYDOWN) &&
            message.wParam == VK_F24) {
            arrived = message.message == WM_KEYUP;
            continue;
        }
        if (!m_window->takeDialogMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    settle();
}

void Driver::click(HWND control, POINT where, bool twice)
{
    std::vector<INPUT> inputs;
    moveTo(control, where, inputs);
    INPUT button{};
    button.type = INPUT_MOUSE;
    for (int press = 0; press < (twice ? 2 : 1); ++press) {
        button.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs.push_back(button);
        button.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        inputs.push_back(button);
    }
    send(std::move(inputs));
}

void Driver::clickCentre(HWND control)
{
    RECT client;
    GetClientRect(control, &client);
    click(control, {client.right / 2, client.bottom / 2});
}

void Driver::clickRegion(int k)
{
    RECT client;
    GetClientRect(region(k), &client);
    // On the round button itself, at the left.
    click(region(k), {7, client.bottom / 2});
}

void Driver::clickRow(int row, bool twice)
{
    // Scroll first: rowCentre() depends on the scroll position, and a row out of sight has no
    // point to click.
    showRow(row);
    click(lakes(), rowCentre(row), twice);
}

void Driver::slide(HWND control, POINT from, POINT to)
{
    std::vector<INPUT> inputs;
    moveTo(control, from, inputs);
    INPUT button{};
    button.type = INPUT_MOUSE;
    button.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs.push_back(button);
    // Six moves with the button down. From y 10 to y 70 they stop at 20, 30 and so on to 70, while
    // x swings 2 pixels about from.x, so the pointer moves even when y does not. to.x is not used.
    for (int step = 1; step <= 6; ++step) {
        moveTo(control, {from.x + (step % 2 ? 2 : -2), from.y + (to.y - from.y) * step / 6},
               inputs);
    }
    button.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    inputs.push_back(button);
    send(std::move(inputs));
}

void Driver::wheel(HWND control, int notches)
{
    RECT client;
    GetClientRect(control, &client);
    std::vector<INPUT> inputs;
    moveTo(control, {client.right / 2, client.bottom / 2}, inputs);
    INPUT turn{};
    turn.type = INPUT_MOUSE;
    turn.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // Windows counts turns away from the user as positive, so 2 notches become -240 and scroll
    // down.
    turn.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA * notches);
    inputs.push_back(turn);
    send(std::move(inputs));
}

// Sends nothing itself, so several presses can share one batch. Modifiers go down before the key
// and come up after it, in reverse order.
void addKeyPress(std::vector<INPUT> &inputs, WORD virtualKey, bool shift, bool control)
{
    INPUT key{};
    key.type = INPUT_KEYBOARD;
    const auto press = [&](WORD vk, bool down) {
        key.ki.wVk = vk;
        key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        key.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        inputs.push_back(key);
    };
    if (shift) {
        press(VK_SHIFT, true);
    }
    if (control) {
        press(VK_CONTROL, true);
    }
    press(virtualKey, true);
    press(virtualKey, false);
    if (control) {
        press(VK_CONTROL, false);
    }
    if (shift) {
        press(VK_SHIFT, false);
    }
}

void Driver::key(WORD virtualKey, bool shift, bool control)
{
    std::vector<INPUT> inputs;
    addKeyPress(inputs, virtualKey, shift, control);
    send(std::move(inputs));
}

// Sends characters rather than keys, so Cyrillic needs no matching keyboard layout. `held` is a
// virtual key kept down throughout, or 0 for none.
void Driver::type(std::wstring_view text, WORD held)
{
    std::vector<INPUT> inputs;
    INPUT modifier{};
    modifier.type = INPUT_KEYBOARD;
    modifier.ki.wVk = held;
    modifier.ki.wScan = static_cast<WORD>(MapVirtualKeyW(held, MAPVK_VK_TO_VSC));
    if (held) {
        inputs.push_back(modifier);
    }
    for (const wchar_t character : text) {
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        // For a Unicode event the scan code carries one UTF-16 unit and wVk must stay 0.
        key.ki.wScan = character;
        key.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(key);
        key.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        inputs.push_back(key);
    }
    if (held) {
        modifier.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(modifier);
    }
    send(std::move(inputs));
}

void Driver::setClipboardText(std::wstring_view text) const
{
    if (!OpenClipboard(m_window->handle())) {
        return;
    }
    // Emptying also makes the window the clipboard's owner, which has to come before setting data.
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto *copy = static_cast<wchar_t *>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = L'\0';
    GlobalUnlock(memory);
    // The clipboard owns the memory once this succeeds, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

std::vector<std::string> Driver::rows() const
{
    std::vector<std::string> names;
    const int count = static_cast<int>(SendMessageW(lakes(), LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        // The length leaves out the terminator: "Taal" needs 5 characters of room, and the resize
        // then cuts the text back to 4.
        std::wstring text(
            static_cast<std::size_t>(SendMessageW(lakes(), LB_GETTEXTLEN, row, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(lakes(), LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
        names.push_back(win32::narrow(text));
    }
    return names;
}

int Driver::selectedRow() const
{
    // With nothing selected the list box answers LB_ERR, which is -1.
    return static_cast<int>(SendMessageW(lakes(), LB_GETCURSEL, 0, 0));
}

int Driver::caretRow() const
{
    if (SendMessageW(lakes(), LB_GETCOUNT, 0, 0) == 0) {
        return -1;
    }
    return static_cast<int>(SendMessageW(lakes(), LB_GETCARETINDEX, 0, 0));
}

int Driver::topRow() const
{
    return static_cast<int>(SendMessageW(lakes(), LB_GETTOPINDEX, 0, 0));
}

int Driver::visibleRows() const
{
    RECT client;
    GetClientRect(lakes(), &client);
    // The division drops a row shown in part: 85 pixels at 16 a row make 5.
    return client.bottom / static_cast<int>(SendMessageW(lakes(), LB_GETITEMHEIGHT, 0, 0));
}

// Asks every button instead of trusting the group to be exclusive; -1 means none is checked.
int Driver::checkedRegion() const
{
    int checked = -1;
    for (int k = 0; k < 7; ++k) {
        if (SendMessageW(region(k), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            if (checked != -1) {
                return -2; // two at once
            }
            checked = k;
        }
    }
    return checked;
}

std::string Driver::boxText() const
{
    const HWND box = feedback();
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), int(text.size()))));
    return win32::narrow(text);
}

// The quiz's own copy of the text, to hold against what boxText() reads from the control.
std::string Driver::boardText() const
{
    return m_window->quiz().feedbackText();
}

RECT Driver::placeOf(HWND control) const
{
    RECT rect;
    GetWindowRect(control, &rect);
    // Treats the rectangle as two points, turning screen positions into the main window's client
    // positions.
    MapWindowPoints(HWND_DESKTOP, m_window->handle(), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

POINT Driver::rowCentre(int row) const
{
    RECT rect{};
    SendMessageW(lakes(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void Driver::showRow(int row) const
{
    // Puts the row at the top even if it was already in sight, so topRow() can change. Near the
    // end the list stops at its last full page and the row shows lower down.
    SendMessageW(lakes(), LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
}

} // namespace driver
