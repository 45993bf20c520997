// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "lakelist.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineF>
#include <QScrollBar>
#include <QTouchEvent>
#include <algorithm>
#include <utility>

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
    // A finger is taken here, not as the mouse Qt would make of it, which
    // would answer the lake where a swipe comes down.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
}

void LakeList::fitWholeRows(int height)
{
    const int rowHeight = count() > 0 ? sizeHintForRow(0) : fontMetrics().height();
    const int frame = 2 * frameWidth();
    const int rows = std::max(1, (height - frame) / std::max(1, rowHeight));
    resize(width(), frame + rows * rowHeight);
}

int LakeList::lastTopRow() const
{
    const int rowHeight = count() > 0 ? std::max(1, sizeHintForRow(0)) : 1;
    return std::max(0, count() - viewport()->height() / rowHeight);
}

void LakeList::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // The view tells screen readers of its current row only when the row
    // moves; coming into the list, the learner hears the lake under the
    // focus frame after the list's name. Queued, since Qt tells of the
    // list's own focus only once this handler is done.
    QMetaObject::invokeMethod(this, &LakeList::announceCurrentRow, Qt::QueuedConnection);
}

void LakeList::announceCurrentRow()
{
    if (QAccessible::isActive() && hasFocus() && currentRow() >= 0) {
        QAccessibleEvent current(this, QAccessible::Focus);
        current.setChild(currentRow());
        QAccessible::updateAccessibility(&current);
    }
}

int LakeList::nextStartingWith(const QString &letter) const
{
    for (int step = 1; step <= count(); ++step) {
        const int row = (currentRow() + step) % count();
        if (item(row)->text().startsWith(letter, Qt::CaseInsensitive)) {
            return row;
        }
    }
    return -1;
}

void LakeList::keyPressEvent(QKeyEvent *event)
{
    // A letter goes to the next lake that starts with it, each on its own:
    // letters typed in quick succession make no longer prefix here.
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isLetterOrNumber() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        if (const int row = nextStartingWith(text); row >= 0) {
            selectionModel()->setCurrentIndex(model()->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect);
        }
        return;
    }
    const std::optional<CursorAction> action = cursorActionFor(event->key());
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        // One column: nothing lies beside the focus frame.
        event->accept();
        return;
    }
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

// A finger picks its row only with a tap: lifted soon, where it came down.
// Moved further, it scrolls the list by whole rows with it and picks nothing;
// held long, it picks nothing either.
bool LakeList::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->points().size() != 1) {
            break;
        }
        m_finger = Finger{
            touch->points().constFirst().position(), verticalScrollBar()->value(), false, {}};
        m_finger->held.start();
        event->accept();
        return true;
    }
    case QEvent::TouchUpdate: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (!m_finger || touch->points().isEmpty()) {
            break;
        }
        const QPointF at = touch->points().constFirst().position();
        constexpr qreal slop = 10;
        m_finger->moved = m_finger->moved || QLineF(at, m_finger->down).length() >= slop;
        if (m_finger->moved && count() > 0) {
            const int rowHeight = std::max(1, sizeHintForRow(0));
            verticalScrollBar()->setValue(m_finger->top +
                                          qRound((m_finger->down.y() - at.y()) / rowHeight));
        }
        event->accept();
        return true;
    }
    case QEvent::TouchEnd: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        const std::optional<Finger> finger = std::exchange(m_finger, std::nullopt);
        if (finger && !finger->moved && finger->held.elapsed() < 500 &&
            !touch->points().isEmpty()) {
            // A tap, picked as a click picks it.
            const QPointF at = touch->points().constFirst().position();
            QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at.toPoint()),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, mapToGlobal(at.toPoint()),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            mousePressEvent(&press);
            mouseReleaseEvent(&release);
        }
        event->accept();
        return true;
    }
    case QEvent::TouchCancel:
        m_finger.reset();
        event->accept();
        return true;
    default:
        break;
    }
    return QListWidget::viewportEvent(event);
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
