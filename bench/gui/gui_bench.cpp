// SPDX-License-Identifier: GPL-3.0-or-later
// gui_bench (offscreen, Release): the program's start-up to the main window's first
// paint and its peak memory against a bare Qt window, both run as child processes and
// interleaved, the same start in English against Russian, and the same start restoring a session log of 100,000 or 1,000,000 lines
// against none; one more submission into a log of 100,000 lines (line added, selected,
// scrolled into view, repainted), and the same with the session log kept against not;
// the log's memory per line; key press to repaint for a submission, a deletion and a
// selection in logs of a hundred and a million lines; loading and saving log files of 100,000 and 1,000,000 lines
// (a load includes the log's first layout and paint), the peak memory of loading the
// million-line file, in a child process; the bit view following a change of the selected
// line; a search step and a recall step (Up in the field) in a log of 1,000,000 lines;
// calculating a log of 100,000 and 1,000,000 lines again, and line 10 of 100,000 changed.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "widgets/edit_field.h"
#include "engine/engine.h"
#include "mainwindow/kcalc.h"
#include "log/log_line.h"
#include "log/log_text.h"
#include "mainwindow/log_view.h"
#include "app/secondary_windows.h"
#include "mainwindow/session_store.h"

extern char** environ;

namespace kc {
namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct TChildRun {
  double Ms = 0;
  double CpuMs = 0;  // user and system time, to the end of the child
  double PeakMB = 0;
  bool Ok = false;
  std::string Said;
};

// Starts exe in dir with the environment env and waits for its first-paint byte; what the
// child wrote after it, and its peak resident memory.
TChildRun RunChild(const std::string& exe, const std::string& dir, char* const* env) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
  pid_t pid = 0;
  const auto start = Clock::now();
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, env);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  TChildRun run;
  char byte = 0;
  if (spawned == 0 && read(fds[0], &byte, 1) == 1) {
    run.Ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.Ok = true;
    char more[64];
    for (ssize_t got; (got = read(fds[0], more, sizeof more)) > 0;) run.Said.append(more, size_t(got));
  }
  close(fds[0]);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.PeakMB = double(usage.ru_maxrss) / 1024.0;
  run.CpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  run.Ok = run.Ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::string Beside(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// A log line of a typical session: mostly answers, one in ten a message.
QString TypicalLine(int i) {
  switch (i % 10) {
    case 3: return QString("sin(%1)+&hFF*2=%2").arg(i % 360).arg(510 + std::sin((i % 360) * 0.017453292519943295), 0, 'g', 15);
    case 7: return QString("%1/(%2-%2)  [Попытка деления на ноль]").arg(i).arg(i % 13);
    default: return QString("%1*%2+%3=%4").arg(i).arg(i % 97 + 3).arg(i % 7).arg(qint64(i) * (i % 97 + 3) + i % 7);
  }
}

// n typical lines as the log file holds them (Windows-1251, CR LF).
std::string TypicalLogFile(int lines) {
  std::string bytes;
  bytes.reserve(size_t(lines) * 24);
  for (int i = 0; i < lines; ++i) {
    AppendLogFileLine(TypicalLine(i).toStdString(), bytes);
  }
  return bytes;
}

// n typical lines; line mark, if any, is the given one instead.
TLogText TypicalText(int lines, int mark = -1, const QString& marked = {}) {
  TLogText text;
  text.Utf8.reserve(size_t(lines) * 24);
  text.Ends.reserve(size_t(lines));
  for (int i = 0; i < lines; ++i) {
    const QByteArray line = (i == mark ? marked : TypicalLine(i)).toUtf8();
    text.Utf8.append(line.constData(), size_t(line.size()));
    text.Ends.push_back(uint32_t(text.Utf8.size()));
  }
  return text;
}

// A folder to start the program in (its "Help.txt" and "Help.en.txt" lie beside it, as a
// built program's do), the per-user folders pointed inside it (so nothing of the user's is
// read or written) and, for lines > 0, a session log of that many typical lines for the
// program to restore. With lang, the language is asked for by LANG alone (LANGUAGE,
// LC_ALL and LC_MESSAGES left out).
struct TStartFolder {
  QTemporaryDir Dir;
  std::string Cwd = Dir.path().toStdString();
  std::vector<std::string> EnvText;
  std::vector<char*> Env;

  explicit TStartFolder(int lines, const char* lang = nullptr) {
    QDir(Dir.path()).mkpath("state/keshcalc");
    if (lines > 0) {
      QFile file(Dir.filePath("state/keshcalc/session.kcl"));
      const std::string bytes = TypicalLogFile(lines);
      if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), qint64(bytes.size()));
    }
    const auto named = [](const char* e, const char* name) {
      const size_t n = std::strlen(name);
      return std::strncmp(e, name, n) == 0 && e[n] == '=';
    };
    for (char** e = environ; *e; ++e) {
      if (named(*e, "XDG_CONFIG_HOME") || named(*e, "XDG_STATE_HOME")) continue;
      if (lang && (named(*e, "LANG") || named(*e, "LANGUAGE") || named(*e, "LC_ALL") || named(*e, "LC_MESSAGES")))
        continue;
      EnvText.emplace_back(*e);
    }
    EnvText.push_back("XDG_CONFIG_HOME=" + Cwd + "/config");
    EnvText.push_back("XDG_STATE_HOME=" + Cwd + "/state");
    if (lang) EnvText.push_back(std::string("LANG=") + lang);
    for (std::string& e : EnvText) Env.push_back(e.data());
    Env.push_back(nullptr);
  }
  TChildRun Run(const std::string& exe) { return RunChild(exe, Cwd, Env.data()); }
};

