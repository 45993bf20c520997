// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "markup.h"

#include "listkeys.h"

namespace markup {

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again. Single quotes stay as they are, so an attribute value made with this must stand in double
// quotes, as attribute() writes it.
std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char each : text) {
        switch (each) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out.push_back(each);
        }
    }
    return out;
}

namespace {

// The leading space lets results be joined to each other and put straight after a tag name.
std::string attribute(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + escaped(value) + "\"";
}

} // namespace

std::string control(const Control &control, std::string_view content)
{
    const std::string autofocus = control.focused ? " autofocus" : "";
    std::string common = attribute("id", control.id) + attribute("data-control", control.id);
    // labelledBy wins over name, and name is used for the list and the text box alone; the other
    // kinds carry their caption as text.
    if (!control.labelledBy.empty()) {
        common += attribute("aria-labelledby", control.labelledBy);
    } else if (!control.name.empty() && (control.element == dom::Element::List ||
                                         control.element == dom::Element::TextBox)) {
        common += attribute("aria-label", control.name);
    }
    // The place in the window's pixels; the style sheet scales it to the page.
    common += attribute("style", "--x:" + std::to_string(control.left) +
                                     ";--y:" + std::to_string(control.top) +
                                     ";--w:" + std::to_string(control.width) +
                                     ";--h:" + std::to_string(control.height) +
                                     ";background-color:" + control.back + ";" + control.moreStyle);
    // Added as it stands, unlike moreStyle, which attribute() escapes with the rest of the style:
    // it must bring its own leading space and escaping.
    common += control.moreAttributes;
    const std::string caption = escaped(control.caption);

    // The caption is escaped by now, but content goes in raw, so the caller must pass finished
    // markup. Label, radio and button ignore content.
    switch (control.element) {
    case dom::Element::Label:
        return "<div class=\"label\"" + common + ">" + caption + "</div>";
    case dom::Element::Frame:
        return "<fieldset" + common + "><div class=\"etch\" aria-hidden=\"true\"></div><legend>" +
               caption + "</legend>" + std::string(content) + "</fieldset>";
    case dom::Element::Radio:
        // The focus goes on the input, since the label around it takes none. The shared name makes
        // the browser keep at most one region checked.
        return "<label class=\"radio\"" + common +
               "><input type=\"radio\" name=\"region\" value=\"" + std::to_string(control.index) +
               "\"" + autofocus + "><span>" + caption + "</span></label>";
    case dom::Element::List:
        // The list itself is the tab stop; its rows have no tabindex, and dom.cpp points
        // aria-activedescendant at the caret's row instead.
        return "<div class=\"list\" role=\"listbox\" tabindex=\"0\"" + common +
               attribute("data-keys", listkeys::names()) + autofocus + ">" + std::string(content) +
               "</div>";
    case dom::Element::Button:
        return "<button type=\"button\"" + common + autofocus + ">" + caption + "</button>";
    case dom::Element::TextBox:
        break;
    }
    // The line break after the start tag is the parser's to drop, so that a
    // text starting with one keeps it. Screen readers hear the live region
    // beside the box.
    return "<textarea readonly spellcheck=\"false\"" + common + autofocus + ">\n" +
           std::string(content) + "</textarea><div class=\"live\" aria-live=\"polite\"></div>";
}

// The page's script relies on this form: while the page starts, js_appendRow keeps a row only if
// its id is "lake" plus the key, such as lake3, and its text matches.
std::string row(std::string_view text, int key, bool selected, bool caret)
{
    return std::string("<div role=\"option\" aria-selected=\"") + (selected ? "true" : "false") +
           "\" id=\"lake" + std::to_string(key) + "\"" + (caret ? " class=\"caret\"" : "") + ">" +
           escaped(text) + "</div>";
}

} // namespace markup
