// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The Win32 window under real input: layout at 96 and 144 dpi, colours on a
// grab, the font, a round by mouse and one by keyboard, the reset, the
// feedback box that takes no text, and the list's caret as the keyboard's place.

#include "driver.h"

#include <gtest/gtest.h>
#include <model/quizmodel.h>
#include <model/shown.h>
#include <oleacc.h>
#include <quiz/content.h>
#include <window/layout.h>
#include <window/win32/text.h>

namespace {

enum Region { Oceania, Asia, Africa, Europe, NorthAmerica, CentralAmerica, SouthAmerica };

std::vector<std::string> masterLakes()
{
    std::vector<std::string> names;
    for (const auto &[name, region] : model::lakeTable) {
        names.push_back(name);
    }
    return names;
}

int rowOf(const std::vector<std::string> &rows, const std::string &lake)
{
    const auto at = std::find(rows.begin(), rows.end(), lake);
    return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
}

class Win32Window : public testing::Test
{
protected:
    driver::Driver screen;

    void answer(int region, const std::string &lake)
    {
        screen.clickRegion(region);
        ASSERT_EQ(screen.checkedRegion(), region);
        const int row = rowOf(screen.rows(), lake);
        ASSERT_GE(row, 0) << lake;
        screen.clickRow(row);
    }

    // After every pick, answered or refused: nothing selected, no region.
    void expectNothingSelected() const
    {
        EXPECT_EQ(screen.selectedRow(), LB_ERR);
        EXPECT_EQ(screen.checkedRegion(), -1);
        EXPECT_FALSE(screen.window().quizState().RegionChosen);
    }