void BM_StartUpAgainstBareWindow(benchmark::State& state) {
  const std::string bare = Beside("gui_bench_bare"), program = Beside("gui_bench_keshcalc");
  TStartFolder folder(0);  // the program writes its settings file there on the first run
  const int rounds = int(state.range(0));
  for (auto _ : state) {
    std::vector<double> bareMs, bareMB, progMs, progMB;
    folder.Run(bare);  // warm-up: libraries in the page cache, settings file written
    folder.Run(program);
    for (int i = 0; i < rounds; ++i) {
      const TChildRun b = folder.Run(bare), p = folder.Run(program);
      if (!b.Ok || !p.Ok) {
        state.SkipWithError("a child program did not paint");
        return;
      }
      bareMs.push_back(b.Ms);
      bareMB.push_back(b.PeakMB);
      progMs.push_back(p.Ms);
      progMB.push_back(p.PeakMB);
    }
    state.SetIterationTime(Median(progMs) / 1000.0);
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["keshcalc_ms"] = Median(progMs);
    state.counters["time_ratio"] = Median(progMs) / Median(bareMs);
    state.counters["bare_peak_MB"] = Median(bareMB);
    state.counters["keshcalc_peak_MB"] = Median(progMB);
    state.counters["extra_MB"] = Median(progMB) - Median(bareMB);
  }
}
BENCHMARK(BM_StartUpAgainstBareWindow)->Arg(15)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Start-up to the first paint and peak memory in English (LANG=en_US.UTF-8) against the
// same start in Russian, the source language (LANG=C), interleaved for range(0) rounds:
// what the translation costs a start.
void BM_StartUpEnglishAgainstRussian(benchmark::State& state) {
  const std::string program = Beside("gui_bench_keshcalc");
  TStartFolder russian(0, "C"), english(0, "en_US.UTF-8");
  const int rounds = int(state.range(0));
  for (auto _ : state) {
    std::vector<double> ruMs, enMs, pairedMs, ruMB, enMB;
    russian.Run(program);  // warm-up: settings files written, the help files in the page cache
    english.Run(program);
    for (int i = 0; i < rounds; ++i) {
      const TChildRun r = russian.Run(program), e = english.Run(program);
      if (!r.Ok || !e.Ok) {
        state.SkipWithError("the program did not paint");
        return;
      }
      ruMs.push_back(r.Ms);
      enMs.push_back(e.Ms);
      pairedMs.push_back(e.Ms - r.Ms);
      ruMB.push_back(r.PeakMB);
      enMB.push_back(e.PeakMB);
    }
    state.SetIterationTime(Median(enMs) / 1000.0);
    state.counters["russian_ms"] = Median(ruMs);
    state.counters["english_ms"] = Median(enMs);
    state.counters["extra_paired_ms"] = Median(pairedMs);
    state.counters["russian_peak_MB"] = Median(ruMB);
    state.counters["english_peak_MB"] = Median(enMB);
    state.counters["extra_MB"] = Median(enMB) - Median(ruMB);
  }
}
BENCHMARK(BM_StartUpEnglishAgainstRussian)->Arg(21)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Start-up to the first paint restoring a session log of range(0) typical lines, against
// the same start with no session log, interleaved for range(1) rounds.
void BM_StartUpWithSessionLog(benchmark::State& state) {
  const std::string program = Beside("gui_bench_keshcalc");
  const int lines = int(state.range(0)), rounds = int(state.range(1));
  TStartFolder none(0), session(lines);
  for (auto _ : state) {
    std::vector<double> noneMs, sessionMs, pairedMs, noneCpu, sessionCpu, sessionMB;
    none.Run(program);  // warm-up: settings files written, the session log in the page cache
    session.Run(program);
    for (int i = 0; i < rounds; ++i) {
      const TChildRun n = none.Run(program), s = session.Run(program);
      if (!n.Ok || !s.Ok || s.Said != std::to_string(lines) + " last line shown") {
        state.SkipWithError("the program did not paint, or did not restore the session log");
        return;
      }
      noneMs.push_back(n.Ms);
      sessionMs.push_back(s.Ms);
      pairedMs.push_back(s.Ms - n.Ms);
      noneCpu.push_back(n.CpuMs);
      sessionCpu.push_back(s.CpuMs);
      sessionMB.push_back(s.PeakMB);
    }
    state.SetIterationTime(Median(sessionMs) / 1000.0);
    state.counters["none_ms"] = Median(noneMs);
    state.counters["session_ms"] = Median(sessionMs);
    state.counters["extra_ms"] = Median(sessionMs) - Median(noneMs);
    // On a busy machine: the median of each round's difference, and of the CPU time.
    state.counters["extra_paired_ms"] = Median(pairedMs);
    state.counters["extra_cpu_ms"] = Median(sessionCpu) - Median(noneCpu);
    state.counters["session_peak_MB"] = Median(sessionMB);
  }
}
BENCHMARK(BM_StartUpWithSessionLog)
    ->Args({100000, 31})
    ->Args({1000000, 11})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Dialogs that answer every file dialog with one name and cancel the rest.
