// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The cost of playing: one full round (32 answers, then the reset button),
// through the in-memory board and through the real window on the offscreen
// platform, driven by mouse and key events. The "per_answer" counter is the
// time of one answer.

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memoryboard.h>
#include <quiz/content.h>
#include <quiz/quiz.h>
#include <window/qt/lakelist.h>
#include <window/qt/mainwindow.h>

namespace {

// The region the lake called `name` lies in.
int regionOf(std::string_view name)
{
    return static_cast<int>(quiz::readCode(quiz::codeText(quiz::lakeRow(name))));
}

void countAnswers(benchmark::State &state)
{
    state.counters["per_answer"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * quiz::lakeCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void roundInMemory(benchmark::State &state)
{
    quiztest::MemoryBoard board;
    quiz::Quiz game(board);
    board.lakePicked = [&game](int row) {
        game.AnswerLake(row);
    };
    board.regionSelected = [&game](int region) {
        game.ChooseRegion(region);
    };
    game.load();

    for (auto _ : state) {
        while (!board.lakes().empty()) {
            board.clickRegion(regionOf(board.lakes().front()));
            board.clickLake(0);
        }
        game.ClearQuiz();
        benchmark::DoNotOptimize(board.feedbackText().data());
    }
    countAnswers(state);
}
BENCHMARK(roundInMemory);

void roundInWindow(benchmark::State &state)
{
    MainWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    auto *lakes = window.findChild<LakeList *>(QStringLiteral("List1_0"));
    auto *clear = window.findChild<QAbstractButton *>(QStringLiteral("Command1_0"));
    std::array<QAbstractButton *, quiz::regionCount> regions{};
    for (int k = 0; k < quiz::regionCount; ++k) {
        regions[static_cast<std::size_t>(k)] =
            window.findChild<QAbstractButton *>(QStringLiteral("Option1_%1").arg(k));
    }

    for (auto _ : state) {
        while (lakes->count() > 0) {
            QAbstractButton *region =
                regions[static_cast<std::size_t>(regionOf(lakes->rowText(0).toStdString()))];
            QTest::mouseClick(region, Qt::LeftButton, {}, QPoint(12, region->height() / 2));
            // The focus frame stays on the top row as the rows above it
            // go: Space answers it.
            QTest::keyClick(lakes, Qt::Key_Space);
            // Paint what changed, as the event loop would before the next event.
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(clear, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    countAnswers(state);
}
BENCHMARK(roundInWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(MainWindow::quizFont());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