    void expectCaretOn(const std::string &lake) const
    {
        const std::vector<std::string> rows = screen.rows();
        const int caret = screen.caretRow();
        ASSERT_GE(caret, 0);
        ASSERT_LT(caret, static_cast<int>(rows.size()));
        EXPECT_EQ(rows[static_cast<std::size_t>(caret)], lake);
    }
};

TEST_F(Win32Window, firstDisplayShowsAllLakesAndTheAssignment)
{
    EXPECT_EQ(screen.rows(), masterLakes());
    expectNothingSelected();
    expectCaretOn("Албано");
    EXPECT_EQ(screen.topRow(), 0);
    EXPECT_TRUE(model::isAssignment(screen.boxText()));
    EXPECT_EQ(screen.boardText(), screen.boxText());
    EXPECT_EQ(screen.focus(), screen.feedback());

    const HWND window = screen.window().handle();
    EXPECT_EQ(win32::narrow([&] {
                  std::wstring title(256, L'\0');
                  title.resize(static_cast<std::size_t>(GetWindowTextW(window, title.data(), 256)));
                  return title;
              }()),
              "География - угаснали вулкани, езера");
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
}

// Every control at its place in pixels: twips over 15 at 96 dpi, over 10 at
// 144 after the window is told its DPI has changed; the list shrinks to whole
// rows; the font is made anew for the DPI.
TEST_F(Win32Window, controlsSitAtTheirPlacesAt96And144Dpi)
{
    struct Expected
    {
        layout::Id id;
        RECT at96;
        RECT at144;
    };
    const Expected table[] = {
        {layout::Id::Label1_0, {32, 0, 425, 25}, {48, 0, 638, 38}},
        {layout::Id::Frame1, {8, 32, 273, 201}, {12, 48, 410, 302}},
        {layout::Id::Option1_0, {16, 52, 265, 72}, {24, 78, 398, 108}},
        {layout::Id::Option1_6, {16, 172, 265, 192}, {24, 258, 398, 288}},
        {layout::Id::Label1_1, {288, 32, 481, 57}, {432, 48, 722, 86}},
        {layout::Id::Command1_0, {376, 168, 481, 193}, {564, 252, 722, 290}},
        {layout::Id::Text1_0, {8, 208, 481, 329}, {12, 312, 722, 494}},
    };
    const auto check = [&](UINT dpi, int clientWidth, int clientHeight) {
        EXPECT_EQ(screen.window().dpi(), dpi);
        RECT client;
        GetClientRect(screen.window().handle(), &client);
        EXPECT_EQ(client.right, clientWidth);
        EXPECT_EQ(client.bottom, clientHeight);
        for (const Expected &row : table) {
            const RECT want = dpi == 96 ? row.at96 : row.at144;
            const RECT got = screen.placeOf(screen.control(row.id));
            const std::string name = layout::control(row.id).objectName();
            EXPECT_EQ(got.left, want.left) << name << " at " << dpi;
            EXPECT_EQ(got.top, want.top) << name << " at " << dpi;
            EXPECT_EQ(got.right, want.right) << name << " at " << dpi;
            EXPECT_EQ(got.bottom, want.bottom) << name << " at " << dpi;
        }
        // The list: its place, and as many whole rows as fit its 1485 twips.
        const RECT list = screen.placeOf(screen.lakes());
        const int designed = layout::toPixels(1485, static_cast<int>(dpi));
        EXPECT_EQ(list.left, layout::toPixels(4320, static_cast<int>(dpi)));
        EXPECT_EQ(list.top, layout::toPixels(840, static_cast<int>(dpi)));
        EXPECT_EQ(list.right - list.left, layout::toPixels(2895, static_cast<int>(dpi)));
        RECT inside;
        GetClientRect(screen.lakes(), &inside);
        const int rowHeight =
            static_cast<int>(SendMessageW(screen.lakes(), LB_GETITEMHEIGHT, 0, 0));
        EXPECT_EQ(inside.bottom % rowHeight, 0);
        EXPECT_LE(list.bottom - list.top, designed);
        EXPECT_GT(list.bottom - list.top, designed - rowHeight);

        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(screen.lakes(), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        EXPECT_EQ(font.lfHeight, -MulDiv(12, static_cast<int>(dpi), 72));
        EXPECT_EQ(font.lfWeight, 400);
        EXPECT_EQ(font.lfCharSet, 204);
        EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
        EXPECT_EQ(win32::narrow(font.lfFaceName), "Times New Roman");
    };
    check(96, 499, 345);

    RECT frame;
    GetWindowRect(screen.window().handle(), &frame);
    SendMessageW(screen.window().handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&frame));
    screen.settle();
    check(144, 749, 518);
}

// The face of every control on a grab of the window, at points clear of
// text, edges and scroll bars.
TEST_F(Win32Window, coloursShowOnScreen)
{
    // A short text keeps the feedback box's face clear to sample.
    screen.clickCentre(screen.button());
    ASSERT_EQ(screen.boxText(), "Нов избор");
    SetFocus(screen.region(6));
    screen.settle();

    const HWND window = screen.window().handle();
    RECT client;
    GetClientRect(window, &client);
    const HDC source = GetDC(window);
    const HDC copy = CreateCompatibleDC(source);
    const HBITMAP bitmap = CreateCompatibleBitmap(source, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);

    struct Sample
    {
        const char *where;
        POINT at;
        COLORREF colour;
    };
    const Sample samples[] = {
        {"window", {4, 4}, RGB(192, 192, 255)},
        {"Label1(0)", {36, 3}, RGB(255, 192, 128)},
        {"Label1(0) right end", {420, 22}, RGB(255, 192, 128)},
        {"Frame1 caption row", {240, 36}, RGB(128, 128, 255)},
        {"Frame1 above its line", {10, 33}, RGB(128, 128, 255)},
        {"Frame1 left margin", {12, 120}, RGB(128, 128, 255)},
        {"Frame1 bottom margin", {140, 196}, RGB(128, 128, 255)},
        {"Option1(1)", {250, 80}, RGB(192, 192, 255)},
        {"Option1(6)", {250, 180}, RGB(192, 192, 255)},
        {"Label1(1)", {291, 35}, RGB(255, 192, 128)},
        {"List1(0)", {440, 62}, GetSysColor(COLOR_INACTIVECAPTION)},
        {"Command1(0) left", {382, 174}, RGB(255, 128, 128)},
        {"Command1(0) right", {474, 188}, RGB(255, 128, 128)},
        {"Text1(0)", {420, 320}, GetSysColor(COLOR_WINDOW)},
    };
    for (const Sample &sample : samples) {
        EXPECT_EQ(GetPixel(copy, sample.at.x, sample.at.y), sample.colour) << sample.where;
    }
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(window, source);
}

// The font each control draws with, as the font mapper found it: Times New
// Roman, or on a system without it its metric twin.
TEST_F(Win32Window, everyControlDrawsInTheSerifFace)
{
    for (const layout::Control &entry : layout::controls()) {
        const HWND control = screen.control(entry.id);
        const HDC dc = GetDC(control);
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        const std::string chosen = win32::narrow(face);
        if (entry.kind == layout::Kind::TextBox) {
            std::printf("the font mapper chose %s\n", chosen.c_str());
        }
        EXPECT_TRUE(chosen == "Times New Roman" || chosen == "Liberation Serif")
            << entry.objectName() << ": " << chosen;
        EXPECT_EQ(metrics.tmCharSet, 204) << entry.objectName();
        EXPECT_EQ(metrics.tmWeight, 400) << entry.objectName();
    }
}

TEST_F(Win32Window, aRoundByMouse)
{
    answer(Europe, "Албано");
    EXPECT_EQ(screen.boxText(), "Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано");
    EXPECT_EQ(screen.rows().size(), 31u);
    EXPECT_EQ(screen.rows().front(), "Атитлан");
    expectNothingSelected();

    answer(Asia, "Атитлан");
    answer(SouthAmerica, "Тоба");
    EXPECT_EQ(screen.boxText(), "Грешка! Кратерното езеро Тоба не е в Южна Америка.\r\n"
                                "Грешка! Кратерното езеро Атитлан не е в Азия.\r\n"
                                "Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано");
    EXPECT_EQ(screen.boardText(), screen.boxText());
    expectNothingSelected();

    // Without a region a click is undone; the same region must be chosen again.
    screen.clickRow(rowOf(screen.rows(), "Келуд"));
    expectNothingSelected();
    EXPECT_EQ(screen.rows().size(), 29u);
    answer(Asia, "Келуд");
    EXPECT_EQ(screen.boxText(), "Вярно. Кратерното езеро Келуд е в Азия.\r\nКелуд");

    // A second click on the checked region is no new choice, and a double
    // click on a row answers it once.
    screen.clickRegion(NorthAmerica);
    screen.clickRegion(NorthAmerica);
    screen.clickRow(rowOf(screen.rows(), "Катмаи"), true);
    EXPECT_EQ(screen.boxText(), "Вярно. Кратерното езеро Катмаи е в Северна Америка.\r\nКатмаи");
    EXPECT_EQ(screen.rows().size(), 27u);
    expectNothingSelected();

    // Every lake answered, then Изчисти.
    // Bounded: a click that answers nothing must fail here, not hang.
    for (int left = 32; left > 0 && !screen.rows().empty(); --left) {
        answer(model::regionOf(screen.rows().front()), screen.rows().front());
        ASSERT_EQ(screen.boxText().rfind("Вярно.", 0), 0u);
    }
    ASSERT_TRUE(screen.rows().empty());
    screen.clickRegion(Asia);
    screen.clickCentre(screen.lakes());
    EXPECT_EQ(screen.boxText(), "Вярно. Кратерното езеро Шикоцу е в Азия.\r\nШикоцу");
    screen.clickCentre(screen.button());
    EXPECT_EQ(screen.rows(), masterLakes());
    EXPECT_EQ(screen.boxText(), "Нов избор");
    expectNothingSelected();
    expectCaretOn("Албано");
}

// The keyboard alone, out of list order: without a region the keys walk the
// caret and answer nothing; with one, the key answers the lake it lands on,
// counted from the caret, and Space the lake under it.
TEST_F(Win32Window, aRoundByKeyboardOutOfListOrder)
{
    ASSERT_EQ(screen.focus(), screen.feedback());
    screen.key(VK_TAB);
    ASSERT_EQ(screen.focus(), screen.lakes());
    struct Walk
    {
        WORD key;
        const char *lands;
    };
    const Walk walks[] = {{VK_END, "Шикоцу"},   {VK_UP, "Чикабал"},   {VK_HOME, "Албано"},
                          {VK_UP, "Албано"},    {VK_NEXT, "Брачано"}, {VK_DOWN, "Венчи"},
                          {VK_PRIOR, "Атитлан"}};
    for (const Walk &walk : walks) {
        screen.key(walk.key);
        expectCaretOn(walk.lands);
        expectNothingSelected();
    }
    // A letter goes to the next lake that starts with it.
    screen.type(L"т");
    expectCaretOn("Таупо");
    EXPECT_EQ(screen.rows(), masterLakes());
    EXPECT_TRUE(model::isAssignment(screen.boxText()));

    // Tab to the button, on to the regions, the arrows to the region, and
    // Shift+Tab back to the list, where Space answers the lake at the caret.
    const auto chooseByKeyboard = [&](int region) {
        ASSERT_EQ(screen.focus(), screen.lakes());
        screen.key(VK_TAB);
        ASSERT_EQ(screen.focus(), screen.button());
        screen.key(VK_TAB);
        for (int guard = 0; guard < 8 && screen.focus() != screen.region(region); ++guard) {
            const HWND at = screen.focus();
            int k = 0;
            while (k < 7 && screen.region(k) != at) {
                ++k;
            }
            ASSERT_LT(k, 7) << "the focus left the regions";
            screen.key(k < region ? VK_DOWN : VK_UP);
        }
        ASSERT_EQ(screen.focus(), screen.region(region));
        screen.key(VK_SPACE);
        ASSERT_EQ(screen.checkedRegion(), region);
        ASSERT_TRUE(screen.window().quizState().RegionChosen);
        ASSERT_EQ(screen.window().quizState().ChosenRegion, region);
        screen.key(VK_TAB, true);
        screen.key(VK_TAB, true);
        ASSERT_EQ(screen.focus(), screen.lakes());
    };

    chooseByKeyboard(Oceania);
    expectCaretOn("Таупо");
    screen.key(VK_SPACE);
    EXPECT_EQ(screen.boxText(), "Вярно. Кратерното езеро Таупо е в Австралия и Океания.\r\nТаупо");
    expectNothingSelected();
    expectCaretOn("Тоба");

    chooseByKeyboard(Asia);
    screen.key(VK_END);
    EXPECT_EQ(screen.boxText(), "Вярно. Кратерното езеро Шикоцу е в Азия.\r\nШикоцу");
    expectCaretOn("Чикабал");

    chooseByKeyboard(Europe);
    screen.key(VK_HOME);
    EXPECT_EQ(screen.boxText(), "Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано");
    expectCaretOn("Атитлан");
    chooseByKeyboard(Africa);
    screen.key(VK_DOWN);
    EXPECT_EQ(screen.boxText(), "Грешка! Кратерното езеро Блу Лейк не е в Африка.\r\n"
                                "Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано");
    expectNothingSelected();
    expectCaretOn("Болсена");
    EXPECT_EQ(screen.rows().size(), 28u);

    // Enter on the focused button starts a new round, and so does Space.
    screen.key(VK_TAB);
    ASSERT_EQ(screen.focus(), screen.button());
    screen.key(VK_RETURN);
    EXPECT_EQ(screen.boxText(), "Нов избор");
    EXPECT_EQ(screen.rows(), masterLakes());
    expectCaretOn("Албано");
    screen.key(VK_TAB, true);
    chooseByKeyboard(Asia);
    screen.key(VK_TAB);
    screen.key(VK_SPACE);
    EXPECT_EQ(screen.boxText(), "Нов избор");
    expectNothingSelected();
}

// Press on a lake, slide two rows down with the button held, release: one
// answer, for the lake pressed, and the caret stays in its place.
TEST_F(Win32Window, aWobblyClickAnswersOnce)
{
    screen.clickRegion(CentralAmerica);
    screen.slide(screen.lakes(), screen.rowCentre(1), screen.rowCentre(3));
    EXPECT_EQ(screen.boxText(),
              "Вярно. Кратерното езеро Атитлан е в Централна Америка и Карибите.\r\nАтитлан");
    EXPECT_EQ(screen.rows().size(), 31u);
    expectNothingSelected();
    expectCaretOn("Блу Лейк");

    screen.clickRegion(Oceania);
    SetFocus(screen.lakes());
    screen.key(VK_SPACE);
    EXPECT_EQ(screen.boxText(),
              "Вярно. Кратерното езеро Блу Лейк е в Австралия и Океания.\r\nБлу Лейк");
}

// The window tells the quiz of the learner's pick alone, not of what the
// quiz then does to the list itself: one pick, by press or key, answered or
// refused, is one call; the reset is none.
TEST_F(Win32Window, eachPickEntersTheQuizOnce)
{
    const auto calls = [this] {
        return screen.window().quiz().answerCalls();
    };
    long before = calls();
    screen.clickRow(3);
    EXPECT_EQ(calls() - before, 1);

    before = calls();
    answer(Europe, "Албано");
    EXPECT_EQ(calls() - before, 1);
    before = calls();
    answer(Asia, "Атитлан");
    EXPECT_EQ(calls() - before, 1);
    // A double click is two presses: the first answers, the second picks
    // the lake that moved up under the pointer, which is refused.
    screen.clickRegion(NorthAmerica);
    before = calls();
    screen.clickRow(rowOf(screen.rows(), "Катмаи"), true);
    EXPECT_EQ(calls() - before, 2);

    for (const WORD key : {VK_DOWN, VK_END, VK_SPACE}) {
        screen.clickRegion(Africa);
        SetFocus(screen.lakes());
        before = calls();
        screen.key(key);
        EXPECT_EQ(calls() - before, 1) << "key " << key;
    }
    EXPECT_EQ(screen.rows().size(), 26u);

    before = calls();
    screen.clickCentre(screen.button());
    EXPECT_EQ(calls(), before);
    EXPECT_EQ(screen.rows(), masterLakes());
}

// Scrolled down with the wheel, a few answers, then Изчисти: the list is full
// and shows its top, with the caret on the first lake.
TEST_F(Win32Window, resetAfterScrollingShowsTheTop)
{
    screen.wheel(screen.lakes(), 4);
    ASSERT_GT(screen.topRow(), 0);
    const std::string shown = screen.rows()[static_cast<std::size_t>(screen.topRow())];
    screen.clickRegion(Asia);
    screen.click(screen.lakes(), screen.rowCentre(screen.topRow()));
    EXPECT_EQ(screen.rows().size(), 31u);
    EXPECT_EQ(rowOf(screen.rows(), shown), -1);
    EXPECT_GT(screen.topRow(), 0);

    screen.clickCentre(screen.button());
    EXPECT_EQ(screen.rows(), masterLakes());
    EXPECT_EQ(screen.topRow(), 0);
    expectCaretOn("Албано");
    expectNothingSelected();
}

// Typing, pasting and dropping into the feedback box change nothing, before
// a verdict and after one.
TEST_F(Win32Window, theFeedbackBoxTakesNoText)
{
    const auto attempt = [&] {
        SetFocus(screen.feedback());
        screen.settle();
        screen.type(L"abc жаба");
        screen.key(VK_BACK);
        screen.key(VK_DELETE);
        screen.key(VK_RETURN);
        screen.setClipboardText(L"Вярно. Поставен текст\r\n");
        screen.key('V', false, true);
        screen.key(VK_INSERT, true);
        // Cut would take text out, Undo bring back what was there before.
        screen.key('X', false, true);
        screen.key('Z', false, true);
    };
    attempt();
    EXPECT_TRUE(model::isAssignment(screen.boxText()));

    answer(Asia, "Машу");
    attempt();
    EXPECT_EQ(screen.boxText(), "Вярно. Кратерното езеро Машу е в Азия.\r\nМашу");
    EXPECT_EQ(screen.boardText(), screen.boxText());

    // Nothing takes a drop: no files, and no OLE drop target.
    EXPECT_FALSE(GetWindowLongPtrW(screen.feedback(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    EXPECT_EQ(GetPropW(screen.feedback(), L"OleDropTargetInterface"), nullptr);
}

// Screen readers name each control by its caption or label.
TEST_F(Win32Window, controlsAreNamedForScreenReaders)
{
    const auto nameOf = [](HWND control) {
        IAccessible *accessible = nullptr;
        if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                              __uuidof(IAccessible),
                                              reinterpret_cast<void **>(&accessible)))) {
            return std::string("(no accessible object)");
        }
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        std::string result = "(no name)";
        if (SUCCEEDED(accessible->get_accName(self, &name)) && name) {
            result = win32::narrow(name);
            SysFreeString(name);
        }
        accessible->Release();
        return result;
    };
    EXPECT_EQ(nameOf(screen.button()), "Изчисти");
    EXPECT_EQ(nameOf(screen.region(5)), "Централна Америка и Карибите");
    EXPECT_EQ(nameOf(screen.control(layout::Id::Label1_1)), "Имена на кратерни езера");
    // The list and the box have no caption of their own; the window names
    // them through the accessibility services, which Wine does not provide.
    if (!screen.window().controlsNamed()) {
        GTEST_SKIP() << "the accessibility services took no names here";
    }
    EXPECT_EQ(nameOf(screen.lakes()), "Имена на кратерни езера");
    EXPECT_EQ(nameOf(screen.feedback()), "Съобщения");
}

} // namespace

