// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "mainwindow.h"

#include "announcer.h"
#include "colourbutton.h"
#include "colourframe.h"
#include "focusstyle.h"
#include "lakelist.h"
#include "qtlayout.h"
#include "translations.h"
#include "windowicon.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <craterlakes/config.h>
#include <resources/crater-lakes.xpm>

namespace {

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
    // Built in as XPM: a PNG would bring in the image plugin machinery at
    // every start. The image stays ARGB32 in its pixmap, the format the
    // window manager is given, so it is not converted on the way.
    setWindowIcon(QPixmap::fromImage(readPlainXpm(crater_lakes_xpm), Qt::NoFormatConversion));
    setFixedSize(qtlayout::pixels(layout::clientArea).size());
    // A window that cannot grow offers no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    paintBackground(this, qtlayout::colour(layout::windowBack));

    setFont(quizFont());

    buildControls();

    // The load step, before the window is first shown.
    m_quiz.load();
    if (m_lakes) {
        m_lakes->fitWholeRows(
            qtlayout::pixels(layout::control(layout::Id::List1_0).place).height());
    }
    control(layout::startFocus())->setFocus();
}

MainWindow::~MainWindow() = default;

QFont MainWindow::quizFont()
{
    // Liberation Serif has the same metrics, so the layout holds where Times
    // New Roman is not installed. One family, found once, keeps the font
    // lookups to a single match.
    static const QString family = QFontDatabase::hasFamily(qtlayout::text(layout::fontFace))
                                      ? qtlayout::text(layout::fontFace)
                                      : qtlayout::text(layout::fallbackFontFace);
    return QFont(family, layout::fontPoints, QFont::Normal);
}

QString MainWindow::titleFor(const QString &makerUrl)
{
    return qtlayout::text(layout::windowTitle(makerUrl.toStdString()));
}

void MainWindow::buildControls()
{
    // Owned by the window; the controls that take the focus draw with it.
    m_focusStyle = new FocusStyle;
    m_focusStyle->setParent(this);
    m_regionGroup = new QButtonGroup(this);
    m_announcer = new Announcer(this);

    // Parents before their children: the table's creation order has each
    // container after its children, so they are made from the top down here.
    const auto make = [this](const layout::Control &entry, auto &self) -> QWidget * {
        if (QWidget *made = m_controls.value(entry.id)) {
            return made;
        }
        QWidget *parent = entry.parent ? self(layout::control(*entry.parent), self) : this;
        QWidget *widget = makeControl(entry, parent);
        widget->setObjectName(QString::fromStdString(entry.objectName()));
        widget->setGeometry(qtlayout::pixels(entry.place));
        widget->setAccessibleName(qtlayout::text(layout::accessibleName(entry.id)));
        if (entry.takesFocus()) {
            widget->setStyle(m_focusStyle);
        }
        m_controls.insert(entry.id, widget);
        return widget;
    };
    for (const layout::Control &entry : layout::controls()) {
        make(entry, make);
    }

    const auto order = layout::tabOrder();
    for (std::size_t at = 1; at < order.size(); ++at) {
        setTabOrder(control(order[at - 1]->id), control(order[at]->id));
    }

    connect(m_regionGroup, &QButtonGroup::idToggled, this, [this](int region, bool checked) {
        if (checked) {
            m_quiz.ChooseRegion(region);
        }
    });
}

QWidget *MainWindow::makeControl(const layout::Control &entry, QWidget *parent)
{
    const QString caption = qtlayout::text(entry.caption);
    const QColor back = qtlayout::colour(entry.back);
    switch (entry.kind) {
    case layout::Kind::Label: {
        auto *label = new QLabel(caption, parent);
        label->setAlignment(Qt::AlignCenter);
        paintBackground(label, back);
        return label;
    }
    case layout::Kind::Frame:
        return new ColourFrame(caption, entry.back, parent);
    case layout::Kind::Radio: {
        auto *button = new QRadioButton(caption, parent);
        paintBackground(button, back);
        if (entry.name == "Option1") {
            m_regionGroup->addButton(button, entry.index);
            button->installEventFilter(this);
        }
        return button;
    }
    case layout::Kind::List: {
        auto *list = new LakeList(parent);
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, back);
        list->setPalette(palette);
        if (entry.id == layout::Id::List1_0) {
            m_lakes = list;
            list->setNames(&m_quiz.lakes());
            connect(list, &LakeList::picked, this, &MainWindow::pickLake);
        }
        return list;
    }
    case layout::Kind::Button: {
        auto *button = new ColourButton(caption, back, parent);
        // Enter presses the focused button as Space does.
        button->setAutoDefault(true);
        if (entry.id == layout::Id::Command1_0) {
            connect(button, &QPushButton::clicked, this, [this] { m_quiz.ClearQuiz(); });
        }
        return button;
    }
    case layout::Kind::TextBox:
        break;
    }
    QPlainTextEdit *box = makeFeedbackBox(parent);
    if (entry.id == layout::Id::Text1_0) {
        m_feedback = box;
    }
    return box;
}

