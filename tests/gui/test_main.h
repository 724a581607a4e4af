// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests are one program, kc_window_tests: "kc_window_tests NAME [Qt Test
// arguments]" runs the test of tests/gui/NAME.cpp, which registers itself with
// KC_TEST_MAIN (ctest runs each as a test of its own). Each runs as QTEST_MAIN's main
// function would, and then waits for the toolkit's global thread pool before it ends:
// the Fusion style draws some frames on worker threads of that pool, which stay alive
// for a while after their work; one still running at exit is reported by memcheck as a
// leak or not, depending on timing.
#pragma once

#include <QApplication>
#include <QTest>
#include <QThreadPool>

namespace kc::test {

using TWindowTest = int (*)(int argc, char** argv);

// Registers the window test of source file `file` (its name without ".cpp" is the test's).
bool RegisterWindowTest(const char* file, TWindowTest run);

}  // namespace kc::test

#define KC_TEST_JOIN2(a, b) a##b
#define KC_TEST_JOIN(a, b) KC_TEST_JOIN2(a, b)
#define KC_TEST_MAIN(TestObject) KC_TEST_MAIN_AS(TestObject, KC_TEST_JOIN(kc_window_test_, __COUNTER__))
#define KC_TEST_MAIN_AS(TestObject, run)                                                 \
  static int run(int argc, char** argv) {                                                \
    QApplication app(argc, argv);                                                        \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                             \
    TestObject test;                                                                     \
    QTEST_SET_MAIN_SOURCE_PATH                                                           \
    const int failed = QTest::qExec(&test, argc, argv);                                  \
    QThreadPool::globalInstance()->waitForDone();                                        \
    return failed;                                                                       \
  }                                                                                      \
  [[maybe_unused]] static const bool KC_TEST_JOIN(run, _registered) =                    \
      kc::test::RegisterWindowTest(__FILE__, run);
