// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include <QAbstractButton>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <model/quizmodel.h>
#include <model/shown.h>
#include <quiz/content.h>
#include <resources/crater-lakes.xpm>
#include <window/qt/colourbutton.h>
#include <window/qt/focusstyle.h>
#include <window/qt/lakelist.h>
#include <window/qt/mainwindow.h>
#include <window/qt/windowicon.h>

namespace {

// Drives a real MainWindow with synthesized mouse, keyboard, wheel, drag and input-method events,
// then compares what the controls show with what the quiz behind them holds. Qt Test builds a new
// window before each test function and data row, so a test starts from the full lake list and the
// assignment text and may use up lakes freely. A round goes through the helpers: choose a region,
// pick a lake, read the verdict, check that nothing stays selected. The enumerators double as the
// digit in the radio buttons' object names and as the quiz's region codes, so their order must
// stay that of the captions in the layout test.
enum Region { Oceania, Asia, Africa, Europe, NorthAmerica, CentralAmerica, SouthAmerica };

// A string_view need not end in a null character, so the length goes along with the pointer.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    // Turns a gamma-coded sRGB channel from 0 to 1 into linear light. Very dark values lie on a
    // straight line, the rest on a power curve; 0 stays 0 and 1 stays 1.
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The lighter colour goes on top, so the order of the arguments does not matter. The result runs
// from 1 for equal colours to 1.05 / 0.05 = 21 for black on white; the 0.05 also keeps the divisor
// above zero.
double contrast(const QColor &one, const QColor &other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The names in table order, which is the order the full list must show, so tests compare whole
// lists and not just their sizes.
QStringList masterLakes()
{
    QStringList names;
    for (const auto &[name, region] : model::lakeTable) {
        names << fromUtf8(name);
    }
    return names;
}

} // namespace

// Qt Test runs the private slots as tests, apart from initTestCase, init and cleanup, which it
// calls around them, and the slots ending in _data, which supply rows to the test of the same
// name. Helpers must therefore stay out of the slots section, or they would run as tests.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstDisplayShowsAllLakesAndTheAssignment();
    void titleStartsWithTheMakersAddress();
    void controlsSitWhereTheLayoutPutsThem_data();
    void controlsSitWhereTheLayoutPutsThem();
    void tabOrderRunsFromTheBoxToTheRegions();
    void everyControlUsesTheSerifFont();
    void coloursShowOnScreen_data();
    void coloursShowOnScreen();
    void windowHasTheProgramIcon();
    void iconIsTheXpmAsQtReadsIt();
    void focusMarksStandOut_data();
    void focusMarksStandOut();
    void qtsOwnMenuIsInBulgarian();

    void correctClickAnswerLeavesNothingSelected();
    void wrongVerdictsStackAndTheBoxReadsBackWhatWasWritten();
    void clickWithoutRegionIsUndone();
    void sameRegionMustBeChosenTwice();
    void keyboardAnswersLakesOutOfListOrder();
    void wobblyClickAnswersOnce();
    void eachPickEntersTheQuizOnce();
    void lettersWithAltOrControlMoveNothing();
    void resetAfterScrollingShowsTheTop();
    void wholeListAnsweredThenReset();
    void resetWorksFromEitherState_data();
    void resetWorksFromEitherState();
    void feedbackBoxKeepsWhatTheQuizWrote_data();
    void feedbackBoxKeepsWhatTheQuizWrote();

private:
    // Finds a child by object name and type; a wrong type gives null just as a wrong name does. It
    // ends the whole run with qFatal because QVERIFY leaves through a bare return, which a
    // function with a result cannot use.
    template <typename T> T *control(const char *name) const
    {
        auto *widget = m_window->findChild<T *>(QLatin1String(name));
        if (!widget) {
            qFatal("no control %s", name);
        }
        return widget;
    }
    QRadioButton *region(int code) const;
    LakeList *lakes() const { return control<LakeList>("List1_0"); }
    QPlainTextEdit *feedback() const { return control<QPlainTextEdit>("Text1_0"); }
    QStringList lakeRows() const;
    // The quiz's own copy of the text, with lines parted by CR LF. The feedback box gives the same
    // text back with LF alone, so comparing the two needs a replacement first.
    QString boardText() const;
    // Reads the buttons themselves, not the quiz's state, so that a test can notice when the two
    // disagree.
    std::optional<int> checkedRegion() const;

    void clickRegion(int code);
    void clickLake(const QString &name);
    void verifyNothingSelected();
    void verifyFocusRow(const QString &lake);
    // The key goes to whichever widget has the focus at that moment, so a Tab changes where the
    // next key lands. Some widget must have the focus before the call.
    void pressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    void chooseRegionByKeyboard(int code);

    // Owned here and replaced for each test; pointers from control() are good only until cleanup.
    std::unique_ptr<MainWindow> m_window;
};

void MainWindowTest::initTestCase()
{
    // Qt's own texts are there, for the window to load when its menu is asked for.
    QVERIFY(!QLibraryInfo::path(QLibraryInfo::TranslationsPath).isEmpty());
}

