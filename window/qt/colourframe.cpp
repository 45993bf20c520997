// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "colourframe.h"

#include "qtlayout.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

ColourFrame::ColourFrame(const QString &title, layout::Colour face, QWidget *parent)
    : QGroupBox(title, parent), m_face(face)
{}

void ColourFrame::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.fillRect(rect(), qtlayout::colour(m_face));

    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    QRect frame =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    frame.adjust(0, 0, -1, -1);

    // An etched line, broken where the caption sits on it.
    painter.setClipRegion(QRegion(rect()).subtracted(label.adjusted(-2, 0, 2, 0)));
    const int line = qtlayout::pixels(layout::etchWidth);
    painter.setPen(QPen(qtlayout::colour(layout::shade(m_face, layout::etchDarkPercent)), line));
    painter.drawRect(frame);
    painter.setPen(QPen(qtlayout::colour(layout::shade(m_face, layout::etchLightPercent)), line));
    painter.drawRect(frame.translated(line, line));
    painter.setClipping(false);

    painter.drawItemText(label, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                         title(), QPalette::WindowText);
}