struct TFileNameDialogs final : IDialogs {
  QString FileName;
  void Message(QWidget*, const QString&, const QString&, TIcon) override {}
  bool Question(QWidget*, const QString&, const QString&) override { return false; }
  std::optional<QString> OpenFile(QWidget*, const TFileDialogSetup&) override { return FileName; }
  std::optional<QString> SaveFile(QWidget*, const TFileDialogSetup&) override { return FileName; }
  std::optional<TFontChoice> ChooseFont(QWidget*, const TFontChoice&) override { return std::nullopt; }
  std::optional<QColor> ChooseColor(QWidget*, const QColor&) override { return std::nullopt; }
  std::unique_ptr<IProgress> Progress(QWidget*, const QString&) override {
    struct TNever final : IProgress {
      bool Step(size_t, size_t) override { return true; }
      void Explain(const QString&) override {}
    };
    return std::make_unique<TNever>();
  }
};

// A main window in a temporary directory, shown, with n lines in its log.
struct TWindowWithLog {
  QTemporaryDir Dir;
  QString PreviousDir = QDir::currentPath();
  std::unique_ptr<TCalcEngine> Engine = std::make_unique<TCalcEngine>();
  TCalcSettings Settings{};
  TFileNameDialogs Dialogs;
  std::unique_ptr<TKCalc> Window;

  explicit TWindowWithLog(int lines) {
    QDir::setCurrent(Dir.path());
    EngineInit(*Engine);
    Window = std::make_unique<TKCalc>(*Engine, Settings, Dialogs);
    Window->show();
    Fill(lines);
    QApplication::processEvents();
  }
  ~TWindowWithLog() {
    Window.reset();
    QDir::setCurrent(PreviousDir);
  }
  void Fill(int lines) {
    for (int i = 0; i < lines; ++i) Window->AddLogLine(QString("%1*%2=%3").arg(i).arg(i % 97 + 3).arg(i * (i % 97 + 3)));
  }
  // The log keeps its lines in session files in the temporary directory from now on.
  void KeepSession() {
    Window->KeepSession(Dir.filePath("session.kcl").toStdString(), Dir.filePath("session.kcv").toStdString());
  }
  // The log holds just these lines, set at once as a restore or a load does.
  void SetLines(TLogText text) {
    Window->Log()->SetText(std::move(text));
    Window->ListBox1()->SelectRow(Window->Log()->Count() - 1);
    QApplication::processEvents();
  }
};

