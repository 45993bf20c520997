// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QGroupBox>
#include <window/layout.h>

// A captioned group frame whose whole area, inside the frame line too, is
// painted in one colour. Styles such as Fusion tint the inside of the frame.
class ColourFrame : public QGroupBox
{
    Q_OBJECT

public:
    ColourFrame(const QString &title, layout::Colour face, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    layout::Colour m_face;
};
