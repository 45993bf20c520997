// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The Qt window under the behaviour suite: input through Qt Test's events,
// the state read back from the widgets, the pixels from a grab.

#include "driver.h"
#include "play.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <model/shown.h>
#include <stdexcept>
#include <window/qt/lakelist.h>
#include <window/qt/mainwindow.h>

namespace behaviour {
namespace {

// Each driver owns one window, which is on screen and active before the first call because keys go
// to whatever widget has the application's focus. Input calls turn rows and layout ids into points
// inside a widget and send events there; state(), made() and tabOrder() go the other way, from
// widgets to ids, through idOf(). Widgets work in Qt's logical pixels, while rectangles to be
// compared with a grab pass through inGrab() first.
class QtDriver final : public Driver
{
public:
    QtDriver()
    {
        m_window.show();
        // Both waits run the event loop until the window system answers or the time is up. A
        // failure throws here, so a test stops at its start and not later on a key that found no
        // focus.
        if (!QTest::qWaitForWindowExposed(&m_window)) {
            throw std::runtime_error("the window was never shown");
        }
        m_window.activateWindow();
        if (!QTest::qWaitForWindowActive(&m_window)) {
            throw std::runtime_error("the window never became active");
        }
    }

    void clickRegion(int region, bool twice) override
    {
        QWidget *button = m_window.control(layout::regionButton(region));
        // Near the left edge, on the round mark: a Qt radio button takes clicks on its mark and
        // text, and the middle of a wide button with a short caption can lie outside both.
        const QPoint where(12, button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, where);
        if (twice) {
            // As the window system delivers it: a press, the double click, a release.
            QTest::mouseDClick(button, Qt::LeftButton, {}, where);
            QTest::mouseRelease(button, Qt::LeftButton, {}, where);
        }
    }

