// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The web driver speaks for the page: one answer by mouse, read back through
// the driver as the behaviour suite reads every window.
//
//   webdriver_test tests/web/driver.mjs build/web/dist/crater-lakes-1.00.html

#include <cstdio>
#include <string>
#include <tests/behaviour/webdriver.h>

namespace {

// Runs one short play of the page and checks each reading on the way, without a test framework.
// main() reads the state at the start, answers one lake, reads the state again, then measures
// controls and grabs the picture. The order matters, as the later checks describe the page left by
// that answer. expect() counts failures in this variable and lets the run go on, while an
// exception ends it. The exit code is 0 when all held, 1 after a failure and 2 for wrong
// arguments.
int failures = 0;

void expect(bool holds, const std::string &what)
{
    if (!holds) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: webdriver_test DRIVER.mjs PAGE.html\n");
        return 2;
    }
    try {
        behaviour::WebDriver driver(argv[1], argv[2]);

        const behaviour::State start = driver.state();
        expect(start.rows.size() == 32 && start.rows.front() == "Албано" &&
                   start.rows.back() == "Шикоцу",
               "32 lakes from Албано to Шикоцу at the start");
        expect(start.selected == -1 && start.caret == 0 && start.top == 0,
               "nothing selected, the caret on the first lake");
        expect(start.visibleRows == 5, "five whole rows shown");
        expect(start.checked == -1, "no region chosen");
        expect(start.focus == layout::Id::Text1_0, "the feedback box has the focus");
        expect(driver.touches(), "a finger is real input in Chromium");
        // Searching backwards from position 0 can match only there, so this tests how the text
        // begins.
        expect(start.feedback.rfind("Кратерно езеро", 0) == 0 &&
                   start.feedback.find("\r\n") != std::string::npos,
               "the assignment, with CR LF line breaks");

        // Region 3 is Europe, as the verdict below names it, and row 0 is Албано, so the answer is
        // right.
        driver.clickRegion(3, false);
        driver.clickRow(0, false);
        const behaviour::State answered = driver.state();
        expect(answered.rows.size() == 31 && answered.rows.front() == "Атитлан",
               "Албано has left the list");
        expect(answered.feedback == "Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано",
               "the right verdict and its commentary");
        // The caret stays at 0 although its lake has gone: Атитлан has moved up into that row.
        expect(answered.checked == -1 && answered.selected == -1 && answered.caret == 0,
               "the region let go, nothing selected, the caret where it was");
        expect(answered.focus == layout::Id::List1_0, "the press put the focus on the list");

        const behaviour::Rect list = driver.controlRect(layout::Id::List1_0);
        const behaviour::Rect row = driver.rowRect(0);
        expect(list.left == 288 && list.top == 56 && list.width == 193,
               "the list where the layout table puts it");
        expect(row.left >= list.left && row.top >= list.top &&
                   row.left + row.width <= list.left + list.width,
               "the first row inside the list");

        const behaviour::Image image = driver.grab();
        expect(image.width == 499 && image.height == 345, "the client area grabbed whole");
        // A wrong size above does not stop the run, so the width is tested again before the pixel
        // is read.
        expect(image.width > 2 && image.at(2, 2) == 0xC0C0FF,
               "the window's own colour in its corner");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "FAILED: %s\n", error.what());
        return 1;
    }
    std::printf("%s\n", failures == 0 ? "web driver: all held" : "web driver: failures");
    return failures == 0 ? 0 : 1;
}
