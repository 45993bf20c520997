// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "colourbutton.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

ColourButton::ColourButton(const QString &text, const QColor &face, QWidget *parent)
    : QPushButton(text, parent), m_face(face)
{}

void ColourButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, m_face);

    // A raised edge, sunken while pressed, so it still reads as a button.
    const bool sunken = isDown() || isChecked();
    const QColor topLeft = sunken ? m_face.darker(170) : m_face.lighter(125);
    const QColor bottomRight = sunken ? m_face.lighter(125) : m_face.darker(170);
    painter.setPen(topLeft);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());

    const QRect label = sunken ? box.translated(1, 1) : box;
    painter.drawItemText(label, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                         text(), QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = box.adjusted(3, 3, -3, -3);
        focus.backgroundColor = m_face;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
