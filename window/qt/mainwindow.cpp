// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "mainwindow.h"

#include "colourbutton.h"
#include "colourframe.h"
#include "focusstyle.h"
#include "lakelist.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <craterlakes/config.h>
#include <resources/crater-lakes.xpm>
#include <window/layout.h>

namespace {

// The layout is drawn in twips, 15 to a logical pixel.
QRect fromTwips(const layout::Twips &twips)
{
    constexpr int dpi = 96;
    return {layout::toPixels(twips.left, dpi), layout::toPixels(twips.top, dpi),
            layout::toPixels(twips.width, dpi), layout::toPixels(twips.height, dpi)};
}

QColor toQColor(layout::Colour colour)
{
    if (layout::isSystemColour(colour)) {
        // The classic colour of an inactive window's title bar; no platform
        // here names one. The window colour is the palette's base.
        return colour == layout::inactiveTitleBar
                   ? QColor(191, 205, 219)
                   : QGuiApplication::palette().color(QPalette::Base);
    }
    return {layout::red(colour), layout::green(colour), layout::blue(colour)};
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fills the widget's whole area with `colour`, whichever role it paints its background with.
void paintBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(titleFor(QStringLiteral(CRATER_LAKES_MAKER_URL)));
    // Built in as XPM, which Qt reads itself: a PNG would bring in the
    // image plugin machinery at every start.
    setWindowIcon(QPixmap(crater_lakes_xpm));
    setFixedSize(fromTwips(layout::clientArea).size());
    // A window that cannot grow offers no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    paintBackground(this, toQColor(layout::windowBack));

    setFont(quizFont());

    buildControls();
    connectEvents();

    // The load step: fill the lake list before the window is first shown.
    m_quiz.ResetQuiz();
    m_lakes->fitWholeRows(fromTwips(layout::control("List1", 0).place).height());
    setFeedbackText(quiz::assignmentText());
    m_feedback->setFocus();
}

MainWindow::~MainWindow() = default;

QFont MainWindow::quizFont()
{
    // Liberation Serif has the same metrics, so the layout holds where Times
    // New Roman is not installed. One family, found once, keeps the font
    // lookups to a single match.
    static const QString family = QFontDatabase::hasFamily(toQString(layout::fontFace))
                                      ? toQString(layout::fontFace)
                                      : toQString(layout::fallbackFontFace);
    return QFont(family, layout::fontPoints, QFont::Normal);
}

QString MainWindow::titleFor(const QString &makerUrl)
{
    return toQString(layout::windowTitle(makerUrl.toStdString()));
}

void MainWindow::buildControls()
{
    // Owned by the window; the controls that take the focus draw with it.
    m_focusStyle = new FocusStyle;
    m_focusStyle->setParent(this);

    m_regionGroup = new QButtonGroup(this);
    QHash<const layout::Control *, QWidget *> widgets;
    for (const layout::Control &control : layout::controls()) {
        QWidget *widget = makeControl(control);
        widget->setObjectName(QString::fromStdString(control.objectName()));
        widget->setGeometry(fromTwips(control.place));
        widgets.insert(&control, widget);
    }
    m_lakes->setAccessibleName(toQString(layout::control("Label1", 1).caption));
    m_feedback->setAccessibleName(toQString(layout::feedbackName));

    const auto order = layout::tabOrder();
    for (std::size_t at = 1; at < order.size(); ++at) {
        setTabOrder(widgets.value(order[at - 1]), widgets.value(order[at]));
    }
}

QWidget *MainWindow::makeControl(const layout::Control &control)
{
    const QString caption = toQString(control.caption);
    const QColor back = toQColor(control.back);
    switch (control.kind) {
    case layout::Kind::Label: {
        auto *label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignCenter);
        paintBackground(label, back);
        return label;
    }
    case layout::Kind::Frame:
        m_regionFrame = new ColourFrame(caption, back, this);
        return m_regionFrame;
    case layout::Kind::Radio: {
        auto *button = new QRadioButton(caption, m_regionFrame);
        paintBackground(button, back);
        button->setStyle(m_focusStyle);
        m_regionGroup->addButton(button, control.index);
        return button;
    }
    case layout::Kind::List: {
        m_lakes = new LakeList(this);
        m_lakes->setStyle(m_focusStyle);
        QPalette palette = m_lakes->palette();
        palette.setColor(QPalette::Base, back);
        m_lakes->setPalette(palette);
        return m_lakes;
    }
    case layout::Kind::Button:
        m_clearButton = new ColourButton(caption, back, this);
        m_clearButton->setStyle(m_focusStyle);
        // Enter presses the focused button as Space does.
        m_clearButton->setAutoDefault(true);
        return m_clearButton;
    case layout::Kind::TextBox:
        break;
    }

