// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <quiz/board.h>
#include <quiz/quiz.h>
#include <string_view>
#include <window/listrules.h>

// The quiz in a web page: the controls of the layout table as HTML controls
// at their places, and nothing else.
//
// As the desktop windows do, it keeps no rules of its own: it forwards the
// learner's input to the quiz and carries out the row, selection and text
// operations the quiz asks for. The lake list is a listbox whose caret, the
// keyboard's place, stays apart from the selection; every navigation key
// selects the row it lands on, and a press selects the row under it once.
class WebWindow final : public quiz::Board
{
public:
    WebWindow();

    // The learner's input, from the page.
    void chooseRegion(int region);
    void pressRow(int row);
    // A key in the lake list, by the browser's name for it.
    void listKey(std::string_view name);
    void pressButton();

    const quiz::Quiz &quiz() const { return m_quiz; }

private:
    void buildControls();
    listrules::View view() const;
    void setCaret(int row);
    // The learner's pick of `row`: the caret there, scrolled into view, and
    // the row selected and answered.
    void pick(int row);

    // quiz::Board, for the quiz alone. What these change is the quiz's own
    // doing, and is not reported back to it.
    void clearLakes() override;
    void appendLake(std::string_view name) override;
    void removeLake(int row) override;
    void setSelectedLake(int row) override;
    void deselectRegion(int region) override;
    void setFeedbackText(std::string_view text) override;

    int m_rows = 0;
    int m_selected = -1;
    int m_caret = -1;
    int m_nextRowKey = 0;
    bool m_shown = false;

    quiz::Quiz m_quiz{*this};
};