// Runs before each test function and each data row.
void MainWindowTest::init()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the
    // keyboard tests depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void MainWindowTest::cleanup()
{
    // Without this the old window would live on while init builds the next, since make_unique
    // finishes before the old pointer is let go.
    m_window.reset();
}

QRadioButton *MainWindowTest::region(int code) const
{
    // The temporary byte array lives until the end of the full expression, so the name stays valid
    // throughout the lookup.
    return control<QRadioButton>(QStringLiteral("Option1_%1").arg(code).toLatin1().constData());
}

QStringList MainWindowTest::lakeRows() const
{
    QStringList rows;
    for (int row = 0; row < lakes()->count(); ++row) {
        rows << lakes()->rowText(row);
    }
    return rows;
}

QString MainWindowTest::boardText() const
{
    return fromUtf8(m_window->quiz().feedbackText());
}

std::optional<int> MainWindowTest::checkedRegion() const
{
    // Needs a radio button for each code from 0 to regionCount - 1, as a missing one ends the run
    // in control(). The lowest checked code wins.
    for (int code = 0; code < quiz::regionCount; ++code) {
        if (region(code)->isChecked()) {
            return code;
        }
    }
    return std::nullopt;
}

// Chooses a region with the mouse and checks that the quiz took it. By default a failed check in a
// helper like this returns from the helper alone: the test is marked as failed, but its next lines
// still run.
void MainWindowTest::clickRegion(int code)
{
    QRadioButton *button = region(code);
    // A radio button normally takes clicks on its indicator and caption only, and these are wider
    // than a short caption. Twelve pixels from the left edge stays clear of the empty part, where
    // the middle might not.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, button->height() / 2));
    QVERIFY2(button->isChecked() || !m_window->quizState().RegionChosen, "the click missed");
    QCOMPARE(m_window->quizState().ChosenRegion, code);
}

// Scrolls the lake into view, as the learner would, and clicks it.
void MainWindowTest::clickLake(const QString &name)
{
    const int row = lakeRows().indexOf(name);
    // The name must occur exactly once, because indexOf finds only the first match and the checks
    // after the click go by name.
    QVERIFY2(row >= 0 && lakeRows().count(name) == 1, qPrintable(name));
    QScrollBar *scroll = lakes()->verticalScrollBar();
    // A row is in view while the top row lies between row - visible + 1 and row; clamping moves
    // the list no further than needed. With five rows visible and the top at 0, row 10 gives the
    // range 6 to 10, so the top becomes 6 and row 10 is the lowest shown. Row 2 gives -2 to 2, and
    // the list stays where it is.
    scroll->setValue(std::clamp(scroll->value(), row - lakes()->view().visible + 1, row));
    const QPoint centre = lakes()->rowRect(row).center();
    // A point outside the viewport would send the click to no row, and the test would then fail
    // later for a less obvious reason.
    QVERIFY(lakes()->viewport()->rect().contains(centre));
    QTest::mouseClick(lakes()->viewport(), Qt::LeftButton, {}, centre);
}

// After every pick, answered or refused, no row may be selected and no region
// checked. The current row, the keyboard's place, is another matter.
void MainWindowTest::verifyNothingSelected()
{
    // Looks at all three places a pick could linger: the list's selection, the radio buttons and
    // the quiz's own flag.
    QCOMPARE(lakes()->selectedRow(), -1);
    QCOMPARE(checkedRegion(), std::nullopt);
    QVERIFY(!m_window->quizState().RegionChosen);
}

// The row with the focus frame holds `lake`.
void MainWindowTest::verifyFocusRow(const QString &lake)
{
    // Checked first so that rowText is not asked for row -1 when the list has no current row.
    QVERIFY(lakes()->currentRow() >= 0);
    QCOMPARE(lakes()->rowText(lakes()->currentRow()), lake);
}

void MainWindowTest::firstDisplayShowsAllLakesAndTheAssignment()
{
    // Covers names and order at once; the next line pins the first name separately, so that an
    // error shared by the table and the list would still show.
    QCOMPARE(lakeRows(), masterLakes());
    QCOMPARE(lakeRows().first(), QStringLiteral("Албано"));
    verifyNothingSelected();
    verifyFocusRow(QStringLiteral("Албано"));
    QVERIFY(model::isAssignment(boardText().toStdString()));
    // The box stores lines as text blocks and joins them with LF, while the quiz keeps CR LF.
    QCOMPARE(feedback()->toPlainText(),
             boardText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The keyboard tests count their Tab presses from this starting place.
    QCOMPARE(QApplication::focusWidget(), feedback());
    QCOMPARE(feedback()->verticalScrollBar()->isVisible(), true);
}

void MainWindowTest::titleStartsWithTheMakersAddress()
{
    // Without an address there must be no leading gap; with one, three spaces part it from the
    // title.
    QCOMPARE(MainWindow::titleFor({}), QStringLiteral("География - угаснали вулкани, езера"));
    QCOMPARE(MainWindow::titleFor(QStringLiteral("https://example.bg")),
             QStringLiteral("https://example.bg   География - угаснали вулкани, езера"));
}

// Each row becomes a run of its own with a new window, so one misplaced control does not hide the
// others.
void MainWindowTest::controlsSitWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::addRow("Label1(0)") << "Label1_0" << QRect(32, 0, 393, 25)
                               << "География - региони, кратерни езера";
    QTest::addRow("Frame1") << "Frame1" << QRect(8, 32, 265, 169) << "Регион";
    const char *captions[] = {
        "Австралия и Океания",          "Азия",        "Африка", "Европа", "Северна Америка",
        "Централна Америка и Карибите", "Южна Америка"};
    for (int k = 0; k < 7; ++k) {
        // Rectangles are relative to the parent, which for the options is Frame1. Option 0 starts
        // at y = 20 and option 6 at 20 + 20 * 6 = 140, ending at 160 inside the frame's height of
        // 169.
        QTest::addRow("Option1(%d)", k)
            << QStringLiteral("Option1_%1").arg(k) << QRect(8, 20 + 20 * k, 249, 20)
            << QString::fromUtf8(captions[k]);
    }
    QTest::addRow("Label1(1)") << "Label1_1" << QRect(288, 32, 193, 25)
                               << "Имена на кратерни езера";
    // The list shrinks to whole rows: five of 18 pixels in a frame of two.
    QTest::addRow("List1(0)") << "List1_0" << QRect(288, 56, 193, 94) << QString();
    QTest::addRow("Command1(0)") << "Command1_0" << QRect(376, 168, 105, 25) << "Изчисти";
    QTest::addRow("Text1(0)") << "Text1_0" << QRect(8, 208, 473, 121) << QString();
}

