// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "rowlist.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quiz {

class Board;

// The fixed texts the rules write into the feedback box.
namespace text {
inline constexpr std::string_view correctStart = "Вярно. Кратерното езеро ";
inline constexpr std::string_view correctMiddle = " е в ";
inline constexpr std::string_view wrongStart = "Грешка! Кратерното езеро ";
inline constexpr std::string_view wrongMiddle = " не е в ";
inline constexpr std::string_view sentenceEnd = ".";
inline constexpr std::string_view lineBreak = "\r\n";
inline constexpr std::string_view newRound = "Нов избор";
} // namespace text

// The three values the game keeps between events.
struct QuizState
{
    // A region has been chosen and not yet used by an answer.
    bool RegionChosen = false;
    // The region chosen last, or -1; an answer leaves it as it is.
    std::int16_t ChosenRegion = -1;
    // The feedback box has been emptied by a region choice since the last reset.
    bool IntroCleared = false;
};

// Reads a region code as the rules read it: the leading decimal number of
// the text (after blanks, with an optional sign and fraction), rounded to the
// nearest whole number, halves to even. A text with no leading number reads as 0.
std::int64_t readCode(std::string_view text);

// The rules of the matching game: pick a region, then a lake; the lake leaves
// the list whether the answer was right or wrong.
//
// The window calls these for the learner's own actions only, once each. A
// call that comes back while an answer is still running (a window that
// reports the rules' own changes to the list) is harmless all the same: the
// order of the steps turns it into a no-op.
class Quiz
{
public:
    explicit Quiz(Board &board);

    // The load step, before the window is first shown: a reset, and the
    // assignment in the feedback box.
    void load();
    // Refills the lists in master order and clears the state; the feedback box is left alone.
    void ResetQuiz();
    // Radio button `region` has become selected.
    void ChooseRegion(int region);
    // The learner has picked row `row` of the lake list, which is now the
    // list's selected row.
    void AnswerLake(int row);
    // The reset button: a reset, then "Нов избор" in the feedback box.
    void ClearQuiz();

    const QuizState &state() const { return m_state; }
    // The lake list as the board shows it, row for row.
    const RowList &lakes() const { return m_lakes; }
    // The working code list (List1(1)), row for row beside the lake list; never shown.
    const RowList &codes() const { return m_codes; }
    // The feedback text exactly as the rules last wrote it, CR LF and all.
    const std::string &feedbackText() const { return m_feedback; }
    // How many times AnswerLake() has been entered, nested calls included.
    long answerCalls() const { return m_answerCalls; }

private:
    void setFeedbackText(std::string_view text);

    Board &m_board;
    QuizState m_state;
    RowList m_lakes;
    RowList m_codes;
    long m_answerCalls = 0;
    std::string m_feedback;
};

} // namespace quiz
