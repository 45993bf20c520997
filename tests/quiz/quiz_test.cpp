// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <gtest/gtest.h>
#include <memoryboard.h>
#include <quiz/content.h>
#include <quiz/quiz.h>
#include <string>
#include <vector>

namespace {

enum Region { Oceania, Asia, Africa, Europe, NorthAmerica, CentralAmerica, SouthAmerica };

// A game on the in-memory board, wired as the windows wire it: the learner's
// picks reach AnswerLake(), and nothing else does.
class Game : public testing::Test
{
protected:
    void SetUp() override
    {
        board.lakePicked = [this](int row) {
            ++selectionReports;
            quiz.AnswerLake(row);
        };
        board.regionSelected = [this](int region) {
            quiz.ChooseRegion(region);
        };
        quiz.load();
    }

    // Chooses `region`, then clicks the lake called `lake`.
    void answer(int region, const std::string &lake)
    {
        board.clickRegion(region);
        board.clickLake(rowOf(lake));
    }

    int rowOf(const std::string &lake) const
    {
        const auto &rows = board.lakes();
        const auto at = std::find(rows.begin(), rows.end(), lake);
        EXPECT_NE(at, rows.end()) << lake << " is not in the list";
        return static_cast<int>(at - rows.begin());
    }

    // The rules' own lists must stay row for row with the lake list shown,
    // and the box show what the rules wrote.
    void expectListsInStep() const
    {
        EXPECT_EQ(quiz.feedbackText(), board.feedbackText());
        EXPECT_EQ(quiz.lakes().rows(), board.lakes());
        ASSERT_EQ(quiz.codes().rows().size(), board.lakes().size());
        for (std::size_t row = 0; row < board.lakes().size(); ++row) {
            EXPECT_EQ(quiz.codes().rows()[row], quiz::codeText(quiz::lakeRow(board.lakes()[row])))
                << "row " << row;
        }
    }

    void expectWaitingForRegion() const
    {
        EXPECT_FALSE(quiz.state().RegionChosen);
        EXPECT_EQ(board.checkedRegion(), quiz::noRegion);
        EXPECT_EQ(board.selectedLake(), quiz::noRow);
    }

    quiztest::MemoryBoard board;
    quiz::Quiz quiz{board};
    int selectionReports = 0;
};

std::vector<std::string> masterLakes()
{
    std::vector<std::string> names;
    for (int row = 0; row < quiz::lakeCount; ++row) {
        names.emplace_back(quiz::lakeName(row));
    }
    return names;
}

} // namespace

TEST_F(Game, startShowsAllLakesAndTheAssignment)
{
    EXPECT_EQ(board.lakes(), masterLakes());
    EXPECT_EQ(board.lakes().front(), "Албано");
    EXPECT_EQ(board.lakes().back(), "Шикоцу");
    expectListsInStep();
    expectWaitingForRegion();
    EXPECT_EQ(quiz.state().ChosenRegion, -1);
    EXPECT_FALSE(quiz.state().IntroCleared);
    EXPECT_EQ(board.feedbackText(), quiz::assignmentText());
}

TEST_F(Game, correctAnswerWritesTheVerdictAndTheLakesCommentary)
{
    answer(Europe, "Албано");

    EXPECT_EQ(board.feedbackText(), "Вярно. Кратерното езеро Албано е в Европа.\r\nАлбано");
    EXPECT_EQ(board.lakes().size(), 31u);
    EXPECT_EQ(board.lakes().front(), "Атитлан");
    expectListsInStep();
    expectWaitingForRegion();
    // An answer keeps the region it used; only a new choice or a reset changes it.
    EXPECT_EQ(quiz.state().ChosenRegion, Europe);
}

TEST_F(Game, wrongAnswerNamesTheChosenRegionAndRemovesTheLake)
{
    answer(Asia, "Атитлан");

    EXPECT_EQ(board.feedbackText(), "Грешка! Кратерното езеро Атитлан не е в Азия.\r\n");
    EXPECT_EQ(board.lakes().size(), 31u);
    EXPECT_EQ(board.lakes()[1], "Блу Лейк");
    expectListsInStep();
    expectWaitingForRegion();
}

TEST_F(Game, wrongVerdictsStackNewestFirstUntilTheNextCorrectOne)
{
    answer(Asia, "Таупо");
    answer(Africa, "Ниос");
    EXPECT_EQ(board.feedbackText(), "Вярно. Кратерното езеро Ниос е в Африка.\r\nНиос");

    answer(Europe, "Ирасу");
    answer(SouthAmerica, "Венчи");
    EXPECT_EQ(board.feedbackText(), "Грешка! Кратерното езеро Венчи не е в Южна Америка.\r\n"
                                    "Грешка! Кратерното езеро Ирасу не е в Европа.\r\n"
                                    "Вярно. Кратерното езеро Ниос е в Африка.\r\n"
                                    "Ниос");

    answer(CentralAmerica, "Суфриер");
    EXPECT_EQ(board.feedbackText(), "Вярно. Кратерното езеро Суфриер е в Централна Америка и "
                                    "Карибите.\r\nСуфриер");
}

