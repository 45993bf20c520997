// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "dom.h"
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

// The key is the page's to hand over, by its name: see dom::keyName().
EMSCRIPTEN_KEEPALIVE void crater_key()
{
    window().listKey(dom::keyName());
}

EMSCRIPTEN_KEEPALIVE void crater_clear()
{
    window().pressButton();
}

// How many times the quiz has been asked to answer a pick, for the tests to
// see that one pick asks once.
EMSCRIPTEN_KEEPALIVE long crater_answer_calls()
{
    return window().quiz().answerCalls();
}

} // extern "C"

int main()
{
    window();
}