// Submits an expression as Enter in the field does and lets the window repaint; the time.
double TimedSubmission(TKCalc& window) {
  const auto start = Clock::now();
  window.Edit1()->setText("sin(30)+&hFF*2");
  QChar enter(13);
  window.Edit1KeyPress(enter);
  QApplication::processEvents();  // the posted layout and the repaint
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_SubmitInto100kLog(benchmark::State& state) {
  TWindowWithLog w(100000);
  std::vector<double> samples;
  for (auto _ : state) samples.push_back(TimedSubmission(*w.Window));
  TLogView& view = *w.Window->ListBox1();
  const int last = w.Window->Log()->Count() - 1;
  if (view.SelectedRow() != last || !view.viewport()->rect().contains(view.visualRect(view.model()->index(last, 0))))
    state.SkipWithError("the new line is not selected and in view");
  state.counters["median_ms"] = Median(samples);
  state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
}
BENCHMARK(BM_SubmitInto100kLog)->Unit(benchmark::kMillisecond);

// Key press to repaint in a shown window whose log holds range(1) typical lines: arg 0,
// Enter in the field (a submission: the line added, selected, scrolled into view); 1,
// Shift+Delete on a selected line in the middle of the log (the line removed); 2, Down
// in the log (the next line selected and put into the field). Each should cost the same
// at a million lines as at a hundred.
void BM_KeyPressToRepaint(benchmark::State& state) {
  const int action = int(state.range(0)), lines = int(state.range(1));
  TWindowWithLog w(0);
  w.SetLines(TypicalText(lines));
  TLogView& view = *w.Window->ListBox1();
  const TLogModel& log = *w.Window->Log();
  std::vector<double> samples;
  bool done = true;
  for (auto _ : state) {
    state.PauseTiming();
    if (action == 0) {
      w.Window->Edit1()->setFocus();
      w.Window->Edit1()->setText("sin(30)+&hFF*2");
    } else {
      if (log.Count() < lines / 2 + 1) w.SetLines(TypicalText(lines));  // deleted down to half: again
      view.setFocus();
      if (view.SelectedRow() < 0 || view.SelectedRow() >= log.Count() - 1) view.SelectRow(log.Count() / 2);
    }
    QApplication::processEvents();
    const int count = log.Count(), selected = view.SelectedRow();
    state.ResumeTiming();
    const auto start = Clock::now();
    if (action == 0) QTest::keyClick(w.Window->Edit1(), Qt::Key_Return);
    else if (action == 1) QTest::keyClick(&view, Qt::Key_Delete, Qt::ShiftModifier);
    else QTest::keyClick(&view, Qt::Key_Down);
    QApplication::processEvents();  // the posted updates and the repaint
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    done = done && (action == 0   ? log.Count() == count + 1 && view.SelectedRow() == count
                    : action == 1 ? log.Count() == count - 1
                                  : view.SelectedRow() == selected + 1);
  }
  if (!done) state.SkipWithError("the key did not do its work");
  state.counters["median_ms"] = Median(samples);
  state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
}
BENCHMARK(BM_KeyPressToRepaint)
    ->ArgsProduct({{0, 1, 2}, {100, 1000000}})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// The lines in a file: its CR LF line ends.
qint64 FileLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return file.readAll().count("\r\n");
}

// One more submission into a log of 100,000 typical lines with the session log on (the
// line appended to the file at once) against the same window with it off, in turns.
void BM_SubmitInto100kLogWithSession(benchmark::State& state) {
  const int lines = 100000;
  TWindowWithLog off(0), on(0);
  on.KeepSession();  // before the lines are set: the session log then holds them all
  off.SetLines(TypicalText(lines));
  on.SetLines(TypicalText(lines));
  std::vector<double> offMs, onMs;
  bool onFirst = false;
  for (auto _ : state) {
    onFirst = !onFirst;
    if (onFirst) onMs.push_back(TimedSubmission(*on.Window));
    offMs.push_back(TimedSubmission(*off.Window));
    if (!onFirst) onMs.push_back(TimedSubmission(*on.Window));
  }
  if (FileLines(on.Dir.filePath("session.kcl")) != on.Window->Log()->Count() ||
      off.Window->Log()->Count() != on.Window->Log()->Count())
    state.SkipWithError("the session log does not hold every line");
  state.counters["off_ms"] = Median(offMs);
  state.counters["on_ms"] = Median(onMs);
  state.counters["extra_ms"] = Median(onMs) - Median(offMs);
  state.counters["on_max_ms"] = *std::max_element(onMs.begin(), onMs.end());
}
BENCHMARK(BM_SubmitInto100kLogWithSession)->Iterations(300)->Unit(benchmark::kMillisecond);

