// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "lakelist.h"

#include "qtlayout.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineF>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QTouchEvent>
#include <algorithm>
#include <utility>

namespace {

// Keeps the rows in a vector, with the scroll bar's value as the index of the top row, and turns
// keys, presses and taps into one call, pick(). That moves the focus frame, scrolls, selects and
// emits picked(), while changes made from outside by appendRow(), removeRow(), setSelectedRow()
// and clear() emit nothing. The rules in listrules work from the snapshot view() takes, so the
// fields must be up to date before it is called. The accessible classes read the same state live;
// row interfaces are made on demand, found by the row's key, and deleted when the row leaves or
// the list is destroyed.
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

// A row has no QObject, so the event is built from its interface, which must not be null and must
// still exist during the call.
void notify(QAccessibleInterface *row, QAccessible::Event type)
{
    QAccessibleEvent event(row, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

// One row, as screen readers see it: a list item with the row's name. It
// follows its row by the row's key, wherever rows above it leave.
class LakeRowAccessible : public QAccessibleInterface
{
public:
    LakeRowAccessible(LakeList *list, int key) : m_list(list), m_key(key) {}

    // Searches by key at each call, because an index would go stale. With keys 0, 1 and 2, the row
    // of key 2 is at index 2, and at index 1 once the first row is removed. The answer is -1 when
    // the row has left or the list is gone.
    int row() const
    {
        if (!m_list) {
            return -1;
        }
        const auto &rows = m_list->m_rows;
        const auto at = std::find_if(rows.begin(), rows.end(), [this](const LakeList::Row &each) {
            return each.key == m_key;
        });
        return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
    }

    bool isValid() const override { return row() >= 0; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_list ? QAccessible::queryAccessibleInterface(m_list) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text text) const override
    {
        // A row that has left gives -1 here, which rowText() answers with an empty string.
        return text == QAccessible::Name && m_list ? m_list->rowText(row()) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRect rect = m_list->rowRect(row());
        return {m_list->viewport()->mapToGlobal(rect.topLeft()), rect.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const int at = row();
        if (at < 0) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.selected = at == m_list->selectedRow();
        state.focused = at == m_list->currentRow() && m_list->hasFocus();
        // Rows scrolled out of the viewport are still children of the list, so they are reported
        // as existing but out of sight.
        state.invisible = !m_list->viewport()->rect().intersects(m_list->rowRect(at));
        state.offscreen = state.invisible;
        return state;
    }

private:
    // Turns null when the list is destroyed, which the methods above test before they use it.
    QPointer<LakeList> m_list;
    int m_key;
};

// The list, as screen readers see it: a list whose children are its rows,
// the row of the focus frame focused while the list has the focus.
class LakeListAccessible : public QAccessibleWidget
{
public:
    explicit LakeListAccessible(LakeList *list) : QAccessibleWidget(list, QAccessible::List) {}

    LakeList *list() const { return static_cast<LakeList *>(widget()); }

    int childCount() const override { return list()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        // rowInterface() indexes the rows without a check, so the range is tested here.
        return index >= 0 && index < list()->count() ? list()->rowInterface(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The role and the parent together show that the interface is one of this list's rows,
        // which the unchecked cast below depends on.
        if (!child || child->role() != QAccessible::ListItem || child->parent() != this) {
            return -1;
        }
        return static_cast<const LakeRowAccessible *>(child)->row();
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Screen readers ask in screen coordinates, while rowAt() takes a point of the viewport.
        const int row = list()->rowAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
        return row >= 0 ? list()->rowInterface(row) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        return list()->hasFocus() && list()->currentRow() >= 0
                   ? list()->rowInterface(list()->currentRow())
                   : nullptr;
    }
};

namespace {

QAccessibleInterface *accessibleLakeList(const QString &className, QObject *object)
{
    // Qt offers the factory other classes too; null leaves them to the other factories.
    if (className == QLatin1String("LakeList") && object && object->isWidgetType()) {
        return new LakeListAccessible(static_cast<LakeList *>(object));
    }
    return nullptr;
}

} // namespace

LakeList::LakeList(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The static makes the installation happen once, however many lists are made. The comma gives
    // the variable a value, as installFactory() returns none.
    static const bool accessible = (QAccessible::installFactory(accessibleLakeList), true);
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar counts rows, not pixels, so one step is one row and the list cannot rest on
    // half a row.
    verticalScrollBar()->setSingleStep(1);
    // A finger is taken here, not as the mouse Qt would make of it, which
    // would answer the lake where a swipe comes down.
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
            qOverload<>(&QWidget::update));
}

LakeList::~LakeList()
{
    // Qt deletes an object's interface with the object, but the rows are no objects, so their
    // interfaces have to be deleted by id here.
    for (const auto &[key, id] : m_rowInterfaces) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QString LakeList::rowText(int row) const
{
    return row >= 0 && row < count() ? m_rows[static_cast<std::size_t>(row)].text : QString();
}

int LakeList::rowHeight() const
{
    // At least 1, since rowAt(), view(), fitWholeRows() and the touch scrolling divide by it.
    return std::max(1, fontMetrics().lineSpacing());
}

QRect LakeList::rowRect(int row) const
{
    // With row 3 at the top and rows 20 pixels high, row 5 starts at 40 and row 1 at -40.
    return {0, (row - verticalScrollBar()->value()) * rowHeight(), viewport()->width(),
            rowHeight()};
}

int LakeList::rowAt(const QPoint &point) const
{
    if (point.y() < 0 || !viewport()->rect().contains(point)) {
        return -1;
    }
    const int row = verticalScrollBar()->value() + point.y() / rowHeight();
    return row < count() ? row : -1;
}

listrules::View LakeList::view() const
{
    // A viewport lower than one row still counts as showing one, so the rules never get a page of
    // no rows.
    return {count(), m_caret, verticalScrollBar()->value(),
            std::max(1, viewport()->height() / rowHeight())};
}

void LakeList::fitWholeRows(int height)
{
    const int frame = 2 * frameWidth();
    // With a frame 2 pixels wide and rows of 20, a height of 205 leaves 201 for rows: 10 fit, and
    // the list becomes 204 high. One row is kept even where none fits.
    const int rows = std::max(1, (height - frame) / rowHeight());
    resize(width(), frame + rows * rowHeight());
}

void LakeList::updateScrollRange()
{
    // Must run whenever the number of rows or the height changes. setRange() also pulls the
    // current value back into the new range.
    const listrules::View now = view();
    verticalScrollBar()->setPageStep(now.visible);
    verticalScrollBar()->setRange(0, listrules::lastTop(now));
}

void LakeList::setTop(int row)
{
    // The scroll bar clamps the value to its range, so a row past either end is harmless, but the
    // range has to be current first.
    verticalScrollBar()->setValue(row);
}

void LakeList::setCaret(int row)
{
    // An unmoved frame is not announced again.
    if (row == m_caret) {
        return;
    }
    m_caret = row;
    viewport()->update();
    if (hasFocus()) {
        announceCaret();
    }
}

void LakeList::pick(int row)
{
    // A press below the last row arrives here as -1 and changes nothing.
    if (row < 0 || row >= count()) {
        return;
    }
    // The frame moves first because view() reads it for the scroll rule on the next line.
    setCaret(row);
    setTop(listrules::topShowing(view(), row));
    // Picking the selected row again may still move the frame and scroll, but emits no second
    // picked().
    if (row == m_selected) {
        return;
    }
    m_selected = row;
    viewport()->update();
    // Comes last, since a receiver may change the list, even remove this row, before emit returns.
    emit picked(row);
}

void LakeList::clear()
{
    // The map is emptied before the loop starts, so a call that comes back into the list during a
    // notification cannot disturb the loop. Each row is reported destroyed while it and its
    // interface still exist.
    for (const auto &[key, id] : std::exchange(m_rowInterfaces, {})) {
        notify(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
        QAccessible::deleteAccessibleInterface(id);
    }
    m_rows.clear();
    m_caret = -1;
    m_selected = -1;
    updateScrollRange();
    viewport()->update();
}

void LakeList::appendRow(const QString &name)
{
    // Keys go on counting through clear(), so an old key never matches a new row.
    m_rows.push_back({name, m_nextKey++});
    if (count() == 1) {
        const listrules::View start = listrules::refilled(count(), view().visible);
        m_caret = start.place;
        setTop(start.top);
    }
    updateScrollRange();
    viewport()->update();
    // Without a screen reader no interface is made for the row.
    if (QAccessible::isActive()) {
        notify(rowInterface(count() - 1), QAccessible::ObjectCreated);
    }
}

void LakeList::removeRow(int row)
{
    const listrules::View before = view();
    const listrules::View after = listrules::afterRemoval(before, row);
    // An unchanged view ends the call here; below, the row is used as an index without a further
    // check.
    if (after == before) {
        return;
    }
    // The key is read, and the departure told, before the row is erased; afterwards the index
    // belongs to the next row and the interface can no longer find its name.
    const int key = m_rows[static_cast<std::size_t>(row)].key;
    if (const auto known = m_rowInterfaces.find(key); known != m_rowInterfaces.end()) {
        notify(QAccessible::accessibleInterface(known->second), QAccessible::ObjectDestroyed);
    }
    m_rows.erase(m_rows.begin() + row);
    forgetRowInterface(key);
    // Keeps the selection on the same lake: with row 5 selected, removing row 2 makes it 4.
    // Removing the selected row itself leaves nothing selected.
    if (m_selected == row) {
        m_selected = -1;
    } else if (m_selected > row) {
        --m_selected;
    }
    // Set directly, because setCaret() would return early when the index stays the same, although
    // another lake has moved up to it. The announcement waits until the scroll is settled.
    m_caret = after.place;
    // The range comes before the top row, which is clamped to it.
    updateScrollRange();
    setTop(after.top);
    viewport()->update();
    // Another lake is under the frame now.
    if (hasFocus()) {
        announceCaret();
    }
}

void LakeList::setSelectedRow(int row)
{
    if (row < 0 || row >= count()) {
        m_selected = -1;
    } else {
        m_selected = row;
        // The frame follows the selection, but the list does not scroll and picked() is not
        // emitted.
        setCaret(row);
    }
    viewport()->update();
}

QAccessibleInterface *LakeList::rowInterface(int row)
{
    // The row must exist; callers check it.
    const int key = m_rows[static_cast<std::size_t>(row)].key;
    if (const auto known = m_rowInterfaces.find(key); known != m_rowInterfaces.end()) {
        return QAccessible::accessibleInterface(known->second);
    }
    auto *made = new LakeRowAccessible(this, key);
    // Registering hands the interface to Qt, which keeps it until it is deleted by its id. Later
    // calls find that id and return the same interface.
    m_rowInterfaces.emplace(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

void LakeList::forgetRowInterface(int key)
{
    if (const auto known = m_rowInterfaces.find(key); known != m_rowInterfaces.end()) {
        QAccessible::deleteAccessibleInterface(known->second);
        m_rowInterfaces.erase(known);
    }
}

void LakeList::announceCaret()
{
    // The focus is tested again because the queued call from focusInEvent() may run after it has
    // moved on.
    if (QAccessible::isActive() && hasFocus() && m_caret >= 0) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        // The event names the list and a child index, which Qt resolves through
        // LakeListAccessible::child().
        focus.setChild(m_caret);
        QAccessible::updateAccessibility(&focus);
    }
}

void LakeList::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const int inset = qtlayout::pixels(layout::rowTextInset);
    // Starts at the top row and stops below the viewport, so a long list costs no more to paint
    // than the rows in sight.
    for (int row = verticalScrollBar()->value(); row < count(); ++row) {
        const QRect rect = rowRect(row);
        if (rect.top() >= viewport()->height()) {
            break;
        }
        if (!rect.intersects(event->rect())) {
            continue;
        }
        const bool selected = row == m_selected;
        if (selected) {
            painter.fillRect(rect, palette().color(QPalette::Highlight));
        }
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(rect.adjusted(inset, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, rowText(row));
        // Drawn after the fill and the text, so that neither covers the mark.
        if (row == m_caret && hasFocus()) {
            QStyleOptionFocusRect mark;
            mark.initFrom(this);
            // initFrom() has filled in the whole widget's rectangle, so the row's must be set
            // after it.
            mark.rect = rect;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
        }
    }
}

void LakeList::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // Coming into the list, the learner hears the lake under the focus frame
    // after the list's name. Queued, since Qt tells of the list's own focus
    // only once this handler is done.
    QMetaObject::invokeMethod(this, &LakeList::announceCaret, Qt::QueuedConnection);
}

void LakeList::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void LakeList::keyPressEvent(QKeyEvent *event)
{
    // A letter goes to the next lake that starts with it.
    const QString text = event->text();
    // A space is neither letter nor number and goes on to the navigation keys below. Control and
    // Alt combinations are left for shortcuts.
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
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    pick(listrules::rowFor(view(), *key));
}

void LakeList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The press picks its row; a hand that wobbles before the release
    // picks no other.
    event->accept();
    pick(rowAt(event->position().toPoint()));
}

void LakeList::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press of its own.
    mousePressEvent(event);
}

void LakeList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The new height changes how many rows fit, and with it the page step and the last top row.
    updateScrollRange();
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
        // The top row is kept from the moment of touch, so each update scrolls from there and
        // rounding errors do not add up.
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
        // Once set, this stays set: a finger that wanders off and comes back is no tap.
        m_finger->moved = m_finger->moved || QLineF(at, m_finger->down).length() >= slop;
        if (m_finger->moved) {
            // With rows of 20 pixels, a finger gone up from 100 to 59 has moved 2.05 rows, so a
            // list that started at row 3 now starts at row 5.
            setTop(m_finger->top + qRound((m_finger->down.y() - at.y()) / rowHeight()));
        }
        event->accept();
        return true;
    }
    case QEvent::TouchEnd: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        // The finger is taken out first, so no state of this touch is left when pick() runs the
        // receivers of picked().
        const std::optional<Finger> finger = std::exchange(m_finger, std::nullopt);
        // A finger lifted after 499 milliseconds still picks, one lifted after 500 does not.
        if (finger && !finger->moved && finger->held.elapsed() < 500 &&
            !touch->points().isEmpty()) {
            // A tap, picked as a press picks it.
            pick(rowAt(touch->points().constFirst().position().toPoint()));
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
    // The base class passes the viewport's paint, mouse and resize events on to the handlers
    // above, so those must reach it.
    return QAbstractScrollArea::viewportEvent(event);
}
