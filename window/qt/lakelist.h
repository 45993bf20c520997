// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <QPointF>
#include <optional>

// The lake list: a single-selection list box whose current row, shown as a
// focus frame, is the keyboard's place and stays apart from the selection.
//
// As in a desktop list box, every navigation key selects the row it lands on
// (even where the focus frame stays put, as Up on the top row does), and a
// press selects the row under the pointer once: moving with the button held
// selects nothing more.
class LakeList : public QListWidget
{
    Q_OBJECT

public:
    explicit LakeList(QWidget *parent);

    // Shrinks the list to the whole rows that fit in `height` pixels, so that
    // no half row shows at the bottom; the top left corner stays.
    void fitWholeRows(int height);
    // The top row that shows the last lake on the bottom row: further down
    // the list would show blank rows while lakes are hidden above.
    int lastTopRow() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // A finger on the list: where it came down, the top row then, whether it
    // has moved beyond a tap, and for how long it has been down.
    struct Finger
    {
        QPointF down;
        int top = 0;
        bool moved = false;
        QElapsedTimer held;
    };

    void announceCurrentRow();
    int nextStartingWith(const QString &letter) const;
    static std::optional<CursorAction> cursorActionFor(int key);

    std::optional<Finger> m_finger;
};
