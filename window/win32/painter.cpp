// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "painter.h"

#include "text.h"

#include <algorithm>
#include <string>

namespace win32 {

COLORREF Painter::colourOf(layout::Colour colour) const
{
    // 0x00BBGGRR is the COLORREF layout already.
    return layout::isSystemColour(colour) ? GetSysColor(layout::systemColourIndex(colour))
                                          : static_cast<COLORREF>(colour);
}

HBRUSH Painter::brushFor(layout::Colour colour)
{
    if (layout::isSystemColour(colour)) {
        return GetSysColorBrush(layout::systemColourIndex(colour));
    }
    for (const auto &[known, brush] : m_brushes) {
        if (known == colour) {
            return brush.get();
        }
    }
    m_brushes.emplace_back(colour, Brush(CreateSolidBrush(colourOf(colour))));
    return m_brushes.back().second.get();
}

void Painter::focusMark(HDC dc, RECT rect)
{
    // A solid ring of the focus colour, just inside `rect`.
    const HBRUSH brush = brushFor(layout::focusColour);
    const int width = pixels(layout::focusWidth);
    const RECT sides[] = {
        {rect.left, rect.top, rect.right, rect.top + width},
        {rect.left, rect.bottom - width, rect.right, rect.bottom},
        {rect.left, rect.top, rect.left + width, rect.bottom},
        {rect.right - width, rect.top, rect.right, rect.bottom},
    };
    for (const RECT &side : sides) {
        FillRect(dc, &side, brush);
    }
}

void Painter::button(const DRAWITEMSTRUCT &item, const layout::Control &entry)
{
    const RECT &rect = item.rcItem;
    FillRect(item.hDC, &rect, brushFor(entry.back));
    // A raised edge, sunken while pressed, so it still reads as a button: in
    // shades of its own face, where DrawEdge's system greys would stand out
    // on it. Ring by ring from the outside in, each side of a ring ending
    // where the next begins, so that the corners are mitred as DrawEdge's are.
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const auto face = static_cast<layout::Colour>(colourOf(entry.back));
    const HBRUSH light = brushFor(layout::shade(face, layout::buttonLightPercent));
    const HBRUSH dark = brushFor(layout::shade(face, layout::buttonDarkPercent));
    const int edge = std::max(1, pixels(layout::buttonEdgeWidth));
    for (int ring = 0; ring < edge; ++ring) {
        const RECT side{rect.left + ring, rect.top + ring, rect.right - ring, rect.bottom - ring};
        const RECT top{side.left, side.top, side.right - 1, side.top + 1};
        const RECT left{side.left, side.top, side.left + 1, side.bottom - 1};
        const RECT bottom{side.left, side.bottom - 1, side.right, side.bottom};
        const RECT right{side.right - 1, side.top, side.right, side.bottom};
        FillRect(item.hDC, &top, pressed ? dark : light);
        FillRect(item.hDC, &left, pressed ? dark : light);
        FillRect(item.hDC, &bottom, pressed ? light : dark);
        FillRect(item.hDC, &right, pressed ? light : dark);
    }

    RECT label = item.rcItem;
    if (pressed) {
        OffsetRect(&label, 1, 1);
    }
    const std::wstring caption = widen(entry.caption);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    if (item.itemState & ODS_FOCUS) {
        RECT mark = item.rcItem;
        const int inset = pixels(layout::buttonMarkInset);
        InflateRect(&mark, -inset, -inset);
        focusMark(item.hDC, mark);
    }
}

void Painter::row(const DRAWITEMSTRUCT &item, const layout::Control &entry, bool marked)
{
    // The whole row each time, whatever changed: face, text, focus mark.
    RECT rect = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &rect, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : brushFor(entry.back));
    if (item.itemID == static_cast<UINT>(-1)) {
        return;
    }
    const std::wstring name = windowText(item.hwndItem, static_cast<int>(item.itemID));
    RECT text = rect;
    text.left += pixels(layout::rowTextInset);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (marked) {
        focusMark(item.hDC, rect);
    }
}

void Painter::frame(HDC dc, HWND frame, const layout::Control &entry, HFONT font)
{
    // The group box's own painting leaves its caption and the band above its
    // line in other colours; this one is all the frame's face.
    RECT rect;
    GetClientRect(frame, &rect);
    FillRect(dc, &rect, brushFor(entry.back));

    const SelectedObject selected(dc, font);
    const std::wstring caption = widen(entry.caption);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    // An etched line in a darker and a lighter shade of the face, broken
    // where the caption sits on it.
    const int line = std::max(1, pixels(layout::etchWidth));
    const int lineTop = rect.top + text.cy / 2;
    const int gap = pixels(layout::captionGap);
    const int captionLeft = rect.left + pixels(layout::captionIndent);
    const RECT captionBox{captionLeft, rect.top, captionLeft + gap + text.cx + gap,
                          rect.top + text.cy};
    const auto frameLine = [&](layout::Colour colour, int offset) {
        const HBRUSH brush = brushFor(colour);
        const int left = rect.left + offset;
        const int top = lineTop + offset;
        const int right = rect.right - 2 * line + offset;
        const int bottom = rect.bottom - 2 * line + offset;
        const RECT sides[] = {
            {left, top, captionBox.left, top + line},
            {captionBox.right, top, right + line, top + line},
            {left, bottom, right + line, bottom + line},
            {left, top, left + line, bottom + line},
            {right, top, right + line, bottom + line},
        };
        for (const RECT &side : sides) {
            FillRect(dc, &side, brush);
        }
    };
    const auto face = static_cast<layout::Colour>(colourOf(entry.back));
    frameLine(layout::shade(face, layout::etchDarkPercent), 0);
    frameLine(layout::shade(face, layout::etchLightPercent), line);

    RECT label = captionBox;
    label.left += gap;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

HBRUSH Painter::controlColours(HDC dc, const layout::Control &entry)
{
    SetBkColor(dc, colourOf(entry.back));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return brushFor(entry.back);
}

} // namespace win32
