// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>

// Says a line to screen readers wherever the learner is: an object with no
// place on the screen that the accessibility bus shows as a notification,
// which a screen reader speaks when it appears. A change of the focused
// control's description would be heard only when the focus comes back to
// it, and Orca takes it from Qt as an object rather than as text.
class Announcer : public QObject
{
    Q_OBJECT

public:
    explicit Announcer(QObject *parent);

    void say(const QString &line);
    QString line() const { return m_line; }

private:
    QString m_line;
};