    void clickRow(int row, bool twice) override
    {
        // Taken once, before the first press, because an answer may remove the row between the two
        // presses. The double click must then fall on whatever slid under the same spot: with 32
        // rows and row 27 at the top, answering it leaves 31 rows with row 26 at the top, and row
        // 26 gets the second press.
        const QPoint centre = lakes()->rowRect(row).center();
        QTest::mouseClick(lakes()->viewport(), Qt::LeftButton, {}, centre);
        if (twice) {
            QTest::mouseDClick(lakes()->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseRelease(lakes()->viewport(), Qt::LeftButton, {}, centre);
        }
    }

    void pressBelowRows() override
    {
        // An empty list has no last row to measure from, so a point near the top serves.
        int y = 10;
        if (lakes()->count() > 0) {
            y = lakes()->rowRect(lakes()->count() - 1).bottom() + 4;
        }
        // When the rows fill the list there is no space below them; y then lies outside the
        // viewport and no click is sent.
        if (y < lakes()->viewport()->height()) {
            QTest::mouseClick(lakes()->viewport(), Qt::LeftButton, {}, QPoint(20, y));
        }
    }

    void slideRow(int row, int dy) override
    {
        QWidget *viewport = lakes()->viewport();
        const QPoint centre = lakes()->rowRect(row).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, centre);
        QPoint at = centre;
        for (int step = 0; step < 6; ++step) {
            // The pointer wobbles 2 pixels left and back while it moves down or up. The division
            // drops the remainder at each step, so a dy of 20 gives six moves of 3 and a release
            // 18 pixels away, not 20.
            at += QPoint(step % 2 ? 2 : -2, dy / 6);
            // A move has no button as its cause, but the left one is passed as held; that is what
            // makes it a drag and not a hover.
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }

    void wheel(int notches) override
    {
        QWidget *viewport = lakes()->viewport();
        const QPoint at = viewport->rect().center();
        // One event a notch, as a wheel gives them.
        for (int notch = 0; notch < std::abs(notches); ++notch) {
            // Qt counts a wheel's turn in eighths of a degree, 120 to a usual notch, and a
            // negative angle scrolls down. So positive notches go down the list, and 0 sends
            // nothing.
            QWheelEvent turn(at, viewport->mapToGlobal(at), {}, QPoint(0, notches > 0 ? -120 : 120),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &turn);
        }
    }

    // The bar's value is the number of the top row, the same one state() reports, and Qt holds a
    // value beyond the range to the nearest end.
    void scrollTo(int top) override { lakes()->verticalScrollBar()->setValue(top); }

    void clickButton() override
    {
        // The pointer comes onto the button before it presses, and stays.
        QWidget *button = m_window.control(layout::Id::Command1_0);
        QTest::mouseMove(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void clickFeedback(int y) override
    {
        QTest::mouseClick(feedbackBox()->viewport(), Qt::LeftButton, {}, QPoint(40, y));
    }

    // A finger on a touch screen, through Qt Test's touch events.
    bool touches() override { return true; }

    void tapRow(int row) override
    {
        const QPoint centre = lakes()->rowRect(row).center();
        // Qt Test sends a touch sequence when the temporary it returns is destroyed, at the end of
        // the statement. Press and release therefore need a statement each; chained in one they
        // would go out as a single event.
        QTest::touchEvent(lakes()->viewport(), m_touchScreen).press(0, centre);
        QTest::touchEvent(lakes()->viewport(), m_touchScreen).release(0, centre);
    }

    void tapControl(layout::Id id) override
    {
        QWidget *control = m_window.control(id);
        // On a region's round button, where a click would go; the button's centre.
        const bool region = layout::control(id).kind == layout::Kind::Radio;
        const QPoint at(region ? 12 : control->width() / 2, control->height() / 2);
        QTest::touchEvent(control, m_touchScreen).press(0, at);
        QTest::touchEvent(control, m_touchScreen).release(0, at);
    }

    void swipeRow(int row, int dy, bool back) override
    {
        QWidget *viewport = lakes()->viewport();
        const QPoint start = lakes()->rowRect(row).center();
        // In the grab's pixels from the suite, in Qt's logical ones here.
        const int distance = qRound(dy / m_window.devicePixelRatioF());
        QTest::touchEvent(viewport, m_touchScreen).press(0, start);
        constexpr int steps = 12;
        for (int step = 1; step <= steps; ++step) {
            // Each place is reckoned from the start, so rounding does not add up: a distance of 50
            // gives 4 at step 1 and exactly 50 at step 12.
            QTest::touchEvent(viewport, m_touchScreen)
                .move(0, start + QPoint(0, distance * step / steps));
        }
        // The way back begins one step short of the far end, where the finger already is, and
        // finishes on the start. Without back the condition fails at once and the loop sends
        // nothing.
        for (int step = back ? steps - 1 : steps; back && step >= 0; --step) {
            QTest::touchEvent(viewport, m_touchScreen)
                .move(0, start + QPoint(0, distance * step / steps));
        }
        // The finger lifts where its last move left it, so the release itself adds no movement.
        QTest::touchEvent(viewport, m_touchScreen)
            .release(0, start + QPoint(0, back ? 0 : distance));
    }

    void longPressRow(int row) override
    {
        const QPoint centre = lakes()->rowRect(row).center();
        // The finger stays down while qWait() runs the event loop, so a timer begun by the press
        // can fire before the release.
        QTest::touchEvent(lakes()->viewport(), m_touchScreen).press(0, centre);
        // A long press is the time it is held.
        QTest::qWait(700);
        QTest::touchEvent(lakes()->viewport(), m_touchScreen).release(0, centre);
    }

    void key(Key key) override
    {
        // Indexed by the value of Key, so the entries must stand in the order of its enumerators,
        // and a new Key needs its entry at the same place.
        static const Qt::Key keys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left,
                                       Qt::Key_Right,  Qt::Key_Home,     Qt::Key_End,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space,
                                       Qt::Key_Return, Qt::Key_Tab,      Qt::Key_Backtab};
        if (QWidget *focus = QApplication::focusWidget()) {
            QTest::keyClick(focus, keys[static_cast<int>(key)]);
        }
    }

    void type(const std::string &text) override
    {
        for (const QChar character : QString::fromStdString(text)) {
            // Asked again for each character, since a key may move the focus; the rest of the text
            // then goes to the new widget, or is dropped when there is none.
            QWidget *focus = QApplication::focusWidget();
            if (!focus) {
                return;
            }
            if (character.unicode() < 0x80) {
                QTest::keyClick(focus, character.toLatin1());
                continue;
            }
            // Cyrillic comes as text on a key the keyboard has no Qt name for.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(focus, &press);
            QApplication::sendEvent(focus, &release);
        }
    }

    void chord(Modifier modifier, const std::string &letter) override
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus) {
            return;
        }
        // As the keyboard sends it: the letter's text, the modifier held.
        const QString text = QString::fromStdString(letter);
        // Any modifier but Alt counts as Ctrl.
        const Qt::KeyboardModifier held =
            modifier == Modifier::Alt ? Qt::AltModifier : Qt::ControlModifier;
        // The key code is 0, so a handler has only the text and the modifier to tell the letter
        // by.
        QKeyEvent press(QEvent::KeyPress, 0, held, text);
        QKeyEvent release(QEvent::KeyRelease, 0, held, text);
        QApplication::sendEvent(focus, &press);
        QApplication::sendEvent(focus, &release);
    }

