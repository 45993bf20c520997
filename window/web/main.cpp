// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "webwindow.h"

#include <emscripten.h>

namespace {

// The page keeps running after main() returns; the window lives as long as it.
WebWindow &window()
{
    static WebWindow page;
    return page;
}

} // namespace

// The learner's input, called from the page's event handlers.
extern "C" {

EMSCRIPTEN_KEEPALIVE void crater_region(int region)
{
    window().chooseRegion(region);
}

EMSCRIPTEN_KEEPALIVE void crater_press(int row)
{
    window().pressRow(row);
}

EMSCRIPTEN_KEEPALIVE void crater_key(int key, int lower, int upper)
{
    window().listKey(static_cast<WebWindow::ListKey>(key), static_cast<char32_t>(lower),
                     static_cast<char32_t>(upper));
}

EMSCRIPTEN_KEEPALIVE void crater_clear()
{
    window().pressButton();
}

} // extern "C"

int main()
{
    window();
}