void MainWindowTest::controlsSitWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    QCOMPARE(m_window->size(), QSize(499, 345));
    // Equal limits mean that the learner cannot resize the window, which is what lets the fixed
    // rectangles hold.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());

    // Looked up as a plain QWidget because the rows mix several types; the casts further down find
    // out where each type keeps its caption. The list and the feedback box match none of them, so
    // their empty text is not compared.
    auto *widget = m_window->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());
    if (name.startsWith(QLatin1String("Option1"))) {
        // The expected rectangle would mean another place on screen if the button had a different
        // parent.
        QCOMPARE(widget->parentWidget()->objectName(), QStringLiteral("Frame1"));
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        QCOMPARE(button->text(), text);
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        QCOMPARE(frame->title(), text);
    }
}

// Follows Qt's focus chain, a ring through all widgets of the window, from the feedback box back
// to itself.
void MainWindowTest::tabOrderRunsFromTheBoxToTheRegions()
{
    QStringList order;
    QWidget *widget = feedback();
    int guard = 0;
    do {
        // The chain also holds widgets that Tab passes over, such as labels, and these must not
        // count.
        if (widget->focusPolicy() & Qt::TabFocus) {
            order << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != feedback() && ++guard < 200);

    QCOMPARE(order, QStringList({"Text1_0", "List1_0", "Command1_0", "Option1_0", "Option1_1",
                                 "Option1_2", "Option1_3", "Option1_4", "Option1_5", "Option1_6"}));
}

void MainWindowTest::everyControlUsesTheSerifFont()
{
    const QStringList names = {"Label1_0", "Frame1",  "Option1_0",  "Option1_5",
                               "Label1_1", "List1_0", "Command1_0", "Text1_0"};
    for (const QString &name : names) {
        auto *widget = m_window->findChild<QWidget *>(name);
        // QFontInfo tells which font is really used, whereas widget->font() only tells which was
        // asked for. A missing font that was silently replaced shows up here.
        const QFontInfo info(widget->font());
        // Either family will do: Liberation Serif has the same character widths as Times New Roman
        // and commonly takes its place where that is not installed.
        QVERIFY2(info.family() == QLatin1String("Times New Roman") ||
                     info.family() == QLatin1String("Liberation Serif"),
                 qPrintable(name + QLatin1String(": ") + info.family()));
        QCOMPARE(info.pointSizeF(), 12.0);
        QCOMPARE(info.weight(), int(QFont::Normal));
        QVERIFY(!info.italic() && !info.underline() && !info.strikeOut());
    }
}

void MainWindowTest::coloursShowOnScreen_data()
{
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<QColor>("colour");

    // Points on each control's face, clear of text, edges and scroll bars.
    QTest::addRow("window") << QPoint(4, 4) << QColor(192, 192, 255);
    QTest::addRow("Label1(0)") << QPoint(36, 3) << QColor(255, 192, 128);
    QTest::addRow("Label1(0) right end") << QPoint(420, 22) << QColor(255, 192, 128);
    QTest::addRow("Frame1 title row") << QPoint(240, 36) << QColor(128, 128, 255);
    QTest::addRow("Frame1 left margin") << QPoint(12, 120) << QColor(128, 128, 255);
    QTest::addRow("Frame1 bottom margin") << QPoint(140, 196) << QColor(128, 128, 255);
    QTest::addRow("Option1(1)") << QPoint(250, 80) << QColor(192, 192, 255);
    QTest::addRow("Option1(6)") << QPoint(250, 180) << QColor(192, 192, 255);
    QTest::addRow("Label1(1)") << QPoint(291, 35) << QColor(255, 192, 128);
    QTest::addRow("List1(0)") << QPoint(440, 62) << QColor(191, 205, 219);
    QTest::addRow("Command1(0) left") << QPoint(382, 174) << QColor(255, 128, 128);
    QTest::addRow("Command1(0) right") << QPoint(474, 188) << QColor(255, 128, 128);
    QTest::addRow("Text1(0)") << QPoint(420, 320) << QColor(Qt::white);
}

void MainWindowTest::coloursShowOnScreen()
{
    QFETCH(QPoint, where);
    QFETCH(QColor, colour);

    // A short text keeps the feedback box's face clear to sample.
    QTest::mouseClick(control<ColourButton>("Command1_0"), Qt::LeftButton);
    QCOMPARE(boardText(), QStringLiteral("Нов избор"));
    // The click may have left the focus on the button, whose focus mark could then colour a
    // sampled pixel.
    m_window->setFocus();

    const QImage image = m_window->grab().toImage();
    // The grabbed image counts device pixels: at a ratio of 2 the point (4, 4) is read at (8, 8).
    // Comparing names such as #c0c0ff leaves out alpha and makes a failure easy to read.
    QCOMPARE(image.pixelColor(where * image.devicePixelRatio()).name(), colour.name());
}

void MainWindowTest::windowHasTheProgramIcon()
{
    const QIcon icon = m_window->windowIcon();
    QVERIFY(!icon.isNull());
    // Exactly one size, so an added or scaled picture would fail here.
    QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32)}));
}

