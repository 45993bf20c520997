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

namespace {

std::optional<listrules::Key> listKeyFor(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return listrules::Key::Up;
    case Qt::Key_Down:
        return listrules::Key::Down;
    case Qt::Key_Home:
        return listrules::Key::Home;
    case Qt::Key_End:
        return listrules::Key::End;
    case Qt::Key_PageUp:
        return listrules::Key::PageUp;
    case Qt::Key_PageDown:
        return listrules::Key::PageDown;
    case Qt::Key_Space:
        return listrules::Key::Space;
    default:
        return std::nullopt;
    }
}

} // namespace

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
    const int frame = 2 * frameWidth();
    const int rows = std::max(1, (height - frame) / rowHeight());
    resize(width(), frame + rows * rowHeight());
}

int LakeList::rowHeight() const
{
    return std::max(1, count() > 0 ? sizeHintForRow(0) : fontMetrics().height());
}

listrules::View LakeList::view() const
{
    return {count(), currentRow(), verticalScrollBar()->value(),
            std::max(1, viewport()->height() / rowHeight())};
}

void LakeList::removeRow(int row)
{
    // The list would move its focus frame and scroll that row into view
    // itself: every row would then shift under the pointer.
    const listrules::View after = listrules::afterRemoval(view(), row);
    if (after == view()) {
        return;
    }
    delete takeItem(row);
    selectionModel()->setCurrentIndex(model()->index(after.place, 0),
                                      QItemSelectionModel::NoUpdate);
    verticalScrollBar()->setValue(after.top);
}

void LakeList::appendRow(const QString &name)
{
    addItem(name);
    if (count() == 1) {
        const listrules::View start = listrules::refilled(count(), view().visible);
        selectionModel()->setCurrentIndex(model()->index(start.place, 0),
                                          QItemSelectionModel::NoUpdate);
        verticalScrollBar()->setValue(start.top);
    }
}

void LakeList::pick(int row)
{
    if (row >= 0) {
        // The view scrolls the row into sight as the rules would, by the least.
        selectionModel()->setCurrentIndex(model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect);
    }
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

void LakeList::keyPressEvent(QKeyEvent *event)
{
    // A letter goes to the next lake that starts with it.
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isLetterOrNumber() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        if (m_names) {
            pick(listrules::rowStartingWith(view(), m_names->rows(), text.at(0).unicode()));
        }
        return;
    }
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        // One column: nothing lies beside the focus frame.
        event->accept();
        return;
    }
    const std::optional<listrules::Key> key = listKeyFor(event->key());
    if (!key) {
        QListWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    pick(listrules::rowFor(view(), *key));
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
