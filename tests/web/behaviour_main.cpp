// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The behaviour suite on the browser quiz: each window of the suite is the
// page opened from its file in a fresh context of one headless Chromium, or
// of the engine CRATER_LAKES_WEB_ENGINE names.
//
//   CRATER_LAKES_WEB_HTML=build/web/dist/crater-lakes-1.00.html web_behaviour_tests

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <tests/behaviour/play.h>
#include <tests/behaviour/webdriver.h>

namespace behaviour {

std::unique_ptr<Driver> makeDriver()
{
    const char *page = std::getenv("CRATER_LAKES_WEB_HTML");
    if (page == nullptr || *page == '\0') {
        throw std::runtime_error("CRATER_LAKES_WEB_HTML names no page");
    }
    return std::make_unique<WebDriver>(CRATER_LAKES_WEB_DRIVER, page);
}

} // namespace behaviour

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
