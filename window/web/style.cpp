// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "style.h"

#include <algorithm>
#include <cstdio>
#include <quiz/content.h>
#include <vector>

namespace webstyle {

namespace {

// A length of the window, `count` of its pixels, at the page's scale.
std::string scaled(int count)
{
    return "calc(" + std::to_string(count) + " * var(--u))";
}

// The font's size, 12 points at 96 dots per inch, in the window's pixels.
int fontPixels()
{
    return (layout::fontPoints * 96 + 36) / 72;
}

const layout::Twips &placeOf(layout::Id id)
{
    return layout::control(id).place;
}

// The controls of the client area as a reader takes them in, from the top
// and from the left: the order they stand in one below another.
std::vector<const layout::Control *> readingOrder()
{
    std::vector<const layout::Control *> order;
    for (const layout::Control &each : layout::controls()) {
        if (!each.parent) {
            order.push_back(&each);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const layout::Control *a, const layout::Control *b) {
                         return a->place.top != b->place.top ? a->place.top < b->place.top
                                                             : a->place.left < b->place.left;
                     });
    return order;
}

// The height a control has on the page at the window's own scale: the
// list's is whole rows.
int shownHeight(const layout::Control &control)
{
    const int height = pixels(control.place.height);
    return control.kind == layout::Kind::List ? listHeight(height) : height;
}

// One column, as on a phone held upright, in the window's pixels.
struct Column
{
    int width = 0;
    int height = 0;
    int margin = 0; // left and right
    int gap = 0;    // between one control and the next
    int bottom = 0;
};

// The list beside the regions, the box below them, on a low wide screen.
struct Wide
{
    int width = 0;
    int height = 0; // the least; the page is the viewport's height
    int margin = 0;
};

int gapAbove(const layout::Control &above, const layout::Control &control, const Column &shape)
{
    // A label stands as close above the control it names as in the window.
    if (above.labels == control.id) {
        return pixels(control.place.top) - pixels(above.place.top + above.place.height);
    }
    return shape.gap;
}

Column column()
{
    const layout::Twips &title = placeOf(layout::Id::Label1_0);
    const layout::Twips &regions = placeOf(layout::Id::Frame1);
    const layout::Twips &box = placeOf(layout::Id::Text1_0);
    Column shape;
    shape.margin = pixels(regions.left);
    shape.gap = pixels(regions.top) - pixels(title.top + title.height);
    shape.bottom = pixels(layout::clientArea.height) - pixels(box.top + box.height);
    shape.width = pixels(regions.width) + 2 * shape.margin;
    shape.height = shape.bottom;
    const std::vector<const layout::Control *> order = readingOrder();
    for (std::size_t at = 0; at < order.size(); ++at) {
        shape.height += shownHeight(*order[at]);
        if (at > 0) {
            shape.height += gapAbove(*order[at - 1], *order[at], shape);
        }
    }
    return shape;
}

Wide wide()
{
    const layout::Twips &list = placeOf(layout::Id::List1_0);
    const layout::Twips &regions = placeOf(layout::Id::Frame1);
    const layout::Twips &box = placeOf(layout::Id::Text1_0);
    Wide shape;
    shape.margin = pixels(regions.left);
    shape.width = pixels(list.left + list.width) + shape.margin;
    // Under the regions, the box keeps room for three lines at least, with
    // its border and its padding of a pixel above and below.
    const int boxHeight = 3 * rowHeight() + 2 * pixels(layout::focusWidth) + 2;
    shape.height = pixels(box.top) + boxHeight + shape.margin;
    return shape;
}

} // namespace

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
    return (fontPixels() * 9 + 7) / 8;
}

int listRows(int height)
{
    // The border the list keeps for the focus mark, above and below.
    const int frame = 2 * pixels(layout::focusWidth);
    return std::max(1, (height - frame) / rowHeight());
}

int listHeight(int height)
{
    return 2 * pixels(layout::focusWidth) + listRows(height) * rowHeight();
}