// The window's own XPM reader gives the picture Qt's reader gives, pixel for
// pixel, and refuses what it cannot read rather than misread it.
void MainWindowTest::iconIsTheXpmAsQtReadsIt()
{
    // Qt may load an XPM as an image with a colour table; one common format makes the comparison
    // go by pixels.
    const QImage byQt = QImage(crater_lakes_xpm).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(readPlainXpm(crater_lakes_xpm), byQt);
    QCOMPARE(m_window->windowIcon()
                 .pixmap(QSize(32, 32))
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32),
             byQt);

    // The header gives width, height, number of colours and characters per pixel. The first two
    // samples are valid XPM of kinds this reader does not take; the other two are malformed, with
    // one character for a width of 2 and a pixel missing from the colour table. A null image is
    // the expected refusal.
    static const char *const twoCharactersAPixel[] = {"1 1 1 2", "ab c #FF0000", "ab"};
    static const char *const namedColour[] = {"1 1 1 1", "a c red", "a"};
    static const char *const rowTooShort[] = {"2 1 1 1", "a c #FF0000", "a"};
    static const char *const unknownCharacter[] = {"1 1 1 1", "a c #FF0000", "b"};
    for (const char *const *xpm :
         {twoCharactersAPixel, namedColour, rowTooShort, unknownCharacter}) {
        QVERIFY2(readPlainXpm(xpm).isNull(), xpm[0]);
    }
}

void MainWindowTest::focusMarksStandOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("Text1(0)") << "Text1_0";
    QTest::addRow("List1(0), its focus row") << "List1_0";
    QTest::addRow("Command1(0)") << "Command1_0";
    QTest::addRow("Option1(5)") << "Option1_5";
}

// The focus mark of each control that takes the focus: the pixels that turn
// to the focus colour when the control gets the focus, with a contrast of at
// least 3:1 against what they showed before, must hold lines two pixels thick
// both across and down.
void MainWindowTest::focusMarksStandOut()
{
    QFETCH(QString, name);
    auto *widget = m_window->findChild<QWidget *>(name);
    // Takes the focus away from the control first, so that the picture before shows it unmarked.
    // The feedback box has the focus at the start and would otherwise show no change.
    m_window->setFocus();
    const QImage before = m_window->grab().toImage();
    // The reason says that Tab brought the focus, the case in which a visible mark matters most.
    widget->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), widget);
    const QImage after = m_window->grab().toImage();
    // The pixel arithmetic below treats image and widget coordinates as the same, which holds only
    // at this ratio.
    QCOMPARE(after.devicePixelRatio(), 1.0);

    const QRect area(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
    const auto marked = [&](int x, int y) {
        // A pixel that had the focus colour all along has a contrast of 1 with itself, so only
        // pixels that really changed can count.
        return after.pixelColor(x, y) == FocusStyle::focusColour() &&
               contrast(FocusStyle::focusColour(), before.pixelColor(x, y)) >= 3.0;
    };
    int across = 0;
    int down = 0;
    // QRect::bottom() and right() name the last row and column inside the area. Stopping short of
    // them leaves room for the neighbour at y + 1 or x + 1 that the runs look at.
    for (int y = area.top(); y < area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            if (!marked(x, y)) {
                continue;
            }
            int run = 0;
            // Counts how far the mark goes on to the right while the pixel below is marked too. A
            // line one pixel thick gives a run of 0, since its lower neighbour is unmarked; a line
            // two thick and 30 long gives 30 from its upper left end.
            while (x + run < area.right() && marked(x + run, y) && marked(x + run, y + 1)) {
                ++run;
            }
            across = std::max(across, run);
            run = 0;
            // The same downwards, with the right-hand neighbour as the second pixel.
            while (y + run < area.bottom() && marked(x, y + run) && marked(x + 1, y + run)) {
                ++run;
            }
            down = std::max(down, run);
        }
    }
    // Ten pixels each way rule out specks and changed letters but still fit within the 18 pixels
    // of a list row and the 20 of a radio button.
    QVERIFY2(
        across >= 10 && down >= 10,
        qPrintable(
            QStringLiteral("longest two-pixel lines: %1 across, %2 down").arg(across).arg(down)));
}

