// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "handles.h"
#include "winapi.h"

#include <utility>
#include <vector>
#include <window/layout.h>

namespace win32 {

// What the window paints itself, where the standard controls would not look
// as the layout table has them: the focus marks, the button, the lake list's
// rows, the frame and the controls' faces, at the window's DPI. The brushes
// of the table's colours are made once each and kept.
class Painter
{
public:
    void setDpi(UINT dpi) { m_dpi = dpi; }

    // A colour of the table as this system shows it.
    COLORREF colourOf(layout::Colour colour) const;
    // Its brush, made at its first use; the system's own for a system colour.
    HBRUSH brushFor(layout::Colour colour);
    // The face and text colours of a control that paints itself
    // (WM_CTLCOLOR...): set on `dc`, with the brush of its face.
    HBRUSH controlColours(HDC dc, const layout::Control &entry);

    // A solid ring of the focus colour, just inside `rect`.
    void focusMark(HDC dc, RECT rect);
    void button(const DRAWITEMSTRUCT &item, const layout::Control &entry);
    // A lake list's row, with the focus mark if `marked`.
    void row(const DRAWITEMSTRUCT &item, const layout::Control &entry, bool marked);
    // The frame `frame`, all of it, its caption in `font`.
    void frame(HDC dc, HWND frame, const layout::Control &entry, HFONT font);

private:
    int pixels(int twips) const { return layout::toPixels(twips, static_cast<int>(m_dpi)); }

    UINT m_dpi = USER_DEFAULT_SCREEN_DPI;
    std::vector<std::pair<layout::Colour, Brush>> m_brushes;
};

} // namespace win32