    m_feedback = new QPlainTextEdit(this);
    m_feedback->setStyle(m_focusStyle);
    m_feedback->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_feedback->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_feedback->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The learner reads, selects and scrolls; only the quiz writes.
    m_feedback->setReadOnly(true);
    m_feedback->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_feedback->setFocusPolicy(Qt::StrongFocus);
    m_feedback->setTabChangesFocus(true);
    m_feedback->setAcceptDrops(false);
    // Nor may an input method write into it.
    m_feedback->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_feedback->installEventFilter(this);
    m_feedback->viewport()->installEventFilter(this);
    return m_feedback;
}

void MainWindow::connectEvents()
{
    connect(m_regionGroup, &QButtonGroup::idToggled, this, [this](int region, bool checked) {
        if (checked) {
            m_quiz.ChooseRegion(region);
        }
    });
    // The selection, not the current row: a list view moves its current row
    // first and selects last, so the quiz sees a pick once the view is done with it.
    connect(m_lakes, &QListWidget::itemSelectionChanged, this, [this] { m_quiz.AnswerLake(); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] { m_quiz.ClearQuiz(); });
}

void MainWindow::clearLakes()
{
    m_lakes->clear();
}

void MainWindow::appendLake(std::string_view name)
{
    m_lakes->addItem(toQString(name));
    // A list that fills from empty starts at the top, with the keyboard's
    // place on the first lake and nothing selected.
    if (m_lakes->count() == 1) {
        m_lakes->selectionModel()->setCurrentIndex(m_lakes->model()->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
        m_lakes->scrollToTop();
    }
}

void MainWindow::removeLake(int row)
{
    // The list moves its focus frame to the next row before the row goes,
    // and would scroll that row into view: every row would then shift under
    // the pointer. The rows stay where the learner sees them.
    QScrollBar *scroll = m_lakes->verticalScrollBar();
    const int top = scroll->value();
    delete m_lakes->takeItem(row);
    scroll->setValue(top);
}

std::string MainWindow::lakeText(int row) const
{
    const QListWidgetItem *item = m_lakes->item(row);
    return item ? item->text().toStdString() : std::string();
}

int MainWindow::selectedLake() const
{
    const QModelIndexList rows = m_lakes->selectionModel()->selectedRows();
    return rows.isEmpty() ? quiz::noRow : rows.constFirst().row();
}

void MainWindow::setSelectedLake(int row)
{
    // Clearing the selection leaves the current row, the keyboard's place, where it is.
    if (row < 0 || row >= m_lakes->count()) {
        m_lakes->clearSelection();
    } else {
        m_lakes->setCurrentRow(row);
    }
}

bool MainWindow::isRegionSelected(int region) const
{
    const QAbstractButton *button = m_regionGroup->button(region);
    return button && button->isChecked();
}

void MainWindow::deselectRegion(int region)
{
    QAbstractButton *button = m_regionGroup->button(region);
    if (!button || !button->isChecked()) {
        return;
    }
    // An exclusive group never lets its last checked button go.
    m_regionGroup->setExclusive(false);
    button->setChecked(false);
    m_regionGroup->setExclusive(true);
}

std::string MainWindow::regionCaption(int region) const
{
    const QAbstractButton *button = m_regionGroup->button(region);
    return button ? button->text().toStdString() : std::string();
}

void MainWindow::setFeedbackText(std::string_view text)
{
    m_feedbackText = text;
    const QString shown = toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_feedback->setPlainText(shown);
    if (isVisible()) {
        announce(shown.section(QLatin1Char('\n'), 0, 0));
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // An input method's text would go past the read-only guard of the box.
    if (event->type() == QEvent::InputMethod &&
        (watched == m_feedback || watched == m_feedback->viewport())) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Screen readers speak changes of the control that has the focus and pass over
// a text box the learner is not in. So the newest line of the feedback, the
// verdict, travels as the focused control's accessible description.
void MainWindow::announce(const QString &line)
{
    if (m_announcer) {
        m_announcer->setAccessibleDescription({});
    }
    m_announcer = focusWidget() ? focusWidget() : m_lakes;
    m_announcer->setAccessibleDescription(line);
}