// The feedback box's context menu comes from Qt; it must not speak English.
// The menu as the learner opens it, from the keyboard's menu key: Qt's texts
// are loaded only then, and must be there in it.
void MainWindowTest::qtsOwnMenuIsInBulgarian()
{
    feedback()->setFocus();
    QContextMenuEvent asked(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            feedback()->viewport()->mapToGlobal(QPoint(5, 5)));
    // The call returns with the menu still open, which is why it can be found as the active popup.
    QApplication::sendEvent(feedback()->viewport(), &asked);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY2(menu, "no menu showed");

    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator()) {
            // The shortcut after the tab stays as the keyboard writes it.
            texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(u'&');
        }
    }
    // Closed before the checks, because a failing one returns at once and would leave the popup
    // open. The texts are copies and do not need the menu any more.
    menu->close();
    QVERIFY2(texts.size() >= 2, qPrintable(texts.join(u'|'))); // Copy and Select All at least
    for (const QString &text : texts) {
        QVERIFY2(!text.isEmpty() && !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(text));
    }
}

void MainWindowTest::correctClickAnswerLeavesNothingSelected()
{
    clickRegion(Europe);
    // The first region chosen clears the assignment from the board.
    QCOMPARE(boardText(), QString());
    QVERIFY(region(Europe)->isChecked());

    clickLake(QStringLiteral("Албано"));
    // A right answer puts the verdict on the first line and the lake's name below it.
    QCOMPARE(boardText(), QStringLiteral("Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано"));
    QCOMPARE(feedback()->toPlainText(),
             QStringLiteral("Вярно. Кратерното езеро Албано е в Европа.\nАлбано"));
    // One of the 32 lakes is gone, and the second one has moved up to the top.
    QCOMPARE(lakeRows().size(), 31);
    QCOMPARE(lakeRows().first(), QStringLiteral("Атитлан"));
    verifyNothingSelected();
}

void MainWindowTest::wrongVerdictsStackAndTheBoxReadsBackWhatWasWritten()
{
    clickRegion(Europe);
    clickLake(QStringLiteral("Брачано"));
    clickRegion(Asia);
    clickLake(QStringLiteral("Атитлан"));
    verifyNothingSelected();
    clickRegion(SouthAmerica);
    clickLake(QStringLiteral("Тоба"));
    verifyNothingSelected();

    // A wrong verdict goes above what is already there, so the newest comes first and the right
    // answer stays at the bottom.
    QCOMPARE(boardText(), QStringLiteral("Грешка! Кратерното езеро Тоба не е в Южна Америка.\r\n"
                                         "Грешка! Кратерното езеро Атитлан не е в Азия.\r\n"
                                         "Вярно. Кратерното езеро Брачано е в Европа.\r\n"
                                         "Брачано"));
    // One block for each line of the board; if CR and LF each broke a line, there would be more.
    QCOMPARE(feedback()->document()->blockCount(), 4);
    QVERIFY(!lakeRows().contains(QStringLiteral("Тоба")));
    // Wrong answers use up their lakes as well: 32 - 3 = 29.
    QCOMPARE(lakeRows().size(), 29);
}

void MainWindowTest::clickWithoutRegionIsUndone()
{
    // No region has been chosen yet, so the pick must leave list and board as they were.
    clickLake(QStringLiteral("Келуд"));
    verifyNothingSelected();
    QCOMPARE(lakeRows(), masterLakes());
    QVERIFY(model::isAssignment(boardText().toStdString()));
}

void MainWindowTest::sameRegionMustBeChosenTwice()
{
    clickRegion(Europe);
    clickLake(QStringLiteral("Неми"));
    const QString verdict = boardText();

    // The earlier answer used up its region, so this pick is refused and the last verdict stays.
    clickLake(QStringLiteral("Керид"));
    verifyNothingSelected();
    QCOMPARE(boardText(), verdict);
    QVERIFY(lakeRows().contains(QStringLiteral("Керид")));

    // The answer unchecked the Europe button, so clicking it again is a new choice. The new right
    // verdict then replaces the old one instead of stacking on it.
    clickRegion(Europe);
    clickLake(QStringLiteral("Керид"));
    QCOMPARE(boardText(), QStringLiteral("Вярно. Кратерното езеро Керид е в Европа.\r\nКерид"));
    verifyNothingSelected();
}

