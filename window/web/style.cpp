// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "style.h"

#include <algorithm>
#include <cstdio>

namespace webstyle {

std::string colour(layout::Colour colour)
{
    const layout::Colour value = layout::classicColour(colour);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", layout::red(value), layout::green(value),
                  layout::blue(value));
    return text;
}

int rowHeight()
{
    const int fontPixels = (layout::fontPoints * 96 + 36) / 72;
    return (fontPixels * 9 + 7) / 8;
}

int listHeight(int height)
{
    // The border the list keeps for the focus mark, above and below.
    const int frame = 2 * pixels(layout::focusWidth);
    const int rows = std::max(1, (height - frame) / rowHeight());
    return frame + rows * rowHeight();
}

std::string styleSheet()
{
    const std::string mark =
        std::to_string(pixels(layout::focusWidth)) + "px solid " + colour(layout::focusColour);
    const std::string markWidth = std::to_string(pixels(layout::focusWidth));
    const layout::Colour frameBack = layout::control(layout::Id::Frame1).back;
    const layout::Colour buttonBack = layout::control(layout::Id::Command1_0).back;
    const std::string lightEdge = colour(layout::shade(buttonBack, layout::buttonLightPercent));
    const std::string darkEdge = colour(layout::shade(buttonBack, layout::buttonDarkPercent));
    const std::string etch = std::to_string(pixels(layout::etchWidth)) + "px";

    std::string css;
    css += "html,body{margin:0}";
    // Auto margins centre the client area and never push it off the top or
    // left edge when the page is zoomed past the window's size.
    css += "body{display:flex;min-height:100vh;background:#e8e8e8}";
    css += "#client{position:relative;flex:none;margin:auto;box-shadow:0 0 0 1px #a0a0a0;"
           "background:" +
           colour(layout::windowBack) + ";color:#000;font:" + std::to_string(layout::fontPoints) +
           "pt \"" + std::string(layout::fontFace) + "\",\"" +
           std::string(layout::fallbackFontFace) + "\",serif}";
    css += "#client *{font:inherit;color:inherit;box-sizing:border-box}";
    css += "#client>*,fieldset>*{position:absolute;margin:0}";
    css += ".label{display:flex;align-items:center;justify-content:center;text-align:center;"
           "white-space:nowrap}";
    // The frame's etched line, broken by the caption that sits on it.
    css += "fieldset{padding:0;border:0;min-width:0}";
    css += "legend{top:0;left:" + std::to_string(pixels(layout::captionIndent)) + "px;padding:0 " +
           std::to_string(pixels(layout::captionGap)) + "px;line-height:normal;background:inherit}";
    css += ".etch{top:.55em;left:0;right:" + etch + ";bottom:" + etch + ";border:" + etch +
           " solid " + colour(layout::shade(frameBack, layout::etchDarkPercent)) +
           ";box-shadow:inset " + etch + " " + etch + " " +
           colour(layout::shade(frameBack, layout::etchLightPercent)) + "," + etch + " " + etch +
           " " + colour(layout::shade(frameBack, layout::etchLightPercent)) + "}";
    css += ".radio{display:flex;align-items:center;white-space:nowrap}";
    css += ".radio input{flex:none;margin:0 5px 0 2px;outline:none}";
    // The caption's mark stands inside the button's own rectangle, as the
    // desktop windows draw it: the caption is the button's height less the mark.
    css += "#client .radio span{align-self:stretch;margin:" + markWidth +
           "px 0;display:flex;align-items:center;line-height:1}";
    css += ".radio input:focus+span{outline:" + mark + "}";
    // A raised edge, sunken while pressed, so that it still reads as a button.
    css += "button{appearance:none;padding:0;border:" +
           std::to_string(pixels(layout::buttonEdgeWidth)) + "px solid;border-color:" + lightEdge +
           " " + darkEdge + " " + darkEdge + " " + lightEdge + ";white-space:nowrap}";
    css += "button:active{border-color:" + darkEdge + " " + lightEdge + " " + lightEdge + " " +
           darkEdge + ";padding:1px 0 0 1px}";
    css += "button:focus{outline:" + mark + ";outline-offset:-" +
           std::to_string(pixels(layout::focusWidth) + pixels(layout::buttonMarkInset)) + "px}";
    // A thin frame round the list and the box; the focus mark in its place on the box.
    css += ".list,textarea{border:" + markWidth +
           "px solid transparent;"
           "outline:1px solid #808080;outline-offset:-1px;padding:0}";
    css += "textarea{resize:none;overflow-x:hidden;overflow-y:scroll;padding:1px 3px;"
           "white-space:pre-wrap}";
    css += "textarea:focus,.list:focus:empty{outline:" + mark + ";outline-offset:-" + markWidth +
           "px}";
    // The list keeps its scroll position when a row goes, and shows whole rows only.
    css += ".list{overflow-x:hidden;overflow-y:auto;overflow-anchor:none;"
           "scroll-snap-type:y mandatory;user-select:none;cursor:default}";
    css += "[role=option]{height:var(--row);line-height:var(--row);padding-left:" +
           std::to_string(pixels(layout::rowTextInset)) +
           "px;white-space:nowrap;overflow:hidden;scroll-snap-align:start}";
    css += "[aria-selected=true]{background:#000080;color:#fff}";
    css += ".list:focus>.caret{box-shadow:inset 0 0 0 " + markWidth + "px " +
           colour(layout::focusColour) + "}";
    // Heard, not seen.
    css += ".live{width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap}";
    return css;
}

} // namespace webstyle
