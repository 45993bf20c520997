// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <QPointF>
#include <optional>
#include <quiz/rowlist.h>
#include <window/listrules.h>

// The lake list: a single-selection list box whose current row, shown as a
// focus frame, is the keyboard's place and stays apart from the selection.
//
// As in a desktop list box, every navigation key selects the row it lands on
// (even where the focus frame stays put, as Up on the top row does), and a
// press selects the row under the pointer once: moving with the button held
// selects nothing more. Where the keys go, and where the frame and the
// scroll go as rows leave, is listrules'.
class LakeList : public QListWidget
{
    Q_OBJECT

public:
    explicit LakeList(QWidget *parent);

    // The names the list shows, for the typed letters to look in.
    void setNames(const quiz::RowList *names) { m_names = names; }

    // Shrinks the list to the whole rows that fit in `height` pixels, so that
    // no half row shows at the bottom; the top left corner stays.
    void fitWholeRows(int height);

    // The list as its rules see it.
    listrules::View view() const;
    // Takes row `row` out, the focus frame and the scroll going where the
    // rules put them.
    void removeRow(int row);
    // Adds a row at the end. A list that fills from empty starts at the top,
    // with the focus frame on the first row and nothing selected.
    void appendRow(const QString &name);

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
    int rowHeight() const;
    void pick(int row);

    const quiz::RowList *m_names = nullptr;
    std::optional<Finger> m_finger;
};
