// SPDX-License-Identifier: GPL-3.0-or-later
// The main function of every window test: QTEST_MAIN's, and then a wait for the toolkit's
// global thread pool before the program ends. The Fusion style draws some frames on
// worker threads of that pool, which stay alive for a while after their work; one still
// running at exit is reported by memcheck as a leak or not, depending on timing.
#pragma once

#include <QApplication>
#include <QTest>
#include <QThreadPool>

#define KC_TEST_MAIN(TestObject)                                  \
  int main(int argc, char** argv) {                               \
    QApplication app(argc, argv);                                 \
    app.setAttribute(Qt::AA_Use96Dpi, true);                      \
    TestObject test;                                              \
    QTEST_SET_MAIN_SOURCE_PATH                                    \
    const int failed = QTest::qExec(&test, argc, argv);           \
    QThreadPool::globalInstance()->waitForDone();                 \
    return failed;                                                \
  }
