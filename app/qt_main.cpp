// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <craterlakes/config.h>
#include <system_error>
#include <thread>
#include <window/qt/mainwindow.h>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Fontconfig reads its configuration and font caches the first time anything
// asks it for a font, which is a good share of the whole start. Qt asks only
// once the window looks up its font, after connecting to the display; reading
// them on a thread meanwhile lets both happen at once. Only a fontconfig that
// Qt has already loaded is used, so nothing is brought in for this, and
// without one the start simply goes as Qt makes it.
std::thread startReadingFontconfig()
{
#ifdef Q_OS_UNIX
    void *library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) {
        return {};
    }
    std::thread reading;
    if (const auto init = reinterpret_cast<int (*)()>(dlsym(library, "FcInit"))) {
        try {
            reading = std::thread(init);
        } catch (const std::system_error &) {
            // No thread to spare: Qt reads it when it needs it.
        }
    }
    // Qt's own reference keeps the library loaded.
    dlclose(library);
    return reading;
#else
    return {};
#endif
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef __GLIBC__
    // One heap for the two threads: glibc would give fontconfig's thread an
    // arena of its own, whose pages stay with the program for its life.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::thread fontconfig = startReadingFontconfig();
    QApplication app(argc, argv);
    // Joined before the first font lookup: were Qt to ask fontconfig while it
    // is still reading, it would read everything a second time.
    if (fontconfig.joinable()) {
        fontconfig.join();
    }
    QApplication::setApplicationName(QStringLiteral(CRATER_LAKES_ID));
    QApplication::setApplicationVersion(QStringLiteral(CRATER_LAKES_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(CRATER_LAKES_ID));
    // With the quiz's font as the default too, no other font is ever loaded.
    QApplication::setFont(MainWindow::quizFont());

    MainWindow window;
    window.show();
    return app.exec();
}
