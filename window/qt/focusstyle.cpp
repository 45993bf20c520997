// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "focusstyle.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace {

// A ring `width` pixels wide just inside `rect`.
void drawRing(QPainter *painter, const QRect &rect, const QColor &colour, int width)
{
    // The top and bottom strips take the full width and the side strips just the height between
    // them, so no pixel is filled twice. A 100 by 20 rectangle with a width of 2 gets two strips
    // of 100 by 2 and two of 2 by 16.
    const QRect inner = rect.adjusted(width, width, -width, -width);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    painter->fillRect(QRect(rect.left(), inner.bottom() + 1, rect.width(), width), colour);
    painter->fillRect(QRect(rect.left(), inner.top(), width, inner.height()), colour);
    painter->fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
}

} // namespace

FocusStyle::FocusStyle() = default;

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        drawRing(painter, option->rect, focusColour(), focusWidth());
        return;
    case PE_Frame:
        if (option->state & State_HasFocus) {
            // The mark replaces the base style's frame instead of being drawn over it, and it
            // takes up the same pixels, so nothing moves as the focus comes and goes.
            drawRing(painter, option->rect, focusColour(), focusWidth());
        } else {
            // The style's own thin frame, and the control's face in the
            // extra pixel inside it.
            drawRing(painter, option->rect.adjusted(1, 1, -1, -1),
                     option->palette.color(QPalette::Base), focusWidth() - 1);
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int FocusStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                            const QWidget *widget) const
{
    // The ring is drawn inside the frame, so the frame must be at least as wide, or the control's
    // contents would cover part of the mark. A base style with a wider frame keeps its own width.
    if (metric == PM_DefaultFrameWidth) {
        return std::max(focusWidth(), QProxyStyle::pixelMetric(metric, option, widget));
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
