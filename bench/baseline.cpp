// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The yardstick for the quiz's start: a bare Qt Widgets window of the same
// size with one label.

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(499, 345);
    QLabel label(QStringLiteral("География"), &window);
    label.move(32, 0);
    window.show();
    return app.exec();
}
