// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "quiz.h"

#include "board.h"
#include "content.h"

#include <cmath>
#include <limits>
#include <string>

namespace quiz {

std::int64_t readCode(std::string_view text)
{
    std::size_t pos = text.find_first_not_of(" \t");
    if (pos == std::string_view::npos) {
        return 0;
    }

    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }

    const auto isDigit = [](char c) {
        return c >= '0' && c <= '9';
    };
    double value = 0.0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        value = value * 10.0 + (text[pos] - '0');
    }
    if (pos < text.size() && text[pos] == '.') {
        double scale = 0.1;
        for (++pos; pos < text.size() && isDigit(text[pos]); ++pos) {
            value += (text[pos] - '0') * scale;
            scale /= 10.0;
        }
    }

    // std::nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(negative ? -value : value);
    constexpr double lowest = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    constexpr double highest = -lowest;
    if (rounded <= lowest) {
        return std::numeric_limits<std::int64_t>::min();
    }
    if (rounded >= highest) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(rounded);
}

Quiz::Quiz(Board &board) : m_board(board) {}

void Quiz::load()
{
    ResetQuiz();
    setFeedbackText(assignmentText());
}

void Quiz::setFeedbackText(std::string_view text)
{
    m_feedback = text;
    m_board.setFeedbackText(m_feedback);
}

void Quiz::ResetQuiz()
{
    m_state.RegionChosen = false;
    m_state.IntroCleared = false;

    m_board.clearLakes();
    m_lakes.clear();
    m_codes.clear();
    for (int row = 0; row < lakeCount; ++row) {
        m_board.appendLake(lakeName(row));
        m_lakes.append(lakeName(row));
        m_codes.append(codeText(row));
    }

    for (int region = 0; region < regionCount; ++region) {
        m_board.deselectRegion(region);
    }
    m_state.ChosenRegion = noRegion;
}

void Quiz::ChooseRegion(int region)
{
    // The window calls this as the button becomes selected.
    m_state.RegionChosen = region >= 0 && region < regionCount;
    if (m_state.RegionChosen) {
        m_state.ChosenRegion = static_cast<std::int16_t>(region);
    }

    // The assignment (or "Нов избор") gives way to the verdicts once per round.
    if (!m_state.IntroCleared) {
        m_state.IntroCleared = true;
        setFeedbackText({});
    }
}

void Quiz::AnswerLake(int row)
{
    ++m_answerCalls;
    // A pick without a region is undone. This is also where a call ends up
    // that comes back from the list while the answer below is running.
    if (!m_state.RegionChosen) {
        m_board.setSelectedLake(noRow);
        return;
    }
    if (row < 0 || row >= m_lakes.count()) {
        return;
    }

    const std::int64_t code = readCode(m_codes.text(row));
    const std::string lake = m_lakes.text(row);
    const std::string_view region = regionCaption(m_state.ChosenRegion);

    const auto verdict = [&](std::string_view start, std::string_view middle) {
        std::string sentence;
        sentence.append(start).append(lake).append(middle).append(region);
        sentence.append(text::sentenceEnd).append(text::lineBreak);
        return sentence;
    };

    std::string feedback;
    if (code == m_state.ChosenRegion) {
        feedback = verdict(text::correctStart, text::correctMiddle);
        // The lake's own commentary row, looked up by name: the answered row's
        // position no longer matches the master order once rows above it are gone.
        if (const int masterRow = lakeRow(lake); masterRow != noRow) {
            feedback.append(commentary(masterRow));
        }
    } else {
        // The newest wrong verdict goes on top of the earlier ones.
        feedback = verdict(text::wrongStart, text::wrongMiddle) + m_feedback;
    }
    setFeedbackText(feedback);

    // RegionChosen goes false before the rows change, so that a list that
    // reports these changes back only makes harmless nested calls.
    m_state.RegionChosen = false;
    m_board.deselectRegion(m_state.ChosenRegion);
    m_board.removeLake(row);
    m_lakes.remove(row);
    m_codes.remove(row);
    m_board.setSelectedLake(noRow);
}

void Quiz::ClearQuiz()
{
    ResetQuiz();
    setFeedbackText(text::newRound);
}

} // namespace quiz