// Tab from the list to the button, on to the region group, and the arrows to
// the region; Space chooses it and Shift+Tab twice leads back to the list.
void MainWindowTest::chooseRegionByKeyboard(int code)
{
    // The route counts Tab presses, so the caller must have the focus on the list. It ends there
    // again, ready for the key that answers.
    QCOMPARE(QApplication::focusWidget(), lakes());
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Tab);
    auto *at = qobject_cast<QRadioButton *>(QApplication::focusWidget());
    QVERIFY(at);
    // Tab may enter the group at any button, so the start is read from the last digit of its name.
    // From Option1_0 to code 3 this presses Down three times; from a higher number it goes Up.
    for (int k = at->objectName().back().digitValue(); k != code; k += k < code ? 1 : -1) {
        pressKey(k < code ? Qt::Key_Down : Qt::Key_Up);
    }
    QCOMPARE(QApplication::focusWidget(), region(code));
    pressKey(Qt::Key_Space);
    QCOMPARE(m_window->quizState().ChosenRegion, code);
    QVERIFY(m_window->quizState().RegionChosen);
    pressKey(Qt::Key_Backtab);
    pressKey(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), lakes());
}

// A round with the keyboard alone, out of list order. Without a region the
// keys walk the focus frame and answer nothing; with one, the key answers the
// lake it lands on, counted from the focus frame, and Space the lake under it.
void MainWindowTest::keyboardAnswersLakesOutOfListOrder()
{
    QCOMPARE(QApplication::focusWidget(), feedback());
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), lakes());
    verifyFocusRow(QStringLiteral("Албано"));

    struct Walk
    {
        Qt::Key key;
        const char *lands;
    };
    // The steps build on each other. Up on the first row stays there. A page is four rows, one
    // fewer than the five visible: PageDown goes from row 0 to row 4, Down to row 5, and PageUp
    // back to row 1.
    const Walk walks[] = {{Qt::Key_End, "Шикоцу"},       {Qt::Key_Up, "Чикабал"},
                          {Qt::Key_Home, "Албано"},      {Qt::Key_Up, "Албано"},
                          {Qt::Key_PageDown, "Брачано"}, {Qt::Key_Down, "Венчи"},
                          {Qt::Key_PageUp, "Атитлан"}};
    for (const Walk &walk : walks) {
        pressKey(walk.key);
        verifyFocusRow(QString::fromUtf8(walk.lands));
        verifyNothingSelected();
    }
    // A letter jumps to the next lake that starts with it.
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("т"));
    QApplication::sendEvent(lakes(), &letter);
    verifyFocusRow(QStringLiteral("Таупо"));
    QCOMPARE(lakeRows(), masterLakes());
    QVERIFY(model::isAssignment(boardText().toStdString()));

    // Space answers the lake under the focus frame.
    chooseRegionByKeyboard(Oceania);
    verifyFocusRow(QStringLiteral("Таупо"));
    pressKey(Qt::Key_Space);
    QCOMPARE(boardText(),
             QStringLiteral("Вярно. Кратерното езеро Таупо е в Австралия и Океания.\r\nТаупо"));
    verifyNothingSelected();
    // The frame stays in the place, on the lake that moved up into it.
    verifyFocusRow(QStringLiteral("Тоба"));

    // End answers the last lake; the frame goes to the new last one.
    chooseRegionByKeyboard(Asia);
    pressKey(Qt::Key_End);
    QCOMPARE(boardText(), QStringLiteral("Вярно. Кратерното езеро Шикоцу е в Азия.\r\nШикоцу"));
    verifyNothingSelected();
    verifyFocusRow(QStringLiteral("Чикабал"));

    // Home answers the first; Down the one below the frame, wrong here.
    chooseRegionByKeyboard(Europe);
    pressKey(Qt::Key_Home);
    QCOMPARE(boardText(), QStringLiteral("Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано"));
    verifyFocusRow(QStringLiteral("Атитлан"));
    chooseRegionByKeyboard(Africa);
    // The frame is on row 0, so Down answers row 1. That lake goes, and the frame stays on row 1
    // with the next lake in it.
    pressKey(Qt::Key_Down);
    QCOMPARE(boardText(), QStringLiteral("Грешка! Кратерното езеро Блу Лейк не е в Африка.\r\n"
                                         "Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано"));
    verifyNothingSelected();
    verifyFocusRow(QStringLiteral("Болсена"));
    // Four answers, right and wrong together: 32 - 4 = 28.
    QCOMPARE(lakeRows().size(), 28);

    // Enter on the focused button starts a new round, as Space does.
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<ColourButton>("Command1_0"));
    pressKey(Qt::Key_Return);
    QCOMPARE(boardText(), QStringLiteral("Нов избор"));
    QCOMPARE(lakeRows(), masterLakes());
    verifyFocusRow(QStringLiteral("Албано"));
    // The button still has the focus, so Space presses it again; resetting a full list changes
    // nothing.
    pressKey(Qt::Key_Space);
    QCOMPARE(boardText(), QStringLiteral("Нов избор"));
    QCOMPARE(lakeRows(), masterLakes());
}