    void paste(const std::string &text) override
    {
        QApplication::clipboard()->setText(QString::fromStdString(text));
        if (QWidget *focus = QApplication::focusWidget()) {
            // Both common paste shortcuts are sent, so a box that takes text by either one shows
            // it in its state.
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(focus, Qt::Key_Insert, Qt::ShiftModifier);
        }
    }

    void focus(layout::Id id) override { m_window.control(id)->setFocus(Qt::OtherFocusReason); }

    void leaveAndComeBack() override
    {
        // Lives until the function returns, so the main window becomes active again while this one
        // is still open.
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        if (!QTest::qWaitForWindowActive(&other)) {
            throw std::runtime_error("the other window never became active");
        }
        m_window.activateWindow();
        if (!QTest::qWaitForWindowActive(&m_window)) {
            throw std::runtime_error("the window never became active again");
        }
    }

    State state() override
    {
        State state;
        for (int row = 0; row < lakes()->count(); ++row) {
            state.rows.push_back(lakes()->rowText(row).toStdString());
        }
        state.selected = lakes()->selectedRow();
        // An empty list reports -1 whatever its current row says.
        state.caret = lakes()->count() > 0 ? lakes()->currentRow() : -1;
        state.top = lakes()->verticalScrollBar()->value();
        // The division counts whole rows only: a height of 100 with rows of 16 gives 6.
        state.visibleRows = lakes()->viewport()->height() / rowHeight();
        for (int k = 0; k < 7; ++k) {
            if (static_cast<QAbstractButton *>(m_window.control(layout::regionButton(k)))
                    ->isChecked()) {
                // The first checked button stores its number; another turns it into -2, where it
                // stays. Regions 1 and 3 checked together thus read as -2 and cannot pass for a
                // single choice.
                state.checked = state.checked == -1 ? k : -2;
            }
        }
        // Qt separates lines with a bare line feed, while the suite's expected texts use a
        // carriage return and a line feed.
        state.feedback = feedbackBox()
                             ->toPlainText()
                             .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                             .toStdString();
        state.focus = idOf(QApplication::focusWidget());
        return state;
    }

    Image grab() override { return toImage(m_window.grab().toImage()); }

    Image sampleText(layout::Id id, const std::string &text, std::uint32_t face) override
    {
        const QWidget *control = m_window.control(id);
        const QString caption = QString::fromStdString(text);
        const QFontMetrics metrics(control->font());
        // A label's and a push button's text as wide as the control and
        // aligned as it is: a centred text starts between pixels, and its
        // glyphs are drawn for that place.
        std::optional<int> alignment;
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            alignment = static_cast<int>(label->alignment());
        } else if (qobject_cast<const QPushButton *>(control)) {
            alignment = Qt::AlignCenter;
        }
        // Other controls get a picture just big enough for the text, with 4 pixels at each side
        // and 2 above and below; the drawing below starts at that same offset.
        const QSize size =
            alignment ? control->size()
                      : QSize(metrics.horizontalAdvance(caption) + 8, metrics.height() + 4);
        const qreal scale = m_window.devicePixelRatioF();
        // Made in device pixels and then given the window's scale, so the painter works in logical
        // units and the glyphs come out at the size they have in a grab.
        QImage sample((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
        sample.setDevicePixelRatio(scale);
        sample.fill(QColor::fromRgb(face));
        QPainter painter(&sample);
        painter.setFont(control->font());
        painter.setPen(Qt::black);
        if (alignment) {
            painter.drawText(QRect(QPoint(0, 0), size), *alignment, caption);
        } else {
            painter.drawText(QPoint(4, 2 + metrics.ascent()), caption);
        }
        painter.end();
        return toImage(sample);
    }

    // A scale of 1 is 96 dots an inch, so 1.25 gives 120.
    int dpi() override { return qRound(96 * m_window.devicePixelRatioF()); }

    std::uint32_t systemColour(int index) override { return model::classicSystemColour(index); }

    // In the grab's own pixels, which at a scale above 1 are more than Qt's logical ones.
    Rect rowRect(int row) override
    {
        const QRect rect = lakes()->rowRect(row);
        // A row's rectangle is relative to the viewport, not to the list, so it is mapped from
        // there; a list's frame would otherwise shift it.
        return inGrab({lakes()->viewport()->mapTo(&m_window, rect.topLeft()), rect.size()});
    }

    Rect controlRect(layout::Id id) override
    {
        QWidget *widget = m_window.control(id);
        return inGrab({widget->mapTo(&m_window, QPoint(0, 0)), widget->size()});
    }

    std::vector<Made> made() override
    {
        std::vector<Made> all;
        const auto collect = [&](QWidget *parent, auto &self) -> void {
            // Direct children only, and only frames are entered. The inner parts of a list or text
            // box, such as its viewport and scroll bars, are thus not reported as controls.
            for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                const std::optional<layout::Id> id = idOf(child);
                const std::optional<layout::Id> parentId = idOf(parent);
                const QRect place = child->geometry();
                // What is no control of the table stands as an extra with no id of its own.
                all.push_back({id.value_or(layout::Id::Label1_0),
                               parentId,
                               {place.x(), place.y(), place.width(), place.height()},
                               captionOf(child)});
                if (id && layout::control(*id).kind == layout::Kind::Frame) {
                    self(child, self);
                }
            }
        };
        collect(&m_window, collect);
        return all;
    }