namespace {

// What the open popup menu offers, read from inside its own modal loop,
// and the entry chosen there by the keyboard: Down to it, then Enter.
struct MenuItem
{
    std::string text;
    bool grayed = false;
};
std::vector<MenuItem> shownMenu;
int downsToChoose = 0;

void CALLBACK readOpenMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    const HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup) {
        EndMenu();
        return;
    }
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(item), text, 64, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION);
        shownMenu.push_back({win32::narrow(text), (state & (MF_GRAYED | MF_DISABLED)) != 0});
    }
    if (downsToChoose == 0) {
        EndMenu();
        return;
    }
    // Sent as the driver makes keys, but not through Driver::key, which
    // would take them in a message loop of its own: the menu's must.
    std::vector<INPUT> keys;
    for (int down = 0; down < downsToChoose; ++down) {
        driver::addKeyPress(keys, VK_DOWN);
    }
    driver::addKeyPress(keys, VK_RETURN);
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

// Opens the box's menu as Shift+F10 does, reads it, and chooses the entry
// `downs` presses of Down reach (none: closes it).
std::vector<MenuItem> openFeedbackMenu(driver::Driver &screen, int downs)
{
    shownMenu.clear();
    downsToChoose = downs;
    SetTimer(nullptr, 0, 300, &readOpenMenu);
    SendMessageW(screen.feedback(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(screen.feedback()),
                 MAKELPARAM(-1, -1));
    screen.settle();
    return shownMenu;
}

std::string clipboardText()
{
    std::string text;
    if (OpenClipboard(nullptr)) {
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            text = win32::narrow(static_cast<const wchar_t *>(GlobalLock(data)));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    return text;
}

// The box's menu speaks Bulgarian whatever the system's language, offers
// nothing that would change the text, and does what it says.
TEST_F(Win32Window, theFeedbackBoxMenuIsInBulgarianAndWorks)
{
    SetFocus(screen.feedback());
    SendMessageW(screen.feedback(), EM_SETSEL, 0, 0);
    screen.settle();
    std::vector<MenuItem> menu = openFeedbackMenu(screen, 0);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].text, "Копирай");
    EXPECT_TRUE(menu[0].grayed) << "nothing is selected to copy";
    EXPECT_EQ(menu[1].text, "Избери всичко");
    EXPECT_FALSE(menu[1].grayed);

    // Down twice: past the grayed entry, which can be reached but does nothing.
    openFeedbackMenu(screen, 2);
    DWORD start = 1;
    DWORD end = 0;
    SendMessageW(screen.feedback(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(screen.feedback())));

    screen.setClipboardText(L"нещо друго");
    menu = openFeedbackMenu(screen, 1);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_FALSE(menu[0].grayed) << "the whole text is selected";
    EXPECT_TRUE(clipboardText() == screen.boxText()) << "the clipboard holds another text";
    EXPECT_TRUE(model::isAssignment(screen.boxText()));
}

