// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "colourbutton.h"

#include "qtlayout.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// `colour` at `percent` of its brightness, as layout::shade() makes it.
QColor shaded(const QColor &colour, int percent)
{
    const auto value =
        static_cast<layout::Colour>(colour.red() | colour.green() << 8 | colour.blue() << 16);
    return qtlayout::colour(layout::shade(value, percent));
}

} // namespace

ColourButton::ColourButton(const QString &text, const QColor &face, QWidget *parent)
    : QPushButton(text, parent), m_face(face), m_light(shaded(face, layout::buttonLightPercent)),
      m_dark(shaded(face, layout::buttonDarkPercent))
{}

void ColourButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, m_face);

    // A raised edge, sunken while pressed, so it still reads as a button;
    // ring by ring from the outside in, so that the corners are mitred.
    const bool sunken = isDown() || isChecked();
    const QColor &topLeft = sunken ? m_dark : m_light;
    const QColor &bottomRight = sunken ? m_light : m_dark;
    const int edge = qtlayout::pixels(layout::buttonEdgeWidth);
    for (int ring = 0; ring < edge; ++ring) {
        const QRect side = box.adjusted(ring, ring, -ring, -ring);
        painter.setPen(topLeft);
        painter.drawLine(side.topLeft(), side.topRight());
        painter.drawLine(side.topLeft(), side.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(side.bottomLeft(), side.bottomRight());
        painter.drawLine(side.topRight(), side.bottomRight());
    }

    const QRect label = sunken ? box.translated(1, 1) : box;
    painter.drawItemText(label, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                         text(), QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        const int inset = qtlayout::pixels(layout::buttonMarkInset);
        focus.rect = box.adjusted(inset, inset, -inset, -inset);
        focus.backgroundColor = m_face;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
