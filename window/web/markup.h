// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "element.h"

#include <string>
#include <string_view>

// What each of the page's elements is, as HTML: the one description that
// the page's file is written from at build time and that the running page
// makes its new rows from, so that the two never differ.
namespace markup {

// `text` for HTML, as element content or an attribute's quoted value.
std::string escaped(std::string_view text);

struct Control
{
    dom::Element element = dom::Element::Label;
    std::string id;
    std::string caption;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string back;
    // The accessible name where the control has none from its own text.
    std::string name;
    std::string labelledBy;
    int index = -1;
    // Added to the element's style and attributes, as "name:value;" and
    // " name=\"value\"".
    std::string moreStyle;
    std::string moreAttributes;
    // The control that has the focus when the page opens.
    bool focused = false;
};

// The control's element; `content` is HTML that goes inside it: a frame's
// radio buttons, the list's rows, the feedback box's text.
std::string control(const Control &control, std::string_view content);

// A row of the lake list; `key` tells rows apart for as long as the row lives.
std::string row(std::string_view text, int key, bool selected, bool caret);

} // namespace markup