// The commentary must be the answered lake's own, also once rows above it are
// gone and its position no longer matches the master order.
TEST_F(Game, commentaryBelongsToTheAnsweredLakeAfterRowsAboveAreGone)
{
    answer(Europe, "Албано");
    ASSERT_EQ(rowOf("Болсена"), 2); // row 2 of the master order is Блу Лейк
    answer(Europe, "Болсена");
    EXPECT_EQ(board.feedbackText(), "Вярно. Кратерното езеро Болсена е в Европа.\r\nБолсена");
}

TEST_F(Game, pickWithoutRegionIsUndoneAndChangesNothingElse)
{
    board.clickLake(4);

    EXPECT_EQ(board.lakes(), masterLakes());
    expectWaitingForRegion();
    EXPECT_EQ(board.feedbackText(), quiz::assignmentText());
    EXPECT_FALSE(quiz.state().IntroCleared);
}

// After an answer the region is deselected, so the next pick needs a new choice,
// even of the same region.
TEST_F(Game, sameRegionMustBeChosenAgainForTheNextAnswer)
{
    answer(Europe, "Албано");
    const std::string afterFirst = board.feedbackText();

    board.clickLake(rowOf("Болсена"));
    EXPECT_EQ(board.feedbackText(), afterFirst);
    EXPECT_EQ(rowOf("Болсена"), 2);
    expectWaitingForRegion();

    answer(Europe, "Болсена");
    EXPECT_EQ(board.feedbackText(), "Вярно. Кратерното езеро Болсена е в Европа.\r\nБолсена");
}

TEST_F(Game, changingTheRegionBeforeAPickJudgesByTheLastChoice)
{
    board.clickRegion(Asia);
    board.clickRegion(Europe);
    EXPECT_EQ(quiz.state().ChosenRegion, Europe);
    board.clickLake(rowOf("Неми"));
    EXPECT_EQ(board.feedbackText(), "Вярно. Кратерното езеро Неми е в Европа.\r\nНеми");
}

TEST_F(Game, onlyTheFirstRegionChoiceAfterAResetEmptiesTheBox)
{
    board.clickRegion(Asia);
    EXPECT_EQ(board.feedbackText(), "");
    EXPECT_TRUE(quiz.state().IntroCleared);

    board.clickLake(rowOf("Келуд"));
    const std::string verdict = board.feedbackText();
    board.clickRegion(Africa);
    EXPECT_EQ(board.feedbackText(), verdict);

    quiz.ClearQuiz();
    EXPECT_EQ(board.feedbackText(), "Нов избор");
    board.clickRegion(Africa);
    EXPECT_EQ(board.feedbackText(), "");
}

// One click, one call: the board tells the rules of the learner's pick and of
// nothing that the rules then do to the list themselves.
TEST_F(Game, eachPickIsAnsweredByOneCall)
{
    const long before = quiz.answerCalls();
    answer(NorthAmerica, "Катмаи");
    EXPECT_EQ(quiz.answerCalls() - before, 1);
    board.clickLake(0);
    EXPECT_EQ(quiz.answerCalls() - before, 2);
    EXPECT_EQ(selectionReports, 2);
}

// A list that reports the rules' own changes as well: every answer then
// changes the selection twice more (the removal, then the deselection), and
// those reports arrive while AnswerLake() is still running. They must leave
// nothing behind.
class ReportingGame : public Game
{
protected:
    void SetUp() override
    {
        board.setReportsOwnChanges(true);
        Game::SetUp();
    }
};

TEST_F(ReportingGame, nestedSelectionReportsAreHarmless)
{
    const long before = quiz.answerCalls();
    answer(NorthAmerica, "Катмаи");
    EXPECT_GE(quiz.answerCalls() - before, 2);
    EXPECT_EQ(board.feedbackText(),
              "Вярно. Кратерното езеро Катмаи е в Северна Америка.\r\nКатмаи");
    EXPECT_EQ(board.lakes().size(), 31u);
    EXPECT_EQ(board.lakes()[7], "Келуд");
    expectListsInStep();
    expectWaitingForRegion();
}

// The removal of the answered row selects its neighbour, and that report
// arrives in the middle of the answer: the last row, whose neighbour is above
// it, and the very last lake, which leaves nothing to select.
TEST_F(ReportingGame, removalSelectingANeighbourAnswersNothingMore)
{
    answer(Asia, "Шикоцу");
    EXPECT_EQ(board.feedbackText(), "Вярно. Кратерното езеро Шикоцу е в Азия.\r\nШикоцу");
    EXPECT_EQ(board.lakes().size(), 31u);
    EXPECT_EQ(board.lakes().back(), "Чикабал");
    expectListsInStep();
    expectWaitingForRegion();

    for (int row = 0; row < quiz::lakeCount - 2; ++row) {
        answer(Oceania, board.lakes().front());
    }
    ASSERT_EQ(board.lakes().size(), 1u);
    EXPECT_EQ(board.lakes().front(), "Чикабал");
    answer(Asia, "Чикабал");
    EXPECT_TRUE(board.lakes().empty());
    EXPECT_EQ(board.feedbackText().find("Грешка! Кратерното езеро Чикабал не е в Азия.\r\n"
                                        "Грешка! Кратерното езеро Товада не е в Австралия"),
              0u);
    expectWaitingForRegion();
}

