// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <quiz/board.h>
#include <quiz/quiz.h>
#include <string>
#include <vector>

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
    // The keys the lake list takes.
    enum class ListKey { Up = 1, Down, Home, End, PageUp, PageDown, Space, Letter, Sideways };

    WebWindow();

    // The learner's input, from the page.
    void chooseRegion(int region);
    void pressRow(int row);
    // `lower` and `upper` are the two cases of a typed letter.
    void listKey(ListKey key, char32_t lower, char32_t upper);
    void pressButton();

private:
    void buildControls();
    void setCaret(int row);
    // The caret onto `row`, scrolled into view, and the row selected: a pick.
    void pick(int row);
    void changeSelection(int row);
    int pageTarget(int direction) const;
    int nextStartingWith(char32_t lower, char32_t upper) const;

    // quiz::Board, for the quiz alone
    void clearLakes() override;
    void appendLake(std::string_view name) override;
    void removeLake(int row) override;
    std::string lakeText(int row) const override;
    int selectedLake() const override;
    void setSelectedLake(int row) override;
    bool isRegionSelected(int region) const override;
    void deselectRegion(int region) override;
    std::string regionCaption(int region) const override;
    void setFeedbackText(std::string_view text) override;

    std::vector<std::string> m_rows; // the lake list, as shown
    int m_selected = -1;
    int m_caret = -1;
    int m_nextRowKey = 0;
    bool m_shown = false;

    quiz::Quiz m_quiz{*this};
};
