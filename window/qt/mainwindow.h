// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QHash>
#include <QWidget>
#include <quiz/board.h>
#include <quiz/content.h>
#include <quiz/quiz.h>
#include <string>
#include <window/layout.h>

class Announcer;
class FocusStyle;
class LakeList;
class QAbstractButton;
class QButtonGroup;
class QPlainTextEdit;

// The quiz window: the controls of the layout table at their places, and
// nothing else.
//
// The window keeps no rules of its own. It forwards the learner's actions to
// the quiz and carries out the row, selection and text operations the quiz
// asks for. Those operations are private here; the quiz alone calls them.
class MainWindow : public QWidget, public quiz::Board
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    const quiz::Quiz &quiz() const { return m_quiz; }
    const quiz::QuizState &quizState() const { return m_quiz.state(); }
    // The control of the layout table's row `id`.
    QWidget *control(layout::Id id) const { return m_controls.value(id); }

    // Times New Roman, 12 points, on every control.
    static QFont quizFont();

    // The window title for a maker's web address (which may be empty).
    static QString titleFor(const QString &makerUrl);

private:
    void buildControls();
    QWidget *makeControl(const layout::Control &control, QWidget *parent);
    QPlainTextEdit *makeFeedbackBox(QWidget *parent);
    void announce(const QString &line);
    bool moveRegion(QAbstractButton *from, int key);
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

    // The learner's pick of row `row` in the lake list, which is its selected row now.
    void pickLake(int row);

    // quiz::Board, for the quiz alone. What these change is the quiz's own
    // doing, and is not reported back to it.
    void clearLakes() override;
    void appendLake(std::string_view name) override;
    void removeLake(int row) override;
    void setSelectedLake(int row) override;
    void deselectRegion(int region) override;
    void setFeedbackText(std::string_view text) override;

    QHash<layout::Id, QWidget *> m_controls;
    QButtonGroup *m_regionGroup = nullptr; // Option1(0..6), ids 0 to 6
    LakeList *m_lakes = nullptr;           // List1(0)
    QPlainTextEdit *m_feedback = nullptr;  // Text1(0)
    FocusStyle *m_focusStyle = nullptr;
    // Says the newest verdict to screen readers.
    Announcer *m_announcer = nullptr;

    quiz::Quiz m_quiz{*this};
};