// Press on a lake, slide two rows down with the button held, release: one
// answer, for the lake pressed; the row slid to gets no focus frame.
void MainWindowTest::wobblyClickAnswersOnce()
{
    clickRegion(CentralAmerica);
    // Both points are taken before the press, while the rows still stand where they were.
    const QPoint pressed = lakes()->rowRect(1).center();
    const QPoint slid = lakes()->rowRect(3).center();
    QTest::mousePress(lakes()->viewport(), Qt::LeftButton, {}, pressed);
    // Rows are 18 pixels high, so two rows make 36 pixels, or nine moves of four. Small steps
    // cross each row between, where a list that followed the drag would answer or move its frame.
    for (int y = pressed.y() + 4; y <= slid.y(); y += 4) {
        // A move has no button of its own; the held one is given in the set of buttons, which is
        // what makes this a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(pressed.x() + y % 3, y),
                         lakes()->viewport()->mapToGlobal(QPointF(pressed.x(), y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lakes()->viewport(), &move);
    }
    QTest::mouseRelease(lakes()->viewport(), Qt::LeftButton, {}, slid);

    QCOMPARE(boardText(),
             QStringLiteral("Вярно. Кратерното езеро Атитлан е в Централна Америка и Карибите.\r\n"
                            "Атитлан"));
    QCOMPARE(lakeRows().size(), 31);
    verifyNothingSelected();
    verifyFocusRow(QStringLiteral("Блу Лейк"));

    // Space answers the row in the place pressed, not the one slid to.
    clickRegion(Oceania);
    // Choosing a region with the mouse can take the focus from the list, and the focus must return
    // without moving the frame.
    lakes()->setFocus();
    pressKey(Qt::Key_Space);
    QCOMPARE(boardText(),
             QStringLiteral("Вярно. Кратерното езеро Блу Лейк е в Австралия и Океания.\r\n"
                            "Блу Лейк"));
}

// The window tells the quiz of the learner's pick alone, not of what the
// quiz then does to the list itself: one pick, one call.
void MainWindowTest::eachPickEntersTheQuizOnce()
{
    // Reads the counter anew on each call; the tests compare differences, so its starting value
    // does not matter.
    const auto calls = [this] {
        return m_window->quiz().answerCalls();
    };
    long before = calls();
    clickLake(QStringLiteral("Неми"));
    // A refused pick still enters the quiz, once: refusing is the quiz's decision, not the
    // window's.
    QCOMPARE(calls() - before, 1);

    clickRegion(Europe);
    before = calls();
    clickLake(QStringLiteral("Албано"));
    QCOMPARE(calls() - before, 1);
    QCOMPARE(lakeRows().size(), 31);

    lakes()->setFocus();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_Space}) {
        clickRegion(Asia);
        lakes()->setFocus();
        // Taken after the region and the focus are set, so that the key press alone is measured.
        before = calls();
        pressKey(key);
        QCOMPARE(calls() - before, 1);
    }
    // One lake by mouse and three by key are gone: 32 - 4 = 28.
    QCOMPARE(lakeRows().size(), 28);

    before = calls();
    QTest::mouseClick(qobject_cast<QWidget *>(m_window->control(layout::Id::Command1_0)),
                      Qt::LeftButton);
    // A reset refills the list and moves its current row, and none of that may reach the quiz as a
    // pick.
    QCOMPARE(calls() - before, 0);
    QCOMPARE(lakeRows(), masterLakes());
}

// Alt and Control with a letter are shortcuts, not a search in the list.
void MainWindowTest::lettersWithAltOrControlMoveNothing()
{
    lakes()->setFocus();
    for (const Qt::KeyboardModifier modifier : {Qt::AltModifier, Qt::ControlModifier}) {
        QKeyEvent letter(QEvent::KeyPress, 0, modifier, QStringLiteral("т"));
        QApplication::sendEvent(lakes(), &letter);
        // The same letter without a modifier moves the frame to Таупо, so staying on the first
        // lake shows that it was ignored.
        verifyFocusRow(QStringLiteral("Албано"));
    }
    QCOMPARE(lakeRows(), masterLakes());
}