// Calculating a log of range(0) typical lines again with its session files kept: arg 1 = 0,
// the whole log ("Пересчитать лог"); 1, line 10 changed (Ctrl+Enter with its expression
// in the field), against the whole of a log of the lines after it, in turns. The answer
// mode alternates between Dec and Hex, so every answer line is rewritten each time; the
// time includes writing session.kcl and session.kcv.
void BM_Recalculate(benchmark::State& state) {
  const int lines = int(state.range(0));
  const bool line10 = state.range(1) == 1;
  TWindowWithLog w(0), rest(0);
  w.KeepSession();
  w.SetLines(TypicalText(lines));
  if (line10) {
    rest.KeepSession();
    TLogText text = TypicalText(lines);  // the lines after line 10 alone
    TLogText after;
    for (size_t i = 10; i < text.Count(); ++i) after.Add(text.Line(i));
    rest.SetLines(std::move(after));
  }
  std::vector<double> samples, restSamples;
  bool hex = false;
  for (auto _ : state) {
    hex = !hex;
    for (TWindowWithLog* x : {&w, &rest}) (hex ? x->Window->Hex1Click() : x->Window->Dec1Click());
    auto start = Clock::now();
    if (line10) {
      w.Window->ListBox1()->SelectRow(10);
      const std::string_view line = w.Window->Log()->Utf8(10);
      const std::string_view expression = ExpressionOf(line, PartsOf(line));
      w.Window->Edit1()->setText(QString::fromUtf8(expression.data(), qsizetype(expression.size())));
      start = Clock::now();
      w.Window->Recalc1Click();
    } else {
      w.Window->RecalcLog1Click();
    }
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (line10) {
      start = Clock::now();
      rest.Window->RecalcLog1Click();
      restSamples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  const QString last = w.Window->Log()->Line(lines - 1);
  if (w.Window->Log()->Count() != lines || FileLines(w.Dir.filePath("session.kcl")) != lines ||
      last.endsWith('h') != hex)
    state.SkipWithError("the log was not calculated again whole, or not kept");
  state.counters["median_ms"] = Median(samples);
  if (line10) {
    state.counters["lines_after_it_ms"] = Median(restSamples);
    state.counters["ratio"] = Median(samples) / Median(restSamples);
  }
}
BENCHMARK(BM_Recalculate)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

// Arg 0: searching forward for a text on the tenth line from the end, from the top;
// 1: backward for a text on the tenth line, from the bottom; 2 and 3: the same for a text
// no line holds. The first search makes the lower-case copy of the log; each later step
// starts after the line found, so it goes round the whole log again.
void BM_FindIn1MLog(benchmark::State& state) {
  const int lines = 1000000;
  const bool forward = state.range(0) % 2 == 0, found = state.range(0) < 2;
  const int mark = forward ? lines - 10 : 9;
  const TLogText text = TypicalText(lines, mark, "Площадь круга=78.5398163397448");
  const QString needle = found ? QStringLiteral("ПЛОЩАДЬ") : QStringLiteral("+&hFF*3");
  TLogModel log;
  std::vector<double> first, steps;
  for (auto _ : state) {
    log.SetText(text);  // no lower-case copy yet
    malloc_trim(0);  // and its memory fresh, as at the first search after the start
    auto start = Clock::now();
    int row = log.Find(needle, forward ? 0 : lines - 1, forward);
    first.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    for (int k = 0; k < 5; ++k) {
      const int from = row < 0 ? 0 : forward ? (row + 1) % lines : (row - 1 + lines) % lines;
      start = Clock::now();
      row = log.Find(needle, from, forward);
      steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (row != (found ? mark : -1)) state.SkipWithError("the search found another line");
  }
  state.counters["first_ms"] = Median(first);
  state.counters["step_ms"] = Median(steps);
}
BENCHMARK(BM_FindIn1MLog)->DenseRange(0, 3)->Iterations(7)->Unit(benchmark::kMillisecond);

// One Up in the field of a window whose log holds 1,000,000 typical lines, the field
// repainted: arg 0 steps back over distinct expressions; arg 1, a log of one expression
// repeated, steps past the newest, where every older line is passed over as a repeat.
void BM_RecallIn1MLog(benchmark::State& state) {
  const int lines = 1000000;
  TWindowWithLog w(0);
  if (state.range(0) == 0) {
    w.SetLines(TypicalText(lines));
  } else {
    TLogText text;
    for (int i = 0; i < lines; ++i) {
      text.Utf8 += "12*34+5=413";
      text.Ends.push_back(uint32_t(text.Utf8.size()));
    }
    w.SetLines(std::move(text));
  }
  TEditField& field = *w.Window->Edit1();
  field.setText("1+");
  std::vector<double> samples;
  for (auto _ : state) {
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    const auto start = Clock::now();
    QApplication::sendEvent(&field, &up);
    QApplication::processEvents();  // the field's repaint
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  if (field.text() == "1+") state.SkipWithError("Up recalled nothing");
  state.counters["median_ms"] = Median(samples);
  state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
}
BENCHMARK(BM_RecallIn1MLog)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_LogMemoryPerLine(benchmark::State& state) {
  const int lines = 100000;
  for (auto _ : state) {
    TWindowWithLog w(0);
    const size_t before = mallinfo2().uordblks;
    w.Fill(lines);
    w.Window->ListBox1()->scrollToBottom();
    QApplication::processEvents();
    const size_t after = mallinfo2().uordblks;
    qsizetype chars = 0;
    for (const QString& l : w.Window->Log()->AllLines()) chars += l.size();
    state.counters["bytes_per_line"] = double(after - before) / lines;
    state.counters["chars_per_line"] = double(chars) / lines;
  }
}
BENCHMARK(BM_LogMemoryPerLine)->Iterations(1)->Unit(benchmark::kMillisecond);

// A log file of n answer lines, about 20 bytes each, Windows-1251 with CR LF.
QByteArray LogFileOf(int lines) {
  QByteArray bytes;
  bytes.reserve(qsizetype(lines) * 24);
  for (int i = 0; i < lines; ++i) bytes += QByteArray::number(i) + "*" + QByteArray::number(i % 97 + 3) + "=" +
                                           QByteArray::number(qint64(i) * (i % 97 + 3)) + "\r\n";
  return bytes;
}

// The log is laid out and painted: its last line can be scrolled to.
bool LaidOut(TLogView& view, int lines) {
  return view.model()->rowCount() == lines && (lines == 0 || view.verticalScrollBar()->maximum() > 0);
}

// Writes a log file of the given lines as the file dialog's answer; its size in bytes.
qint64 PrepareLogFile(TWindowWithLog& w, int lines, benchmark::State& state) {
  w.Dialogs.FileName = w.Dir.filePath("big.KCL");
  QFile file(w.Dialogs.FileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(LogFileOf(lines)) < 0) state.SkipWithError("cannot write the file");
  return file.size();
}

void BM_LoadLogFile(benchmark::State& state) {
  const int lines = int(state.range(0));
  TWindowWithLog w(0);
  const qint64 bytes = PrepareLogFile(w, lines, state);
  std::vector<double> samples;
  for (auto _ : state) {
    w.Window->N17Click();  // an empty log, as at start
    QApplication::processEvents();
    const auto start = Clock::now();
    w.Window->N33Click();
    QApplication::processEvents();  // the posted layout and the first paint
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!LaidOut(*w.Window->ListBox1(), lines)) state.SkipWithError("the log was not loaded and laid out");
  }
  state.counters["median_ms"] = Median(samples);
  state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_LoadLogFile)->Arg(100000)->Arg(1000000)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_SaveLogFile(benchmark::State& state) {
  const int lines = int(state.range(0));
  TWindowWithLog w(0);
  const qint64 bytes = PrepareLogFile(w, lines, state);
  w.Window->N33Click();  // the lines, and the remembered name the save writes to
  QApplication::processEvents();
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    w.Window->N34Click();  // written through a temporary file, flushed to disk, renamed
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  if (w.Window->Log()->Count() != lines || QFileInfo(w.Dialogs.FileName).size() != bytes)
    state.SkipWithError("the log was not saved whole");
  state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_SaveLogFile)->Arg(100000)->Arg(1000000)->Iterations(9)->Unit(benchmark::kMillisecond);

// A log line of each answer form in turn: decimal, hexadecimal, All mode, a fraction.
QString AnswerLineOf(int i) {
  switch (i % 4) {
    case 0: return QString("%1*3=%2").arg(i).arg(qint64(i) * 3);
    case 1: return QString("%1=%2h").arg(i).arg(QString::number(qint64(i) * 40503, 16).toUpper());
    case 2:
      return QString("-%1=-%1 (-%2b, -%3o, -%4h)").arg(i).arg(i, 0, 2).arg(i, 0, 8).arg(QString::number(i, 16).toUpper());
    default: return QString("%1/7=%2").arg(i).arg(double(i) / 7, 0, 'g', 15);
  }
}

// Arg 0: the selection change alone (the bit view hidden), 1: with the bit view shown,
// 2: the bit view's own update (contents set, no repaint).
void BM_BitViewSelectionChange(benchmark::State& state) {
  const int mode = int(state.range(0));
  TWindowWithLog w(0);
  for (int i = 0; i < 100000; ++i) w.Window->AddLogLine(AnswerLineOf(i));
  TSecondaryWindows windows(*w.Window);
  TBitViewF& view = windows.BitViewF;
  view.setVisible(mode != 0);
  QApplication::processEvents();
  std::vector<double> samples;
  int row = 0;
  int bits = 0;
  for (auto _ : state) {
    row = (row + 7919) % 100000;
    const auto start = Clock::now();
    w.Window->ListBox1()->SelectRow(row);
    if (mode != 2) QApplication::processEvents();  // the log's and the bit view's repaint
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (mode == 2) QApplication::processEvents();
    bits += view.View().Kind == TBitViewKind::Bits;
  }
  if (mode != 0 && (bits == 0 || bits == int(samples.size())))
    state.SkipWithError("the bit view did not follow the selection");
  state.counters["median_ms"] = Median(samples);
  state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
}
BENCHMARK(BM_BitViewSelectionChange)->Arg(0)->Arg(1)->Arg(2)->Iterations(2000)->Unit(benchmark::kMillisecond);

// Resident memory now, in MB.
double ResidentMB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

double PeakMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0 * 1.048576;
}

// The child of BM_LoadLogFilePeakMemory: a fresh process loads the log file at path into
// an empty window and prints the resident memory before, the peak during and the
// resident memory after the load (MB), and the lines loaded.
int LoadPeakChild(const char* path) {
  TWindowWithLog w(0);
  w.Dialogs.FileName = QString::fromLocal8Bit(path);
  malloc_trim(0);
  const double before = ResidentMB();
  w.Window->N33Click();
  QApplication::processEvents();
  std::printf("%f %f %f %d\n", before, PeakMB(), ResidentMB(), w.Window->Log()->Count());
  return 0;
}

// The peak memory of loading a log file of n lines, measured in a fresh child process
// (the peak resident size only grows): peak over the memory before the load, what the
// loaded log keeps, and both against the file's size.
void BM_LoadLogFilePeakMemory(benchmark::State& state) {
  const int lines = int(state.range(0));
  TWindowWithLog w(0);
  const qint64 bytes = PrepareLogFile(w, lines, state);
  const std::string command = Beside("gui_bench") + " --load-peak '" + w.Dialogs.FileName.toStdString() + "' 2>/dev/null";
  for (auto _ : state) {
    double before = 0, peak = 0, after = 0;
    int loaded = 0;
    FILE* child = popen(command.c_str(), "r");
    const bool read = child && std::fscanf(child, "%lf %lf %lf %d", &before, &peak, &after, &loaded) == 4;
    if (child) pclose(child);
    if (!read || loaded != lines) {
      state.SkipWithError("the child did not load the log");
      return;
    }
    const double fileMB = double(bytes) / 1e6;
    state.counters["file_MB"] = fileMB;
    state.counters["peak_over_before_MB"] = peak - before;
    state.counters["kept_MB"] = after - before;
    state.counters["peak_per_file"] = (peak - before) / fileMB;
    state.counters["transient_per_file"] = (peak - after) / fileMB;
  }
}
BENCHMARK(BM_LoadLogFilePeakMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kc

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc == 3 && std::string(argv[1]) == "--load-peak") {
    QApplication app(argc, argv);
    return kc::LoadPeakChild(argv[2]);
  }
  benchmark::Initialize(&argc, argv);
  QApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
