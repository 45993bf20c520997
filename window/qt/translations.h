// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

class QCoreApplication;

// Loads Qt's own Bulgarian texts (context menus, shortcuts in them) from the
// system's Qt translations, so that no English shows in the window; the
// window does so when its first menu is asked for. Returns false where they
// are not installed; Qt then speaks English.
bool installQtTranslations(QCoreApplication &app);
