// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The window at the scale the test runs under (QT_SCALE_FACTOR): it grows by
// that factor, and every caption, row and text still fits its control in the
// font actually used. A screenshot of each scale goes to $CRATER_LAKES_ARTEFACTS.

#include <QAbstractButton>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <window/qt/lakelist.h>
#include <window/qt/mainwindow.h>

// Shows one real main window at the scale the environment gives and measures it, so that a
// caption, row or line of text that no longer fits fails the run. initTestCase reads the scale and
// waits for the window to appear; the tests after it share that window and compare text with room
// in logical pixels, while a grabbed image counts device pixels. Qt Test runs initTestCase first
// and the other slots in the order of their declaration.
class ScalingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowGrowsByTheScale();
    void captionsFitTheirControls();
    void lakeRowsFitTheList();
    void feedbackWrapsWithinTheBox();
    void saveScreenshot();

private:
    MainWindow m_window;
    qreal m_scale = 1.0;
};

void ScalingTest::initTestCase()
{
    // Qt has applied the variable by now; it is read again to know what to expect. Text that is
    // not a number becomes 0, which the first comparison rejects.
    m_scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                  ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                  : 1.0;
    m_window.show();
    // A failure here stops the run before the other tests, which would measure a window not yet
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
}

void ScalingTest::windowGrowsByTheScale()
{
    // The window handle exists only once the window has been shown.
    QCOMPARE(m_window.windowHandle()->devicePixelRatio(), m_scale);
    const QImage image = m_window.grab().toImage();
    // 499 by 345 is the client area of 7485 by 5175 twips at 15 twips to a pixel. At a scale of
    // 1.25 the image must be 624 by 431, as 623.75 rounds up and 431.25 down.
    QCOMPARE(image.width(), qRound(499 * m_scale));
    QCOMPARE(image.height(), qRound(345 * m_scale));
}

void ScalingTest::captionsFitTheirControls()
{
    const auto widgets = m_window.findChildren<QWidget *>();
    // Counted so that a search that finds no controls cannot pass.
    int checked = 0;
    for (QWidget *widget : widgets) {
        const QFontMetrics metrics(widget->font());
        QString text;
        QRect room;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            text = label->text();
            room = label->contentsRect();
        } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
            QStyleOptionButton option;
            // initFrom takes over the widget's size, state and font metrics but not its caption,
            // so the text is set by hand. The contents rectangle leaves out the round indicator.
            option.initFrom(radio);
            option.text = radio->text();
            text = radio->text();
            room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            text = button->text();
            // Half the margin comes off each side: a margin of 6 leaves the caption 6 pixels less
            // than the button's width.
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
            room = button->rect().adjusted(margin / 2, 0, -margin / 2, 0);
        } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            text = frame->title();
            room = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                  QStyle::SC_GroupBoxLabel, frame);
        } else {
            continue;
        }
        const QSize needed(metrics.horizontalAdvance(text), metrics.height());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                                .arg(widget->objectName(), text)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
        ++checked;
    }
    // Two labels, the frame, seven regions and the button.
    QCOMPARE(checked, 11);
}

void ScalingTest::lakeRowsFitTheList()
{
    auto *lakes = m_window.findChild<LakeList *>(QStringLiteral("List1_0"));
    QVERIFY(lakes);
    const QFontMetrics metrics(lakes->font());
    // The viewport is what the frame and a vertical scroll bar leave for the rows.
    const int room = lakes->viewport()->width();
    QCOMPARE(lakes->count(), 32);
    for (int row = 0; row < lakes->count(); ++row) {
        const QString text = lakes->rowText(row);
        const QRect rect = lakes->rowRect(row);
        QVERIFY2(metrics.horizontalAdvance(text) < room, qPrintable(text));
        QVERIFY2(metrics.height() <= rect.height(), qPrintable(text));
    }
    QVERIFY(!lakes->horizontalScrollBar()->isVisible());

    // Whole rows only: the list shows as many as fit its designed 99 pixels,
    // and no part of another.
    const int rowHeight = lakes->rowRect(0).height();
    // The loop above has shown row 0 to be at least as tall as the font, so this does not divide
    // by zero. With rows of 19 pixels a viewport of 95 passes, and so does a list 81 to 99 pixels
    // high.
    QCOMPARE(lakes->viewport()->height() % rowHeight, 0);
    QVERIFY(lakes->height() <= 99 && lakes->height() > 99 - rowHeight);
    // With 95 pixels and rows of 19, the lowest pixel, 94, lies in row 4, which is 95 / 19 - 1.
    // This holds only while the list is scrolled to its top.
    QCOMPARE(lakes->rowAt(QPoint(5, lakes->viewport()->height() - 1)),
             lakes->viewport()->height() / rowHeight - 1);
}

void ScalingTest::feedbackWrapsWithinTheBox()
{
    auto *feedback = m_window.findChild<QPlainTextEdit *>(QStringLiteral("Text1_0"));
    QVERIFY(feedback);
    QVERIFY(!feedback->horizontalScrollBar()->isVisible());
    QVERIFY(feedback->verticalScrollBar()->isVisible());
    // Every line of the assignment is laid out within the box's width.
    for (QTextBlock block = feedback->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int line = 0; line < layout->lineCount(); ++line) {
            // The natural width is what the text takes up, not the width the line was given, so a
            // word too long to wrap shows up here.
            QVERIFY(layout->lineAt(line).naturalTextWidth() <= feedback->viewport()->width());
        }
    }
}

void ScalingTest::saveScreenshot()
{
    const QString folder = qEnvironmentVariable("CRATER_LAKES_ARTEFACTS");
    if (folder.isEmpty()) {
        QSKIP("CRATER_LAKES_ARTEFACTS names no folder for the screenshot");
    }
    QVERIFY(QDir().mkpath(folder));
    // The scale is part of the name, as in window-scale-1.5.png, so runs at different scales keep
    // their own pictures.
    const QString file = QStringLiteral("%1/window-scale-%2.png").arg(folder).arg(m_scale);
    QVERIFY(m_window.grab().save(file));
    qInfo("screenshot: %s", qPrintable(file));
}

// The macro makes the QApplication before the test object, which the MainWindow member needs: no
// widget can be made without one.
QTEST_MAIN(ScalingTest)
#include "scaling_test.moc"