QPlainTextEdit *MainWindow::makeFeedbackBox(QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The learner reads, selects and scrolls; only the quiz writes.
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setTabChangesFocus(true);
    box->setAcceptDrops(false);
    // Nor may an input method write into it.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->installEventFilter(this);
    box->viewport()->installEventFilter(this);
    return box;
}

void MainWindow::pickLake(int row)
{
    m_quiz.AnswerLake(row);
}

void MainWindow::clearLakes()
{
    m_lakes->clear();
}

void MainWindow::appendLake(std::string_view name)
{
    m_lakes->appendRow(qtlayout::text(name));
}

void MainWindow::removeLake(int row)
{
    m_lakes->removeRow(row);
}

void MainWindow::setSelectedLake(int row)
{
    m_lakes->setSelectedRow(row);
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

void MainWindow::setFeedbackText(std::string_view text)
{
    const QString shown =
        qtlayout::text(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_feedback->setPlainText(shown);
    if (isVisible()) {
        announce(shown.section(QLatin1Char('\n'), 0, 0));
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (auto *button = qobject_cast<QAbstractButton *>(watched);
            button && m_regionGroup->id(button) >= 0 &&
            moveRegion(button, static_cast<QKeyEvent *>(event)->key())) {
            return true;
        }
    }
    // Qt's own texts are needed only for the box's menu, which Qt makes
    // when it is asked for: loaded then, they cost the start nothing.
    if (event->type() == QEvent::ContextMenu) {
        static const bool translated = installQtTranslations(*QCoreApplication::instance());
        Q_UNUSED(translated);
    }
    // An input method's text would go past the read-only guard of the box.
    if (event->type() == QEvent::InputMethod) {
        if (auto *box = qobject_cast<QPlainTextEdit *>(watched);
            box || qobject_cast<QPlainTextEdit *>(watched->parent())) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Every arrow moves round the regions, from the last to the first and back,
// and chooses the region it reaches, as the radio buttons of a Windows dialog
// and of a web page do; Qt's own go by their places on the screen and choose
// only when they leave a chosen one.
bool MainWindow::moveRegion(QAbstractButton *from, int key)
{
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_Right) {
        step = 1;
    } else if (key == Qt::Key_Up || key == Qt::Key_Left) {
        step = -1;
    } else {
        return false;
    }
    const int count = static_cast<int>(m_regionGroup->buttons().size());
    QAbstractButton *to = m_regionGroup->button((m_regionGroup->id(from) + step + count) % count);
    to->setFocus(Qt::TabFocusReason);
    to->click();
    return true;
}

// Tab and Shift+Tab enter the regions on the chosen one, or on the first
// when none is, as the Windows program and the page do; Qt's own would enter
// on the one that had the focus last, chosen or not.
bool MainWindow::focusNextPrevChild(bool next)
{
    const auto region = [this](QWidget *widget) {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        return button && m_regionGroup->id(button) >= 0 ? button : nullptr;
    };
    const bool fromOutside = !region(focusWidget());
    const bool moved = QWidget::focusNextPrevChild(next);
    if (QAbstractButton *entered = region(focusWidget()); moved && fromOutside && entered) {
        QAbstractButton *entry = m_regionGroup->checkedButton();
        if (!entry) {
            entry = m_regionGroup->button(0);
        }
        if (entry != entered) {
            entry->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        }
    }
    return moved;
}

// The newest line of the feedback, the verdict, is said to screen readers at
// once, wherever the focus is: a learner in the list hears it without going
// to the box.
void MainWindow::announce(const QString &line)
{
    // The box emptied by the first region choice says nothing.
    if (!line.isEmpty()) {
        m_announcer->say(line);
    }
}
