// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// Random play against a reference model.
//
// A seeded generator makes up what a learner might do: clicks and double
// clicks on regions, rows, empty space and the button; presses on a row that
// slide off it before the release; arrow, page, Home,
// End, Space, Enter, Tab and Shift+Tab keys; typing, pasting and dropping text
// into the feedback box. Each action goes to the window as real input events;
// after each one, what the window shows is compared with the model of the
// rules in tests/model, written from the rules themselves, not the quiz code.
//
// RANDOM_PLAY_SEEDS (comma-separated) and RANDOM_PLAY_ACTIONS set the amount;
// on a divergence the seed and a shortened sequence that still shows it are
// printed.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <model/quizmodel.h>
#include <optional>
#include <quiz/board.h>
#include <random>
#include <window/qt/mainwindow.h>

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

QStringList fromUtf8(const std::vector<std::string> &rows)
{
    QStringList list;
    for (const std::string &row : rows) {
        list << fromUtf8(row);
    }
    return list;
}

enum class Kind {
    ClickRegion,
    DoubleClickRegion,
    ClickRow,
    DoubleClickRow,
    DragRow,
    ClickBelowRows,
    ListKey,
    RadioKey,
    TabKey,
    FocusedKey,
    ClickClear,
    ClickFeedback,
    TypeText,
    PasteText,
    DropText,
    Count
};

struct Action
{
    Kind kind;
    int value;
};

const std::array listKeys = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home, Qt::Key_End,
                             Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space};
const std::array radioKeys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space};
const std::array focusedKeys = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};

QString describe(const Action &action)
{
    static const char *names[] = {"click region",
                                  "double-click region",
                                  "click row",
                                  "double-click row",
                                  "press a row and slide",
                                  "click below the rows",
                                  "key in the list",
                                  "key on a region",
                                  "Tab or Shift+Tab",
                                  "key on the focus",
                                  "click Изчисти",
                                  "click the feedback box",
                                  "type",
                                  "paste",
                                  "drop"};
    return QStringLiteral("%1 %2")
        .arg(QString::fromUtf8(names[int(action.kind)]))
        .arg(action.value);
}

// A double click as the window system delivers it: press and release, then a
// press, the double-click event and a release. QTest::mouseDClick alone sends
// no releases.
void doubleClick(QWidget *widget, QPoint where)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, where);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, where);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, where);
}

// Plays actions on a window of its own and checks it against the model.
class Player
{
public:
    Player() : m_window(std::make_unique<MainWindow>())
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_lakes = m_window->findChild<QListWidget *>(QStringLiteral("List1_0"));
        m_feedback = m_window->findChild<QPlainTextEdit *>(QStringLiteral("Text1_0"));
        m_clear = m_window->findChild<QAbstractButton *>(QStringLiteral("Command1_0"));
        for (int k = 0; k < 7; ++k) {
            m_regions[k] = m_window->findChild<QRadioButton *>(QStringLiteral("Option1_%1").arg(k));
        }
        m_model.reset();
        m_model.feedback = m_window->quiz().feedbackText();
    }

    // Carries out the action; returns a description of the first difference
    // between the window and the model afterwards, if there is one.
    std::optional<QString> play(const Action &action)
    {
        perform(action);
        return compare();
    }

