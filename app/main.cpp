// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <craterlakes/config.h>
#include <window/mainwindow.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(CRATER_LAKES_ID));
    QApplication::setApplicationVersion(QStringLiteral(CRATER_LAKES_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(CRATER_LAKES_ID));
    // With the quiz's font as the default too, no other font is ever loaded.
    QApplication::setFont(MainWindow::quizFont());

    MainWindow window;
    window.show();
    return app.exec();
}
