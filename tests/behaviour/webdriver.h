// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "driver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace behaviour {

class DriverProcess;

// The browser quiz, driven in a browser by tests/web/driver.mjs (headless
// Chromium, or the engine CRATER_LAKES_WEB_ENGINE names), which this driver
// starts and speaks to one line at a time: a command with its arguments
// (texts percent-encoded), and one reply. Every wait for a reply is bounded;
// a late, missing or failed reply throws std::runtime_error. Each input is
// answered with the state after it, which state() then gives back until the
// next command that may change the page. A window opens the page afresh,
// in a context of its own, in the browser that the window before it used,
// where that one's driver still answers.
class WebDriver : public Driver
{
public:
    // `script` is tests/web/driver.mjs, `page` the quiz's HTML file.
    WebDriver(const std::string &script, const std::string &page, int timeoutMs = 20000);
    ~WebDriver() override;
    WebDriver(const WebDriver &) = delete;
    WebDriver &operator=(const WebDriver &) = delete;

    void clickRegion(int region, bool twice) override;
    void clickRow(int row, bool twice) override;
    void pressBelowRows() override;
    void slideRow(int row, int dy) override;
    void wheel(int notches) override;
    void scrollTo(int top) override;
    void clickButton() override;
    void clickFeedback(int y) override;
    // As the driver says at the start; where there is no finger, why not, on
    // standard error.
    bool touches() override;
    void tapRow(int row) override;
    void tapControl(layout::Id id) override;
    void swipeRow(int row, int dy, bool back) override;
    void longPressRow(int row) override;
    void key(Key key) override;
    void type(const std::string &text) override;
    void chord(Modifier modifier, const std::string &letter) override;
    void paste(const std::string &text) override;
    void focus(layout::Id id) override;
    void leaveAndComeBack() override;
    State state() override;
    Image grab() override;
    int dpi() override;
    std::uint32_t systemColour(int index) override;
    Rect rowRect(int row) override;
    Rect controlRect(layout::Id id) override;
    Image sampleText(layout::Id id, const std::string &text, std::uint32_t face) override;
    std::vector<Made> made() override;
    std::vector<layout::Id> tabOrder() override;

private:
    std::string ask(const std::string &command);
    // An image the driver sent for `what`, as "image WIDTH HEIGHT RGB".
    static Image imageFrom(const std::string &reply, const std::string &what);
    void input(const std::string &command);
    Rect rect(const std::string &command);

    std::unique_ptr<DriverProcess> m_process;
    int m_timeoutMs;
    std::optional<State> m_state;
    // Empty where the browser gives a finger.
    std::string m_noTouch;
};

// A control by its object name ("List1_0"), if the table has it.
std::optional<layout::Id> controlNamed(const std::string &name);

// Percent-encoding of UTF-8 text as encodeURIComponent does it, and back.
std::string percentEncode(const std::string &text);
std::string percentDecode(const std::string &text);

} // namespace behaviour