std::string styleSheet()
{
    const int markWidth = pixels(layout::focusWidth);
    const std::string mark = scaled(markWidth) + " solid " + colour(layout::focusColour);
    const layout::Colour frameBack = layout::control(layout::Id::Frame1).back;
    const layout::Colour buttonBack = layout::control(layout::Id::Command1_0).back;
    const std::string lightEdge = colour(layout::shade(buttonBack, layout::buttonLightPercent));
    const std::string darkEdge = colour(layout::shade(buttonBack, layout::buttonDarkPercent));
    const std::string etch = scaled(pixels(layout::etchWidth));
    const std::string row = std::to_string(rowHeight());
    const int clientWidth = pixels(layout::clientArea.width);
    const int clientHeight = pixels(layout::clientArea.height);

    std::string css;
    // Every length on the page is a count of the window's pixels times --u,
    // the CSS pixels that one of them takes. --u comes from --row, the list's
    // row height in whole CSS pixels, so that the list always shows whole
    // rows. Registered, both are lengths that scripts can read.
    css += "@property --row{syntax:\"<length>\";inherits:true;initial-value:" + row + "px}";
    css += "@property --u{syntax:\"<length>\";inherits:true;initial-value:1px}";
    css += "html{-webkit-text-size-adjust:100%;text-size-adjust:100%}";
    css += "html,body{margin:0}";
    // Auto margins centre the client area and never push it off the top or
    // left edge when the page is zoomed past the window's size.
    css += "body{display:flex;min-height:100vh;background:#e8e8e8}";
    css += "#client{--row:" + row + "px;--u:calc(var(--row) / " + row +
           ");position:relative;flex:none;margin:auto;width:calc(var(--w) * var(--u));"
           "height:calc(var(--h) * var(--u));box-shadow:0 0 0 1px #a0a0a0;"
           "background:" +
           colour(layout::windowBack) + ";color:#000;font:" + scaled(fontPixels()) + " \"" +
           std::string(layout::fontFace) + "\",\"" + std::string(layout::fallbackFontFace) +
           "\",serif}";
    css += "#client *{font:inherit;color:inherit;box-sizing:border-box}";
    css += "#client>*,fieldset>*{position:absolute;margin:0}";
    // Where the table puts each control, from the markup's --x, --y, --w, --h.
    css += "#client [data-control]{left:calc(var(--x) * var(--u));top:calc(var(--y) * var(--u));"
           "width:calc(var(--w) * var(--u));height:calc(var(--h) * var(--u))}";
    css += ".label{display:flex;align-items:center;justify-content:center;text-align:center;"
           "white-space:nowrap}";
    // The frame's etched line, broken by the caption that sits on it.
    css += "fieldset{padding:0;border:0;min-width:0}";
    css += "legend{top:0;left:" + scaled(pixels(layout::captionIndent)) + ";padding:0 " +
           scaled(pixels(layout::captionGap)) + ";line-height:normal;background:inherit}";
    css += ".etch{top:.55em;left:0;right:" + etch + ";bottom:" + etch + ";border:" + etch +
           " solid " + colour(layout::shade(frameBack, layout::etchDarkPercent)) +
           ";box-shadow:inset " + etch + " " + etch + " " +
           colour(layout::shade(frameBack, layout::etchLightPercent)) + "," + etch + " " + etch +
           " " + colour(layout::shade(frameBack, layout::etchLightPercent)) + "}";
    // The regions' face in one piece behind them, so that no line of the
    // frame's face shows between two of them where a scale puts their
    // common edge inside a device pixel.
    const layout::Twips &first = placeOf(layout::regionButton(0));
    const layout::Twips &last = placeOf(layout::regionButton(quiz::regionCount - 1));
    css += "fieldset::before{content:\"\";position:absolute;left:" + scaled(pixels(first.left)) +
           ";top:" + scaled(pixels(first.top)) + ";width:" + scaled(pixels(first.width)) +
           ";height:" + scaled(pixels(last.top) + pixels(last.height) - pixels(first.top)) +
           ";background:" + colour(layout::control(layout::regionButton(0)).back) + "}";
    css += ".radio{display:flex;align-items:center;white-space:nowrap}";
    // The browser's own radio button, 13 pixels as it draws it, scaled.
    css += ".radio input{flex:none;width:" + scaled(13) + ";height:" + scaled(13) + ";margin:0 " +
           scaled(5) + " 0 " + scaled(2) + ";outline:none}";
    // The caption's mark stands inside the button's own rectangle, as the
    // desktop windows draw it: the caption is the button's height less the mark.
    css += "#client .radio span{align-self:stretch;margin:" + scaled(markWidth) +
           " 0;display:flex;align-items:center;line-height:1}";
    css += ".radio input:focus+span{outline:" + mark + "}";
    // A raised edge, sunken while pressed, so that it still reads as a button.
    css += "button{appearance:none;padding:0;border:" + scaled(pixels(layout::buttonEdgeWidth)) +
           " solid;border-color:" + lightEdge + " " + darkEdge + " " + darkEdge + " " + lightEdge +
           ";white-space:nowrap}";
    css += "button:active{border-color:" + darkEdge + " " + lightEdge + " " + lightEdge + " " +
           darkEdge + ";padding:" + scaled(1) + " 0 0 " + scaled(1) + "}";
    css += "button:focus{outline:" + mark + ";outline-offset:calc(-" +
           std::to_string(markWidth + pixels(layout::buttonMarkInset)) + " * var(--u))}";
    // A thin frame round the list and the box; the focus mark in its place on the box.
    css += ".list,textarea{border:" + scaled(markWidth) +
           " solid transparent;outline:" + scaled(1) +
           " solid #808080;outline-offset:calc(-1 * var(--u));padding:0}";
    css += "textarea{resize:none;overflow-x:hidden;overflow-y:scroll;padding:" + scaled(1) + " " +
           scaled(3) + ";white-space:pre-wrap}";
    css += "textarea:focus,.list:focus:empty{outline:" + mark + ";outline-offset:calc(-" +
           std::to_string(markWidth) + " * var(--u))}";
    // The list keeps its scroll position when a row goes, and shows whole
    // rows only: its inside is --rows rows high, whatever its border comes to
    // in the screen's pixels.
    css += ".list{overflow-x:hidden;overflow-y:auto;overflow-anchor:none;"
           "scroll-snap-type:y mandatory;user-select:none;cursor:default}";
    css += "#client .list{box-sizing:content-box;width:calc((var(--w) - " +
           std::to_string(2 * markWidth) + ") * var(--u));height:calc(var(--rows) * var(--row))}";
    css += "[role=option]{height:var(--row);line-height:var(--row);padding-left:" +
           scaled(pixels(layout::rowTextInset)) +
           ";white-space:nowrap;overflow:hidden;scroll-snap-align:start}";
    css += "[aria-selected=true]{background:#000080;color:#fff}";
    css += ".list:focus>.caret{box-shadow:inset 0 0 0 " + scaled(markWidth) + " " +
           colour(layout::focusColour) + "}";
    // Heard, not seen.
    css += ".live{width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap}";

    // The page fills its viewport, where the browser can work that out; an
    // older one shows the window at its own size. The row height is rounded
    // down to whole CSS pixels, and never below the window's own: a smaller
    // viewport scrolls instead. The viewport's width is --vw where the page's
    // head script has set it, the width less a scroll bar that the page
    // needs, and 100vw where none is: a query container would tell that
    // width too, but its second style pass over the whole window costs the
    // start more than the script does. Whole rows are counted with a
    // thousandth of a pixel to spare: WebKit makes 100vw * 18 / 499 of a
    // viewport 499 wide a hair less than 18.
    const std::string spare = " + 0.001px";
    const auto fitRow = [&row, &spare](int width, const std::string &height) {
        return "round(down,min(var(--vw,100vw) * " + row + " / " + std::to_string(width) + "," +
               height + ")" + spare + ",1px)";
    };
    const auto atLeast = [&row](int height, const std::string &least) {
        return "max(100svh * " + row + " / " + std::to_string(height) + "," + least + ")";
    };
    css += "@supports (width:round(down,1px,1px)){";
    // The window as it is, as large as it fits, its shape kept.
    css += "#client{--row:" + fitRow(clientWidth, atLeast(clientHeight, row + "px")) + "}";

    // Narrower than the window, as on a phone held upright: the same
    // controls one below another, as wide as the regions, in the order a
    // reader takes the window in; the button at the right, as in the window.
    // What height the screen has to spare goes to the list, in whole rows.
    const Column narrow = column();
    const int markFrame = 2 * markWidth;
    const int listShown = listHeight(pixels(placeOf(layout::Id::List1_0).height));
    css += "@media (width < " + std::to_string(clientWidth) + "px){";
    css += "#client{--row:" + fitRow(narrow.width, atLeast(narrow.height, row + "px")) +
           ";--high:max(" + scaled(narrow.height) +
           ",100svh);display:flex;flex-direction:column;box-sizing:border-box;width:" +
           scaled(narrow.width) + ";height:var(--high);padding:0 " + scaled(narrow.margin) + " " +
           scaled(narrow.bottom) + "}";
    css += "#client>[data-control]{position:relative;left:auto;top:auto;width:auto;flex:none}";
    css += "#client>#List1_0{height:max(calc(var(--rows) * var(--row)),round(down,var(--high) - " +
           scaled(narrow.height - listShown + markFrame) + spare + ",var(--row)))}";
    const std::vector<const layout::Control *> order = readingOrder();
    for (std::size_t at = 0; at < order.size(); ++at) {
        css += "#client>#" + order[at]->objectName() + "{order:" + std::to_string(at);
        if (at > 0) {
            css += ";margin-top:calc(" +
                   std::to_string(gapAbove(*order[at - 1], *order[at], narrow)) + " * var(--u))";
        }
        if (order[at]->kind == layout::Kind::Button) {
            css += ";align-self:flex-end;width:calc(var(--w) * var(--u))";
        }
        css += "}";
    }
    css += "}";

    // A wide screen too low for rows of 24 CSS pixels at the window's shape,
    // as a phone held sideways: the list runs down beside the regions with as
    // many whole rows as fit, the button below it, the box below the
    // regions; rows of 24 CSS pixels at least, the targets' least size.
    const Wide low = wide();
    const layout::Twips &list = placeOf(layout::Id::List1_0);
    const layout::Twips &button = placeOf(layout::Id::Command1_0);
    const layout::Twips &box = placeOf(layout::Id::Text1_0);
    const layout::Twips &regions = placeOf(layout::Id::Frame1);
    // WCAG 2.2's least target size, kept wherever the screen is this wide.
    const int leastRow = 24;
    const int targetsFrom = 768;
    // The lowest viewport where the window's shape gives rows of leastRow,
    // and a pixel more, so that a scale that comes out a hair short of it
    // is not rounded down to a row too small.
    const int lowest = (clientHeight * leastRow + rowHeight() - 1) / rowHeight() + 1;
    css += "@media (width >= " + std::to_string(targetsFrom) + "px) and (height < " +
           std::to_string(lowest) + "px){";
    css += "#client{--row:max(" + std::to_string(leastRow) + "px," +
           fitRow(low.width, "100svh * " + row + " / " + std::to_string(low.height)) +
           ");--high:max(" + scaled(low.height) + ",100svh);width:" + scaled(low.width) +
           ";height:var(--high)}";
    const int belowList = low.margin + pixels(button.height) + low.margin;
    css += "#client>#List1_0{height:round(down,var(--high) - calc(" +
           std::to_string(pixels(list.top) + 2 * markWidth + belowList) + " * var(--u))" + spare +
           ",var(--row))}";
    css += "#client>#Command1_0{top:auto;bottom:" + scaled(low.margin) + "}";
    css += "#client>#Text1_0{width:" + scaled(pixels(regions.width)) +
           ";height:calc(var(--high) - " + std::to_string(pixels(box.top) + low.margin) +
           " * var(--u))}";
    css += "}";
    css += "}";
    return css;
}

} // namespace webstyle