    std::vector<layout::Id> tabOrder() override
    {
        std::vector<layout::Id> order;
        QWidget *start = m_window.control(layout::startFocus());
        QWidget *widget = start;
        // The focus chain is a ring, so the walk ends on coming back to the start. The bound ends
        // it too if the start is not met again.
        for (int guard = 0; guard < 200; ++guard) {
            // The chain also holds inner widgets and ones that Tab passes over; both are left out.
            if (const std::optional<layout::Id> id = idOf(widget);
                id && (widget->focusPolicy() & Qt::TabFocus)) {
                order.push_back(*id);
            }
            widget = widget->nextInFocusChain();
            if (widget == start) {
                break;
            }
        }
        return order;
    }

private:
    // One touch screen for the program's run, which the application owns.
    static QPointingDevice *touchScreen()
    {
        // Made with the first driver and shared by later ones. It takes the application as its
        // parent, so that must exist before any driver does.
        static QPointingDevice *const device = [] {
            QPointingDevice *made = QTest::createTouchDevice();
            made->setParent(qApp);
            return made;
        }();
        return device;
    }
    static Image toImage(const QImage &picture)
    {
        // One known format, whatever the source has. The pixels are stored row by row without the
        // alpha byte, so white is 0xFFFFFF and compares directly with a plain colour.
        const QImage shot = picture.convertToFormat(QImage::Format_RGB32);
        Image image{shot.width(), shot.height(), {}};
        image.pixels.reserve(static_cast<std::size_t>(shot.width() * shot.height()));
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                image.pixels.push_back(shot.pixel(x, y) & 0x00FFFFFF);
            }
        }
        return image;
    }
    // The text as it was set on the widget, not as drawn; a widget of another kind gives an empty
    // caption.
    static std::string captionOf(const QWidget *widget)
    {
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            return label->text().toStdString();
        }
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            return button->text().toStdString();
        }
        if (const auto *box = qobject_cast<const QGroupBox *>(widget)) {
            return box->title().toStdString();
        }
        return {};
    }
    Rect inGrab(const QRect &logical) const
    {
        const qreal scale = m_window.devicePixelRatioF();
        // Rounded outwards, so that no partly covered pixel is lost: at a scale of 1.25, a left of
        // 10 and a width of 21 span 12.5 to 38.75 and become 12 to 39, a width of 27.
        const QRect rect =
            QRectF(QPointF(logical.topLeft()) * scale, QSizeF(logical.size()) * scale)
                .toAlignedRect();
        return {rect.x(), rect.y(), rect.width(), rect.height()};
    }
    LakeList *lakes() const
    {
        // The cast is unchecked and relies on the window building this control as a LakeList;
        // feedbackBox() relies on its own type in the same way.
        return static_cast<LakeList *>(m_window.control(layout::Id::List1_0));
    }
    QPlainTextEdit *feedbackBox() const
    {
        return static_cast<QPlainTextEdit *>(m_window.control(layout::Id::Text1_0));
    }
    int rowHeight() const { return lakes()->rowHeight(); }
    std::optional<layout::Id> idOf(const QWidget *widget) const
    {
        // Compares the widget itself, so a part inside a control, such as its viewport, has no id,
        // and neither has a null focus.
        for (const layout::Control &each : layout::controls()) {
            if (widget && m_window.control(each.id) == widget) {
                return each.id;
            }
        }
        return std::nullopt;
    }

    MainWindow m_window;
    QPointingDevice *m_touchScreen = touchScreen();
};

} // namespace

// The suite also passes this function to replay() and shorten(), which need it to give a new
// window with play at its start.
std::unique_ptr<Driver> makeDriver()
{
    return std::make_unique<QtDriver>();
}

} // namespace behaviour

int main(int argc, char **argv)
{
    // The application must exist before any widget, and the font is set before the first window so
    // that windows are made with it. Both outlast the tests, whose result is the exit code.
    QApplication app(argc, argv);
    QApplication::setFont(MainWindow::quizFont());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