private:
    const quiz::Board &board() const { return *m_window; }
    int checkedRegion() const
    {
        for (int k = 0; k < 7; ++k) {
            if (m_regions[k]->isChecked()) {
                return k;
            }
        }
        return -1;
    }

    void clickRegion(int k, bool twice)
    {
        QRadioButton *button = m_regions[k];
        const QPoint where(12, button->height() / 2);
        if (m_model.checked != k) {
            m_model.choose(k);
        }
        if (twice) {
            doubleClick(button, where);
        } else {
            QTest::mouseClick(button, Qt::LeftButton, {}, where);
        }
    }

    void clickRow(int value, bool twice)
    {
        if (m_lakes->count() == 0) {
            QTest::mouseClick(m_lakes->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            return;
        }
        const int row = value % m_lakes->count();
        m_lakes->scrollToItem(m_lakes->item(row));
        const QPoint centre = m_lakes->visualItemRect(m_lakes->item(row)).center();
        m_model.pick(row);
        QTest::mouseClick(m_lakes->viewport(), Qt::LeftButton, {}, centre);
        if (twice) {
            // The second press lands on the row now in that place: the one
            // that moved up, the same refused one, or, in a list scrolled to
            // its end, the one above, as the rows close up. It is refused,
            // since no region is chosen after a pick, and moves the frame.
            if (const QModelIndex under = m_lakes->indexAt(centre); under.isValid()) {
                m_model.pick(under.row());
            }
            QTest::mouseDClick(m_lakes->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseRelease(m_lakes->viewport(), Qt::LeftButton, {}, centre);
        }
    }

    // A press on a row, a slide of a few rows up or down with the button
    // held, and the release: one pick, of the row pressed.
    void dragRow(int value)
    {
        if (m_lakes->count() == 0) {
            return;
        }
        const int row = value % m_lakes->count();
        m_lakes->scrollToItem(m_lakes->item(row));
        const QPoint centre = m_lakes->visualItemRect(m_lakes->item(row)).center();
        const int slide = ((value / 32) % 7 - 3) * 9;
        m_model.pick(row);
        QTest::mousePress(m_lakes->viewport(), Qt::LeftButton, {}, centre);
        QPoint at = centre;
        for (int step = 0; step < 6; ++step) {
            at += QPoint(step % 2 ? 1 : -1, slide / 6);
            QMouseEvent move(QEvent::MouseMove, at, m_lakes->viewport()->mapToGlobal(at),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_lakes->viewport(), &move);
        }
        QTest::mouseRelease(m_lakes->viewport(), Qt::LeftButton, {}, at);
    }

    void clickBelowRows()
    {
        int y = 10;
        if (m_lakes->count() > 0) {
            m_lakes->scrollToBottom();
            y = m_lakes->visualItemRect(m_lakes->item(m_lakes->count() - 1)).bottom() + 4;
            if (y >= m_lakes->viewport()->height()) {
                return; // the rows fill the list
            }
        }
        QTest::mouseClick(m_lakes->viewport(), Qt::LeftButton, {}, QPoint(20, y));
    }

    int visibleRows() const
    {
        return m_lakes->viewport()->height() / m_lakes->visualItemRect(m_lakes->item(0)).height();
    }

    void listKey(Qt::Key key)
    {
        // Every key picks the row it lands on, also where the focus frame
        // stays put (Up on the top row); Space picks the row with the frame.
        static const QHash<int, model::QuizModel::Key> keys = {
            {Qt::Key_Up, model::QuizModel::Key::Up},
            {Qt::Key_Down, model::QuizModel::Key::Down},
            {Qt::Key_Home, model::QuizModel::Key::Home},
            {Qt::Key_End, model::QuizModel::Key::End},
            {Qt::Key_PageUp, model::QuizModel::Key::PageUp},
            {Qt::Key_PageDown, model::QuizModel::Key::PageDown},
            {Qt::Key_Space, model::QuizModel::Key::Space},
        };
        if (m_lakes->count() > 0) {
            m_model.pick(m_model.landing(keys.value(key), visibleRows()));
        }
        QTest::keyClick(m_lakes, key);
    }

    void radioKey(int k, Qt::Key key)
    {
        QRadioButton *button = m_regions[k];
        if (key == Qt::Key_Space) {
            if (m_model.checked != k) {
                m_model.choose(k);
            }
        } else if (m_model.checked == k && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            // From a checked button Up and Down move the check along with the
            // focus; the buttons stand in one column, so Left and Right find none.
            const int next = key == Qt::Key_Up ? k - 1 : k + 1;
            if (next >= 0 && next < 7) {
                m_model.choose(next);
            }
        }
        QTest::keyClick(button, key);
    }

    void focusedKey(Qt::Key key)
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus == m_lakes) {
            if (key == Qt::Key_Space) {
                listKey(key);
                return;
            }
        } else if (focus == m_clear) {
            // Space, Return and Enter all press the focused button.
            m_model.pressClear();
        } else {
            for (int k = 0; k < 7; ++k) {
                if (focus == m_regions[k] && key == Qt::Key_Space && m_model.checked != k) {
                    m_model.choose(k);
                }
            }
        }
        if (focus) {
            QTest::keyClick(focus, key);
        }
    }

    void perform(const Action &action)
    {
        const int value = action.value;
        switch (action.kind) {
        case Kind::ClickRegion:
        case Kind::DoubleClickRegion:
            clickRegion(value % 7, action.kind == Kind::DoubleClickRegion);
            break;
        case Kind::ClickRow:
        case Kind::DoubleClickRow:
            clickRow(value, action.kind == Kind::DoubleClickRow);
            break;
        case Kind::DragRow:
            dragRow(value);
            break;
        case Kind::ClickBelowRows:
            clickBelowRows();
            break;
        case Kind::ListKey:
            m_lakes->setFocus(Qt::TabFocusReason);
            listKey(listKeys[value % listKeys.size()]);
            break;
        case Kind::RadioKey:
            m_regions[value % 7]->setFocus(Qt::TabFocusReason);
            radioKey(value % 7, radioKeys[(value / 7) % radioKeys.size()]);
            break;
        case Kind::TabKey:
            if (QWidget *focus = QApplication::focusWidget()) {
                QTest::keyClick(focus, value % 2 ? Qt::Key_Backtab : Qt::Key_Tab);
            }
            break;
        case Kind::FocusedKey:
            focusedKey(focusedKeys[value % focusedKeys.size()]);
            break;
        case Kind::ClickClear:
            m_model.pressClear();
            QTest::mouseClick(m_clear, Qt::LeftButton);
            break;
        case Kind::ClickFeedback:
            QTest::mouseClick(m_feedback->viewport(), Qt::LeftButton, {},
                              QPoint(40, 20 + value % 80));
            break;
        case Kind::TypeText: {
            m_feedback->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(m_feedback, QStringLiteral("ab c"));
            // Cyrillic comes as text on a key the keyboard has no Qt name for.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ж"));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QStringLiteral("ж"));
            QApplication::sendEvent(m_feedback, &press);
            QApplication::sendEvent(m_feedback, &release);
            QTest::keyClick(m_feedback, value % 2 ? Qt::Key_Backspace : Qt::Key_Delete);
            QTest::keyClick(m_feedback, Qt::Key_Return);
            break;
        }
        case Kind::PasteText:
            QApplication::clipboard()->setText(QStringLiteral("Вярно. Поставен текст\r\n"));
            m_feedback->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(m_feedback, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(m_feedback, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Kind::DropText: {
            QMimeData data;
            data.setText(QStringLiteral("Пуснат текст"));
            const QPoint where(30, 30);
            QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_feedback->viewport(), &enter);
            QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_feedback->viewport(), &drop);
            break;
        }
        case Kind::Count:
            break;
        }
    }

    std::optional<QString> compare() const
    {
        QStringList rows;
        for (int row = 0; row < m_lakes->count(); ++row) {
            rows << m_lakes->item(row)->text();
        }
        if (rows != fromUtf8(m_model.lakes)) {
            return QStringLiteral("rows: %1 instead of %2")
                .arg(rows.join(QLatin1Char('|')), fromUtf8(m_model.lakes).join(QLatin1Char('|')));
        }
        if (m_lakes->currentRow() != m_model.caret) {
            return QStringLiteral("the focus frame on row %1 instead of %2")
                .arg(m_lakes->currentRow())
                .arg(m_model.caret);
        }
        if (!m_lakes->selectedItems().isEmpty()) {
            return QStringLiteral("row %1 stays selected")
                .arg(m_lakes->selectedItems().first()->text());
        }
        if (checkedRegion() != m_model.checked) {
            return QStringLiteral("region %1 checked instead of %2")
                .arg(checkedRegion())
                .arg(m_model.checked);
        }
        const QString text = QString::fromStdString(m_window->quiz().feedbackText());
        if (text != fromUtf8(m_model.feedback)) {
            return QStringLiteral("feedback \"%1\" instead of \"%2\"")
                .arg(text, fromUtf8(m_model.feedback));
        }
        QString shown = fromUtf8(m_model.feedback);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (m_feedback->toPlainText() != shown) {
            return QStringLiteral("the box shows \"%1\"").arg(m_feedback->toPlainText());
        }
        const quiz::QuizState &state = m_window->quizState();
        if (state.RegionChosen != m_model.regionChosen ||
            state.ChosenRegion != m_model.chosenRegion ||
            state.IntroCleared != m_model.introCleared) {
            return QStringLiteral("state %1/%2/%3 instead of %4/%5/%6")
                .arg(state.RegionChosen)
                .arg(state.ChosenRegion)
                .arg(state.IntroCleared)
                .arg(m_model.regionChosen)
                .arg(m_model.chosenRegion)
                .arg(m_model.introCleared);
        }
        // The working code list keeps in step with the lake list.
        for (int row = 0; row < rows.size(); ++row) {
            const QString code = QString::fromStdString(m_window->quiz().codes().text(row));
            if (code != QString::number(model::regionOf(rows.at(row).toStdString()))) {
                return QStringLiteral("code %1 beside %2").arg(code, rows.at(row));
            }
        }
        if (!m_window->quiz().codes().text(int(rows.size())).empty()) {
            return QStringLiteral("the code list is longer than the lake list");
        }
        return std::nullopt;
    }

    std::unique_ptr<MainWindow> m_window;
    QListWidget *m_lakes = nullptr;
    QPlainTextEdit *m_feedback = nullptr;
    QAbstractButton *m_clear = nullptr;
    std::array<QRadioButton *, 7> m_regions{};
    model::QuizModel m_model;
};