// A list that does not report the rules' own changes, as the windows' lists
// do not, shows the same as one that does, step for step, since the nested
// calls change nothing.
TEST(ListThatKeepsQuiet, showsWhatAReportingListShows)
{
    struct Player
    {
        quiztest::MemoryBoard board;
        quiz::Quiz quiz{board};
        int reports = 0;
        explicit Player(bool reportsOwnChanges)
        {
            board.setReportsOwnChanges(reportsOwnChanges);
            board.lakePicked = [this](int row) {
                ++reports;
                quiz.AnswerLake(row);
            };
            board.regionSelected = [this](int region) {
                quiz.ChooseRegion(region);
            };
            quiz.load();
        }
    };
    Player reporting(true);
    Player quiet(false);

    // Regions and rows by turns, rows past the end and picks without a
    // region among them, with a reset in the middle.
    for (int step = 0; step < 200; ++step) {
        for (Player *player : {&reporting, &quiet}) {
            if (step == 120) {
                player->quiz.ClearQuiz();
            } else if (step % 3 == 0) {
                player->board.clickRegion((step * 5) % quiz::regionCount);
            } else {
                player->board.clickLake((step * 7) % 34);
            }
        }
        ASSERT_EQ(quiet.board.lakes(), reporting.board.lakes()) << "step " << step;
        ASSERT_EQ(quiet.quiz.codes().rows(), reporting.quiz.codes().rows()) << "step " << step;
        ASSERT_EQ(quiet.board.selectedLake(), reporting.board.selectedLake()) << "step " << step;
        ASSERT_EQ(quiet.board.checkedRegion(), reporting.board.checkedRegion()) << "step " << step;
        ASSERT_EQ(quiet.board.feedbackText(), reporting.board.feedbackText()) << "step " << step;
        ASSERT_EQ(quiet.quiz.state().RegionChosen, reporting.quiz.state().RegionChosen);
        ASSERT_EQ(quiet.quiz.state().ChosenRegion, reporting.quiz.state().ChosenRegion);
    }
    EXPECT_EQ(quiet.board.selectedLake(), quiz::noRow);
    // The quiet list was asked fewer times: only for the learner's own picks.
    EXPECT_LT(quiet.reports, reporting.reports);
    EXPECT_GT(quiet.reports, 0);
}

TEST_F(Game, wholeListAnsweredThenResetBringsEveryLakeBack)
{
    // Answer from the middle outwards, right and wrong by turns, so rows leave
    // from every position.
    bool right = true;
    while (!board.lakes().empty()) {
        const int row = static_cast<int>(board.lakes().size()) / 2;
        const auto code =
            static_cast<int>(quiz::readCode(quiz.codes().rows()[static_cast<std::size_t>(row)]));
        const int region = right ? code : (code + 1) % quiz::regionCount;
        const std::string lake = board.lakes()[static_cast<std::size_t>(row)];
        board.clickRegion(region);
        board.clickLake(row);
        EXPECT_EQ(board.feedbackText().starts_with(right ? "Вярно." : "Грешка!"), true) << lake;
        EXPECT_EQ(std::find(board.lakes().begin(), board.lakes().end(), lake), board.lakes().end());
        expectListsInStep();
        expectWaitingForRegion();
        right = !right;
    }

    // With nothing left no answer is possible, with or without a region.
    const std::string last = board.feedbackText();
    board.clickRegion(Asia);
    board.clickLake(0);
    quiz.AnswerLake(0);
    quiz.AnswerLake(quiz::noRow);
    EXPECT_EQ(board.feedbackText(), last);
    EXPECT_TRUE(quiz.codes().rows().empty());

    quiz.ClearQuiz();
    EXPECT_EQ(board.lakes(), masterLakes());
    expectListsInStep();
    expectWaitingForRegion();
    EXPECT_EQ(board.feedbackText(), "Нов избор");
}

class ResetWithRegionChosen : public Game, public testing::WithParamInterface<int>
{
};

TEST_P(ResetWithRegionChosen, deselectsTheRegionAndRefusesTheNextPick)
{
    board.clickRegion(GetParam());
    answer(Asia, "Машу");
    board.clickRegion(GetParam());
    ASSERT_TRUE(quiz.state().RegionChosen);

    quiz.ClearQuiz();
    EXPECT_EQ(board.lakes(), masterLakes());
    expectListsInStep();
    expectWaitingForRegion();
    EXPECT_EQ(quiz.state().ChosenRegion, -1);
    EXPECT_EQ(board.feedbackText(), "Нов избор");

    board.clickLake(0);
    EXPECT_EQ(board.lakes(), masterLakes());
    EXPECT_EQ(board.feedbackText(), "Нов избор");
    expectWaitingForRegion();
}

INSTANTIATE_TEST_SUITE_P(EachRegion, ResetWithRegionChosen, testing::Range(0, quiz::regionCount));
