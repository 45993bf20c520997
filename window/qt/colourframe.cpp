// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "colourframe.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

ColourFrame::ColourFrame(const QString &title, const QColor &face, QWidget *parent)
    : QGroupBox(title, parent), m_face(face)
{}

void ColourFrame::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.fillRect(rect(), m_face);

    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    QRect frame =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    frame.adjust(0, 0, -1, -1);

    // An etched line, broken where the caption sits on it.
    painter.setClipRegion(QRegion(rect()).subtracted(label.adjusted(-2, 0, 2, 0)));
    painter.setPen(m_face.darker(160));
    painter.drawRect(frame);
    painter.setPen(m_face.lighter(130));
    painter.drawRect(frame.translated(1, 1));
    painter.setClipping(false);

    painter.drawItemText(label, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                         title(), QPalette::WindowText);
}
