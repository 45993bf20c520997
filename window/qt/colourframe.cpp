// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "colourframe.h"

#include "qtlayout.h"

#include <QStylePainter>

ColourFrame::ColourFrame(const QString &title, layout::Colour face, QWidget *parent)
    : QGroupBox(title, parent), m_face(face)
{}

void ColourFrame::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.fillRect(rect(), qtlayout::colour(m_face));

    // The caption where the layout table puts it, not where the style would:
    // on the frame's line, at the top, a gap either side of its text.
    const QFontMetrics metrics = fontMetrics();
    const int gap = qtlayout::pixels(layout::captionGap);
    const QRect caption(qtlayout::pixels(layout::captionIndent), 0,
                        gap + metrics.horizontalAdvance(title()) + gap, metrics.height());

    // An etched line through the caption's middle, broken where the caption
    // sits on it: the darker line, and the lighter one just inside and below
    // it, both within the frame.
    const int line = qtlayout::pixels(layout::etchWidth);
    const QRect frame = rect().adjusted(0, caption.height() / 2, -2 * line, -2 * line);
    painter.setClipRegion(QRegion(rect()).subtracted(caption));
    painter.setPen(QPen(qtlayout::colour(layout::shade(m_face, layout::etchDarkPercent)), line));
    painter.drawRect(frame);
    painter.setPen(QPen(qtlayout::colour(layout::shade(m_face, layout::etchLightPercent)), line));
    painter.drawRect(frame.translated(line, line));
    painter.setClipping(false);

    painter.drawItemText(caption.adjusted(gap, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                         isEnabled(), title(), QPalette::WindowText);
}
