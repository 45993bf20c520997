// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "lakelist.h"

#include <QKeyEvent>
#include <algorithm>

std::optional<QAbstractItemView::CursorAction> LakeList::cursorActionFor(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return MoveUp;
    case Qt::Key_Down:
        return MoveDown;
    case Qt::Key_Home:
        return MoveHome;
    case Qt::Key_End:
        return MoveEnd;
    case Qt::Key_PageUp:
        return MovePageUp;
    case Qt::Key_PageDown:
        return MovePageDown;
    default:
        return std::nullopt;
    }
}

LakeList::LakeList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setDragEnabled(false);
}

void LakeList::fitWholeRows(int height)
{
    const int rowHeight = count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
    const int frame = 2 * frameWidth();
    const int rows = std::max(1, (height - frame) / std::max(1, rowHeight));
    resize(width(), frame + rows * rowHeight);
}

void LakeList::keyPressEvent(QKeyEvent *event)
{
    const std::optional<CursorAction> action = cursorActionFor(event->key());
    if (!action) {
        // Space, typed letters and the rest as any list view takes them.
        QListWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const QModelIndex target = moveCursor(*action, event->modifiers());
    if (target.isValid()) {
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    }
}

void LakeList::mouseMoveEvent(QMouseEvent *event)
{
    // The press has picked its row; a hand that wobbles must not pick another.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}
