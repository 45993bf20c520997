// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "qtlayout.h"

#include <QColor>
#include <QProxyStyle>

// The application's style with focus marks a learner can see on pastel faces:
// a solid frame two pixels wide in a dark colour, where styles draw a thin
// pale or dotted one. The framed controls (the lake list and the feedback
// box) get a frame of that width, marked the same way while they have the focus.
class FocusStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The colour and width of every focus mark, from the layout table.
    static QColor focusColour() { return qtlayout::colour(layout::focusColour); }
    static int focusWidth() { return qtlayout::pixels(layout::focusWidth); }

    FocusStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
