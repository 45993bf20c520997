// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// Writes every text the quiz shows, one to a line, for the spelling check:
// what the window's controls say (title, captions, labels, accessible names)
// as read off a real window, then the assignment and the verdicts' parts.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTextStream>
#include <quiz/content.h>
#include <quiz/quiz.h>
#include <window/layout.h>
#include <window/qt/mainwindow.h>

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MainWindow window;
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);

    out << window.windowTitle() << '\n';
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            out << label->text() << '\n';
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            out << button->text() << '\n';
        } else if (const auto *frame = qobject_cast<const QGroupBox *>(widget)) {
            out << frame->title() << '\n';
        }
        if (!widget->accessibleName().isEmpty()) {
            out << widget->accessibleName() << '\n';
        }
    }

    out << fromUtf8(quiz::assignmentText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const std::string_view part :
         {quiz::text::correctStart, quiz::text::correctMiddle, quiz::text::wrongStart,
          quiz::text::wrongMiddle, quiz::text::newRound, layout::copyText, layout::selectAllText,
          layout::feedbackName}) {
        out << fromUtf8(part) << '\n';
    }
    for (int row = 0; row < quiz::lakeCount; ++row) {
        out << fromUtf8(quiz::lakeName(row)) << '\n' << fromUtf8(quiz::commentary(row)) << '\n';
    }
    return 0;
}
