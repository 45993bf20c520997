// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QPointer>
#include <QWidget>
#include <quiz/board.h>
#include <quiz/content.h>
#include <quiz/quiz.h>
#include <quiz/rowlist.h>
#include <string>

class ColourButton;
class ColourFrame;
class FocusStyle;
class LakeList;
namespace layout {
struct Control;
}
class QButtonGroup;
class QPlainTextEdit;

// The quiz window: the heading, the region frame with its radio buttons, the
// lake list, the reset button and the feedback box, at fixed places.
//
// The window keeps no rules of its own. It forwards each event to the quiz and
// carries out the row, selection and text operations the quiz asks for. Those
// operations are private here; tests read the board through quiz::Board.
class MainWindow : public QWidget, public quiz::Board
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    const quiz::QuizState &quizState() const { return m_quiz.state(); }

    // Times New Roman, 12 points, on every control.
    static QFont quizFont();

    // The window title for a maker's web address (which may be empty).
    static QString titleFor(const QString &makerUrl);

private:
    void buildControls();
    QWidget *makeControl(const layout::Control &control);
    void connectEvents();
    void announce(const QString &line);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // quiz::Board, for the quiz alone
    void clearLakes() override;
    void appendLake(std::string_view name) override;
    void removeLake(int row) override;
    std::string lakeText(int row) const override;
    int selectedLake() const override;
    void setSelectedLake(int row) override;
    void clearCodes() override { m_codes.clear(); }
    void appendCode(std::string_view code) override { m_codes.append(code); }
    void removeCode(int row) override { m_codes.remove(row); }
    std::string codeText(int row) const override { return m_codes.text(row); }
    bool isRegionSelected(int region) const override;
    void deselectRegion(int region) override;
    std::string regionCaption(int region) const override;
    std::string feedbackText() const override { return m_feedbackText; }
    void setFeedbackText(std::string_view text) override;

    ColourFrame *m_regionFrame = nullptr;  // Frame1
    QButtonGroup *m_regionGroup = nullptr; // Option1(0..6), ids 0 to 6
    LakeList *m_lakes = nullptr;           // List1(0)
    ColourButton *m_clearButton = nullptr; // Command1(0)
    QPlainTextEdit *m_feedback = nullptr;  // Text1(0)
    FocusStyle *m_focusStyle = nullptr;

    quiz::RowList m_codes; // List1(1), never shown
    // The feedback text exactly as the quiz wrote it, CR LF and all; the
    // text box keeps line breaks its own way.
    std::string m_feedbackText;
    // The control that carries the newest verdict for screen readers.
    QPointer<QWidget> m_announcer;

    quiz::Quiz m_quiz{*this};
};
