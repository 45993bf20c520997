// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QElapsedTimer>
#include <QPointF>
#include <QString>
#include <optional>
#include <quiz/rowlist.h>
#include <unordered_map>
#include <vector>
#include <window/listrules.h>

// The lake list: a single-selection list of text rows, painted here, whose
// current row, shown as a focus frame, is the keyboard's place and stays
// apart from the selection. Where the keys go, and where the frame and the
// scroll go as rows leave, is listrules'.
//
// As in a desktop list box, every navigation key picks the row it lands on
// (even where the focus frame stays put, as Up on the top row does), and a
// press picks the row under the pointer once: moving with the button held
// picks nothing more. A pick selects the row and is told by picked(); what
// the quiz then does to the list through the other calls is told to nobody.
//
// Screen readers see it as a list of list items, each row by its name, with
// the focus on the row of the frame while the list has it.
class LakeList : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit LakeList(QWidget *parent);
    ~LakeList() override;

    // The names the list shows, for the typed letters to look in.
    void setNames(const quiz::RowList *names) { m_names = names; }

    // Shrinks the list to the whole rows that fit in `height` pixels, so that
    // no half row shows at the bottom; the top left corner stays.
    void fitWholeRows(int height);

    int count() const { return static_cast<int>(m_rows.size()); }
    QString rowText(int row) const;
    // The row of the focus frame; -1 in an empty list.
    int currentRow() const { return m_caret; }
    // The selected row, or -1.
    int selectedRow() const { return m_selected; }
    int rowHeight() const;
    // Row `row`'s rectangle in the viewport, which may lie outside it.
    QRect rowRect(int row) const;
    // The row at `point` of the viewport, or -1 below the last.
    int rowAt(const QPoint &point) const;
    // The list as its rules see it.
    listrules::View view() const;

    // What the quiz does to the list.
    void clear();
    // A list that fills from empty starts at the top, with the focus frame
    // on the first row and nothing selected.
    void appendRow(const QString &name);
    void removeRow(int row);
    // -1 clears the selection; the focus frame stays.
    void setSelectedRow(int row);

signals:
    // The learner has picked `row`, which is now the selected row.
    void picked(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    friend class LakeListAccessible;
    friend class LakeRowAccessible;

    struct Row
    {
        QString text;
        // Tells rows apart for screen readers, for as long as the row lives.
        int key = 0;
    };

    // A finger on the list: where it came down, the top row then, whether it
    // has moved beyond a tap, and for how long it has been down.
    struct Finger
    {
        QPointF down;
        int top = 0;
        bool moved = false;
        QElapsedTimer held;
    };

    void pick(int row);
    void setCaret(int row);
    void setTop(int row);
    void updateScrollRange();
    void announceCaret();
    // The row interface screen readers know row `row` by, made at its first use.
    QAccessibleInterface *rowInterface(int row);
    void forgetRowInterface(int key);

    const quiz::RowList *m_names = nullptr;
    std::vector<Row> m_rows;
    int m_nextKey = 0;
    int m_caret = -1;
    int m_selected = -1;
    std::optional<Finger> m_finger;
    std::unordered_map<int, QAccessible::Id> m_rowInterfaces;
};