// Plays the actions on a fresh window; the index of the first action after
// which it differs from the model, with the difference.
std::optional<QPair<int, QString>> replay(const std::vector<Action> &actions)
{
    Player player;
    for (int i = 0; i < int(actions.size()); ++i) {
        if (auto difference = player.play(actions[std::size_t(i)])) {
            return qMakePair(i, *difference);
        }
    }
    return std::nullopt;
}

// Drops actions one at a time while the shorter sequence still diverges.
std::vector<Action> shorten(std::vector<Action> actions, int budget)
{
    for (std::size_t i = 0; i < actions.size() && budget > 0;) {
        std::vector<Action> shorter = actions;
        shorter.erase(shorter.begin() + std::ptrdiff_t(i));
        --budget;
        if (replay(shorter)) {
            actions = std::move(shorter);
        } else {
            ++i;
        }
    }
    return actions;
}

} // namespace

class RandomPlayTest : public QObject
{
    Q_OBJECT

private slots:
    void windowFollowsTheRules_data();
    void windowFollowsTheRules();
};

void RandomPlayTest::windowFollowsTheRules_data()
{
    QTest::addColumn<quint32>("seed");
    const QString seeds = qEnvironmentVariable("RANDOM_PLAY_SEEDS", QStringLiteral("1,2,3,4"));
    for (const QString &seed : seeds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QTest::addRow("seed %s", qPrintable(seed)) << seed.toUInt();
    }
}

