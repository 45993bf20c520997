// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPushButton>

// A push button whose whole face is painted in one colour. Styles such as
// Fusion shade a button with a gradient of its palette colour instead.
class ColourButton : public QPushButton
{
    Q_OBJECT

public:
    ColourButton(const QString &text, const QColor &face, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
    // The edge's shades of the face, from the layout table.
    QColor m_light;
    QColor m_dark;
};
