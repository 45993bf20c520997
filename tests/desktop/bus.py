# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT
"""Waiting on the accessibility bus, for the tests that listen to it."""

import time

from gi.repository import GLib


def pump_until(predicate, timeout=10.0):
    """Lets the bus deliver events until predicate() holds or time runs out."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        value = predicate()
        if value:
            return value
        time.sleep(0.01)
    return predicate()