// A box that is only read lets Tab and Shift+Tab move on.
TEST_F(Win32Window, theFeedbackBoxLeavesTabToTheWindow)
{
    MSG tab{screen.feedback(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    const LRESULT code =
        SendMessageW(screen.feedback(), WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab));
    EXPECT_EQ(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS), 0);
}

// The arrows go round the region group, as in a dialog, choosing the region
// they reach: Down from the last to the first, Up from the first to the last.
TEST_F(Win32Window, theArrowsGoRoundTheRegions)
{
    screen.clickRegion(SouthAmerica);
    ASSERT_EQ(screen.focus(), screen.region(SouthAmerica));
    screen.key(VK_DOWN);
    EXPECT_EQ(screen.focus(), screen.region(Oceania));
    EXPECT_EQ(screen.checkedRegion(), Oceania);
    screen.key(VK_UP);
    EXPECT_EQ(screen.focus(), screen.region(SouthAmerica));
    EXPECT_EQ(screen.checkedRegion(), SouthAmerica);
    screen.key(VK_RIGHT);
    EXPECT_EQ(screen.checkedRegion(), Oceania);
    screen.key(VK_LEFT);
    EXPECT_EQ(screen.checkedRegion(), SouthAmerica);
    EXPECT_EQ(screen.window().quizState().ChosenRegion, SouthAmerica);
}

} // namespace