void RandomPlayTest::windowFollowsTheRules()
{
    QFETCH(quint32, seed);
    const int count = qEnvironmentVariableIntValue("RANDOM_PLAY_ACTIONS") > 0
                          ? qEnvironmentVariableIntValue("RANDOM_PLAY_ACTIONS")
                          : 2500;

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> kinds(0, int(Kind::Count) - 1);
    std::uniform_int_distribution<int> values(0, 1 << 20);

    Player player;
    std::vector<Action> actions;
    for (int i = 0; i < count; ++i) {
        const Action action{Kind(kinds(random)), values(random)};
        actions.push_back(action);
        if (const auto difference = player.play(action)) {
            qWarning("seed %u: after action %d (%s): %s", seed, i, qPrintable(describe(action)),
                     qPrintable(*difference));
            // Shorten from the last 200 actions; earlier ones rarely matter.
            std::vector<Action> tail(actions.size() > 200 ? actions.end() - 200 : actions.begin(),
                                     actions.end());
            if (!replay(tail)) {
                tail = actions;
            }
            const std::vector<Action> shortest = shorten(tail, 400);
            QStringList steps;
            for (const Action &step : shortest) {
                steps << describe(step);
            }
            QFAIL(qPrintable(QStringLiteral("seed %1 diverges; %2 actions still show it: %3")
                                 .arg(seed)
                                 .arg(shortest.size())
                                 .arg(steps.join(QStringLiteral("; ")))));
        }
        if (i % 100000 == 99999) {
            qInfo("seed %u: %d actions", seed, i + 1);
        }
    }
}

QTEST_MAIN(RandomPlayTest)
#include "random_play_test.moc"
