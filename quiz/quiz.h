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
// The board reports changes of the lake list's selection back to AnswerLake(),
// also those that these operations cause themselves, synchronously inside the
// running call. The order of the steps makes such nested calls harmless.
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
    // The lake list's selected row has changed.
    void AnswerLake();
    // The reset button: a reset, then "Нов избор" in the feedback box.
    void ClearQuiz();

    const QuizState &state() const { return m_state; }
    // The working code list (List1(1)), row for row beside the lake list; never shown.
    const RowList &codes() const { return m_codes; }
    // The feedback text exactly as the rules last wrote it, CR LF and all.
    const std::string &feedbackText() const { return m_feedback; }

private:
    void setFeedbackText(std::string_view text);

    Board &m_board;
    QuizState m_state;
    RowList m_codes;
    std::string m_feedback;
};

} // namespace quiz