// A learner scrolls down with the wheel, answers, and starts over: the list
// is full again and shows its top, with the focus frame on the first lake.
void MainWindowTest::resetAfterScrollingShowsTheTop()
{
    QScrollBar *scroll = lakes()->verticalScrollBar();
    for (int turn = 0; turn < 4; ++turn) {
        const QPoint at = lakes()->viewport()->rect().center();
        // An angle of -120 is one usual wheel notch towards the learner, which scrolls down.
        QWheelEvent wheel(at, lakes()->viewport()->mapToGlobal(at), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(lakes()->viewport(), &wheel);
    }
    QVERIFY(scroll->value() > 0);
    // Five pixels down lies within the topmost visible row, whichever lake the wheel has brought
    // there.
    const QString shown = lakes()->rowText(lakes()->rowAt(QPoint(20, 5)));
    clickRegion(Asia);
    const QPoint centre = lakes()->rowRect(lakeRows().indexOf(shown)).center();
    QTest::mouseClick(lakes()->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(lakeRows().size(), 31);
    // The answer must not scroll the list back by itself, or the check for 0 after the reset would
    // prove nothing.
    QVERIFY(scroll->value() > 0);

    QTest::mouseClick(control<ColourButton>("Command1_0"), Qt::LeftButton);
    QCOMPARE(lakeRows(), masterLakes());
    QCOMPARE(scroll->value(), 0);
    QCOMPARE(lakes()->rowText(lakes()->rowAt(QPoint(20, 5))), QStringLiteral("Албано"));
    verifyFocusRow(QStringLiteral("Албано"));
    verifyNothingSelected();
}

void MainWindowTest::wholeListAnsweredThenReset()
{
    const QStringList master = masterLakes();
    // Walks a separate copy of the names, because the list itself loses a row with each answer.
    for (const QString &lake : master) {
        clickRegion(model::regionOf(lake.toStdString()));
        clickLake(lake);
        QVERIFY2(boardText().startsWith(QStringLiteral("Вярно.")), qPrintable(lake));
        QVERIFY(!lakeRows().contains(lake));
        verifyNothingSelected();
    }
    QVERIFY(lakeRows().isEmpty());

    // Nothing is left to answer: a click on the empty list changes nothing.
    const QString last = boardText();
    // With a region chosen, a click that hit a row would count as an answer, so an unchanged board
    // shows that there was none.
    clickRegion(Asia);
    QTest::mouseClick(lakes()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(boardText(), last);

    QTest::mouseClick(control<ColourButton>("Command1_0"), Qt::LeftButton);
    QCOMPARE(lakeRows(), master);
    QCOMPARE(boardText(), QStringLiteral("Нов избор"));
    QCOMPARE(feedback()->toPlainText(), QStringLiteral("Нов избор"));
    verifyNothingSelected();
}

void MainWindowTest::resetWorksFromEitherState_data()
{
    QTest::addColumn<int>("chosen");
    // -1 stands for no region chosen, the same value the quiz holds after a reset.
    QTest::addRow("waiting for a region") << -1;
    QTest::addRow("waiting for a lake, Азия") << int(Asia);
    QTest::addRow("waiting for a lake, Южна Америка") << int(SouthAmerica);
}

void MainWindowTest::resetWorksFromEitherState()
{
    QFETCH(int, chosen);

    // A finished answer first, so that the reset has a removed lake and a verdict to undo.
    clickRegion(NorthAmerica);
    clickLake(QStringLiteral("Нюбъри"));
    if (chosen >= 0) {
        clickRegion(chosen);
    }

    QTest::mouseClick(control<ColourButton>("Command1_0"), Qt::LeftButton);
    QCOMPARE(lakeRows(), masterLakes());
    QCOMPARE(boardText(), QStringLiteral("Нов избор"));
    verifyNothingSelected();
    QCOMPARE(m_window->quizState().ChosenRegion, -1);

    // The next pick needs a region again, and the first choice empties the box.
    clickLake(QStringLiteral("Ниос"));
    verifyNothingSelected();
    QCOMPARE(lakeRows().size(), 32);
    clickRegion(Africa);
    QCOMPARE(boardText(), QString());
}

void MainWindowTest::feedbackBoxKeepsWhatTheQuizWrote_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("typing") << "type";
    QTest::addRow("pasting") << "paste";
    QTest::addRow("dropping") << "drop";
    QTest::addRow("an input method") << "input method";
}

// The learner may select and scroll in the feedback box, but typing, pasting
// or dropping text leaves it as the quiz wrote it, before and after a verdict.
void MainWindowTest::feedbackBoxKeepsWhatTheQuizWrote()
{
    QFETCH(QString, how);

    // Runs once over the assignment and once over a verdict, since the box must refuse input in
    // both states.
    const auto attempt = [&] {
        feedback()->setFocus();
        if (how == QLatin1String("type")) {
            QTest::keyClicks(feedback(), QStringLiteral("abc"));
            // The Cyrillic letter is sent as a hand-made event that carries it as text. Backspace
            // and Return follow because they would change the text without typing a character.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ж"));
            QApplication::sendEvent(feedback(), &press);
            QTest::keyClick(feedback(), Qt::Key_Backspace);
            QTest::keyClick(feedback(), Qt::Key_Return);
        } else if (how == QLatin1String("paste")) {
            // The pasted text begins like a real verdict, and both usual paste shortcuts are
            // tried.
            QApplication::clipboard()->setText(QStringLiteral("Вярно. Подправен отговор"));
            QTest::keyClick(feedback(), Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(feedback(), Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == QLatin1String("input method")) {
            // An input method first shows text being composed and then commits it; either step
            // could change the box, so both are sent.
            QInputMethodEvent compose(QStringLiteral("ж"), {});
            QApplication::sendEvent(feedback(), &compose);
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("жаба"));
            QApplication::sendEvent(feedback(), &commit);
        } else {
            QMimeData data;
            data.setText(QStringLiteral("Пуснат текст"));
            // The enter event comes before the drop, as in a real drag. The data must outlive both
            // events, which only point to it.
            QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(feedback()->viewport(), &enter);
            QDropEvent drop(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(feedback()->viewport(), &drop);
        }
    };

    attempt();
    QVERIFY(model::isAssignment(boardText().toStdString()));
    QCOMPARE(feedback()->toPlainText(),
             boardText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    clickRegion(Asia);
    clickLake(QStringLiteral("Машу"));
    attempt();
    QCOMPARE(boardText(), QStringLiteral("Вярно. Кратерното езеро Машу е в Азия.\r\nМашу"));
    QCOMPARE(feedback()->toPlainText(),
             QStringLiteral("Вярно. Кратерното езеро Машу е в Азия.\nМашу"));
}

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in a source file, not a header.
QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
