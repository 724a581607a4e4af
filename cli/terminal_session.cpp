// SPDX-License-Identifier: GPL-3.0-or-later
// The interactive session over the session files: one table of commands, each with the
// step that carries it out; calculations as the window's submission makes them.
#include "cli/terminal_session.h"

#include <memory>

#include "engine/answer.h"
#include "files/file_io.h"
#include "files/varsfile.h"
#include "log/log_csv.h"
#include "log/log_line.h"
#include "log/log_tables.h"
#include "log/recalc.h"
#include "cli/messages.h"

namespace kc::cli {

namespace {

// The report lines of the file commands, as the window writes them (the "c" after "при "
// of the variables' save failure is the Latin letter, as the product has always written it).
constexpr std::string_view kVariablesSaved = QT_TRANSLATE_NOOP("Log", "Переменные сохранены");
constexpr std::string_view kVariablesSaveFailed = QT_TRANSLATE_NOOP("Log", "Ошибка при cохранении переменных");
constexpr std::string_view kVariablesLoaded = QT_TRANSLATE_NOOP("Log", "Переменные загружены");
constexpr std::string_view kVariablesLoadFailed = QT_TRANSLATE_NOOP("Log", "Ошибка при загрузке переменных");
constexpr std::string_view kLogSaveFailed = QT_TRANSLATE_NOOP("Log", "Ошибка при сохранении лога");
constexpr std::string_view kLogLoadFailed = QT_TRANSLATE_NOOP("Log", "Ошибка при загрузке лога");
constexpr std::string_view kSessionFileRefused = QT_TRANSLATE_NOOP("Log", "Файл сеанса не открыт: это ссылка или чужой файл");
// A report line in the program's language (a line in the log keeps the language it was
// written in).
std::string_view LogText(std::string_view line) { return Translate(kLogContext, line); }

// The log's line for a session event; the events of a restore, which this session does not
// make (it reads the session log as it stands, nothing set aside), have none.
std::string_view EventLine(TSessionEvent event) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point at a
  // new event. The events that break reach the empty view below, which Report takes as nothing to
  // write.
  switch (event) {
    case TSessionEvent::LogSaveFailed: return LogText(kLogSaveFailed);
    case TSessionEvent::VarsSaveFailed: return LogText(kVariablesSaveFailed);
    case TSessionEvent::VarsLoadFailed: return LogText(kVariablesLoadFailed);
    case TSessionEvent::LogLoadFailed: return LogText(kLogLoadFailed);
    case TSessionEvent::FileRefused: return LogText(kSessionFileRefused);
    case TSessionEvent::RestoreSkipped:
    case TSessionEvent::RestorePartial:
    case TSessionEvent::SetAside:
    case TSessionEvent::TablesNotRead: break;
  }
  return {};
}

using TStep = void (*)(TTerminalSession& s, AnswerSettings& o, std::string_view argument);

// What a command takes after its name.
enum class TArgument : uint8_t { None, Optional, Required };

// Name carries its colon and is compared whole, without folding case. Help stays in the source
// language here and is translated only when :help prints it.
struct TCommandDef {
  std::string_view Name;
  TArgument Argument;
  std::string_view Help;
};

// The order of kCommands; the steps are in TTerminalSession::Command.
enum TCommandCode : uint8_t {
  // The first six stand in the order of the answer modes, because Command computes the mode from
  // the distance to cmBin; a command put among them would shift the modes after it.
  cmBin, cmOct, cmDec, cmHex, cmUser, cmAll, cmBase, cmDeg, cmRad, cmExact,
  cmClear, cmRecalc, cmSaveVars, cmLoadVars, cmSaveLog, cmLoadLog, cmModes, cmHelp,
};

// A row's index is its command code, so a new command needs its row and its enumerator at the same
// place.
constexpr TCommandDef kCommands[] = {
    {":bin", TArgument::None, QT_TRANSLATE_NOOP("Cli", "ответы в двоичной системе")},
    {":oct", TArgument::None, QT_TRANSLATE_NOOP("Cli", "ответы в восьмеричной системе")},
    {":dec", TArgument::None, QT_TRANSLATE_NOOP("Cli", "ответы в десятичной системе")},
    {":hex", TArgument::None, QT_TRANSLATE_NOOP("Cli", "ответы в шестнадцатеричной системе")},
    {":user", TArgument::None, QT_TRANSLATE_NOOP("Cli", "ответы в дополнительной системе (:base)")},
    {":all", TArgument::None, QT_TRANSLATE_NOOP("Cli", "ответы во всех системах сразу")},
    {":base", TArgument::Required, QT_TRANSLATE_NOOP("Cli", "N — дополнительная система счисления: 0 (нет) или от 2 до 36")},
    {":deg", TArgument::None, QT_TRANSLATE_NOOP("Cli", "углы в градусах")},
    {":rad", TArgument::None, QT_TRANSLATE_NOOP("Cli", "углы в радианах")},
    {":exact", TArgument::Optional, QT_TRANSLATE_NOOP("Cli", "[on|off] — точные целые в других системах (без слова: переключить)")},
    {":clear", TArgument::None, QT_TRANSLATE_NOOP("Cli", "очистить лог")},
    {":recalc", TArgument::None, QT_TRANSLATE_NOOP("Cli", "пересчитать лог")},
    {":savevars", TArgument::Required, QT_TRANSLATE_NOOP("Cli", "ФАЙЛ — сохранить переменные")},
    {":loadvars", TArgument::Required, QT_TRANSLATE_NOOP("Cli", "ФАЙЛ — загрузить переменные")},
    {":savelog", TArgument::Required, QT_TRANSLATE_NOOP("Cli", "ФАЙЛ — сохранить лог (.csv — как CSV)")},
    {":loadlog", TArgument::Required, QT_TRANSLATE_NOOP("Cli", "ФАЙЛ — загрузить лог")},
    {":modes", TArgument::None, QT_TRANSLATE_NOOP("Cli", "показать режимы")},
    {":help", TArgument::None, QT_TRANSLATE_NOOP("Cli", "этот список")},
};
// Catches a row or an enumerator without its partner as long as cmHelp stays last; two rows
// swapped would still pass.
static_assert(std::size(kCommands) == cmHelp + 1);

// The names alone, laid out as one array so that TerminalCommands can hand out a span that stays
// valid for the whole run. A new command has to be added here by hand as well.
constexpr std::string_view kCommandNames[] = {
    kCommands[0].Name,  kCommands[1].Name,  kCommands[2].Name,  kCommands[3].Name,  kCommands[4].Name,
    kCommands[5].Name,  kCommands[6].Name,  kCommands[7].Name,  kCommands[8].Name,  kCommands[9].Name,
    kCommands[10].Name, kCommands[11].Name, kCommands[12].Name, kCommands[13].Name, kCommands[14].Name,
    kCommands[15].Name, kCommands[16].Name, kCommands[17].Name,
};
static_assert(std::size(kCommandNames) == std::size(kCommands));

// Indexed by AnswerBase, so the order is that of the mode values.
constexpr std::string_view kModeNames[] = {"bin", "oct", "dec", "hex", "user", "all"};

// Returns a view into s, valid only as long as the caller's text. For two spaces, "2+2" and one
// space, a is 2 and b is 4, so three characters are taken from index 2.
std::string_view Trim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  // Blank text has to leave here: substr with npos as its start would throw.
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// The test is on the last four bytes, so "LOG.CSV" counts, and so does a file named just ".csv".
// The length check comes first because size() - 4 would wrap round on a shorter name.
bool EndsWithCsv(std::string_view name) {
  if (name.size() < 4) return false;
  std::string tail(name.substr(name.size() - 4));
  // Folds ASCII capitals only ('C', 67, becomes 'c', 99), independent of the locale; bytes of
  // UTF-8 letters pass unchanged.
  for (char& c : tail) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return tail == ".csv";
}

// The span owns nothing: the string must outlive it and stay unmodified while it is in use.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

}  // namespace

std::span<const std::string_view> TerminalCommands() { return kCommandNames; }

// The callback given to policy_ captures this, so the session must stay at its address for as long
// as the policy can report events.
TTerminalSession::TTerminalSession(TCalcEngine& e, const AnswerSettings& s, bool keep, std::string logPath,
                                   std::string varsPath, TSink sink)
    : engine_(e), settings_(s), sink_(std::move(sink)),
      policy_(policyLog_, e, [this](TSessionEvent event, const std::string&) { Report(event); }, std::move(logPath),
              std::move(varsPath), keep) {}

// Tables are placed by row number, so the log must already hold the lines they were made for.
void TTerminalSession::TPolicyLog::SetTables(const TLogTables& tables) {
  log_.SetStartTable(tables.Start);
  for (const auto& [row, table] : tables.Loaded) log_.SetTable(row, table);
}

void TTerminalSession::SetKeep(bool on) { policy_.SetEnabled(on); }

// Appends to log_ directly instead of through AddLine: the event comes from policy_, and AddLine
// would call back into it with LinesAdded while it is reporting.
void TTerminalSession::Report(TSessionEvent event) {
  const std::string_view line = EventLine(event);
  if (line.empty()) return;
  log_.Append(line);
  sink_(line, TShown::LogLine);
}

// Fills the log, then its tables, then the engine's variables, and returns the expressions of the
// calculation lines in log order; report lines are left out. With keeping off it returns an empty
// history and touches neither log nor engine.
std::vector<std::string> TTerminalSession::Start() {
  std::vector<std::string> history;
  if (!policy_.Enabled()) return history;
  TSessionFiles& files = policy_.Files();
  TLogText text;
  const TSessionRead read = files.ReadLog(text);
  if (read.Status == LogRead::Ok) policyLog_.SetText(std::move(text));
  // The tables a recalculation needs, as the window keeps them: a table belongs to its
  // load's report line.
  TLogTables tables;
  // The tables go by row number, so they are used only with a log not marked as trimmed.
  if (files.ReadTables(tables) && !read.Trimmed) {
    // Works on the lines now in log_, which is why the text is set before this step.
    KeepTablesOfLines(log_, tables);
    policyLog_.SetTables(tables);
  }
  // The variables are read into engine_ while the argument is evaluated, so Restored is called
  // after the read and learns whether it succeeded.
  policy_.Restored(files.ReadVars(engine_).Loaded);
  log_.ForEach(0, log_.Count(), [&history](size_t, std::string_view line) {
    const TLineParts p = PartsOf(line);
    if (IsCalculation(p.Kind)) history.emplace_back(ExpressionOf(line, p));
  });
  return history;
}

// Returns only the expressions that arrived with this call, for the caller to add to its history.
std::vector<std::string> TTerminalSession::FollowLog() {
  std::vector<std::string> history;
  // Counted before FollowLines, which may lengthen the log: with 10 lines before and 13 after,
  // rows 10, 11 and 12 are looked at.
  const size_t from = log_.Count();
  if (!policy_.FollowLines()) return history;
  log_.ForEach(from, log_.Count(), [&history](size_t, std::string_view line) {
    const TLineParts p = PartsOf(line);
    if (IsCalculation(p.Kind)) history.emplace_back(ExpressionOf(line, p));
  });
  return history;
}

// True means the line was taken as a command, even an unknown or refused one; false means a blank
// line or a calculation.
bool TTerminalSession::Enter(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty()) return false;
  if (trimmed[0] != ':') {
    // The line goes on untrimmed; trimming served only to tell blank lines and commands apart.
    Calculate(line);
    return false;
  }
  // For ":base  16" space is 5, the name is ":base" and the rest trims to "16". Without a blank
  // space is npos, and substr(0, npos) gives the whole text as the name.
  const size_t space = trimmed.find_first_of(" \t");
  const std::string_view name = trimmed.substr(0, space);
  const std::string_view argument = space == std::string_view::npos ? std::string_view() : Trim(trimmed.substr(space));
  Command(name, argument);
  return true;
}

void TTerminalSession::Calculate(std::string_view expression) {
  // The variables other programs changed since the last line come first.
  policy_.FollowVariables();
  const std::string line = EvaluateLine(engine_, expression, settings_);
  Real value = 0;
  // Without a known result the row is added with a null value, so the zero above is never passed
  // on as an answer.
  const bool known = ResultValue(engine_, value);
  AddLine(line, known ? &value : nullptr);
  policy_.VariablesMayHaveChanged();
}

// Every row added here is appended, shown and then reported to the policy. The row number is taken
// after the append, so the fifth line is row 4. A null value or table means the row has none.
void TTerminalSession::AddLine(std::string_view line, const Real* value, const VarsImage* table) {
  log_.Append(line, value, table);
  sink_(line, TShown::LogLine);
  const size_t row = log_.Count() - 1;
  policy_.LinesAdded(row, row);
}

std::string TTerminalSession::ModesText() const {
  std::string t(Tr(QT_TRANSLATE_NOOP("Cli", "ответ: ")));
  // A mode outside the table is shown as decimal instead of reading past the end of the array.
  t += kModeNames[settings_.AnswerBase < std::size(kModeNames) ? settings_.AnswerBase : uint8_t(amDec)];
  t += Tr(QT_TRANSLATE_NOOP("Cli", ", доп. система: "));
  t += settings_.UserBase == 0 ? std::string(Tr(QT_TRANSLATE_NOOP("Cli", "нет"))) : std::to_string(settings_.UserBase);
  t += Tr(settings_.AnglesInDegrees ? QT_TRANSLATE_NOOP("Cli", ", углы в градусах") : QT_TRANSLATE_NOOP("Cli", ", углы в радианах"));
  t += settings_.ExactIntegers ? Tr(QT_TRANSLATE_NOOP("Cli", ", точные целые")) : "";
  // The word is mentioned only when it differs from the standard one.
  if (!settings_.Word.Standard()) t += std::string(Tr(QT_TRANSLATE_NOOP("Cli", ", слово: "))) + std::string(kWordChoices[WordChoiceIndex(settings_.Word)].Name);
  return t;
}

// Looks the name up, checks the argument against the table, then carries the step out. Cases that
// break have changed or asked for the modes and end in the note of all modes at the bottom; cases
// that return have dealt with their own output.
void TTerminalSession::Command(std::string_view name, std::string_view argument) {
  size_t code = 0;
  while (code < std::size(kCommands) && kCommands[code].Name != name) ++code;
  if (code == std::size(kCommands)) {
    Error(Fill(QT_TRANSLATE_NOOP("Cli", "неизвестная команда «%1» (список команд: :help)"), name));
    return;
  }
  const TCommandDef& def = kCommands[code];
  if (def.Argument == TArgument::None && !argument.empty()) {
    Error(Fill(QT_TRANSLATE_NOOP("Cli", "команда «%1» пишется без слов после неё"), name));
    return;
  }
  if (def.Argument == TArgument::Required && argument.empty()) {
    Error(Fill(QT_TRANSLATE_NOOP("Cli", "команде «%1» нужно значение (:help)"), name));
    return;
  }
  const std::string path(argument);
  switch (TCommandCode(code)) {
    case cmBin: case cmOct: case cmDec: case cmHex: case cmUser: case cmAll: {
      // For :hex the code is 3, so the mode is amBin + 3.
      const uint8_t mode = uint8_t(amBin + (code - cmBin));
      // Together with the fallback in :base 0, this keeps the commands from leaving the user mode
      // selected without a valid base.
      if (mode == amUser && !ValidUserBase(settings_.UserBase)) {
        Error(Tr(QT_TRANSLATE_NOOP("Cli", "Дополнительная система счисления не определена: задайте её командой :base N")));
        return;
      }
      settings_.AnswerBase = mode;
      break;
    }
    case cmBase: {
      unsigned base = 0;
      // At most three digits keep an accepted value within 999, so the casts to uint16_t lose
      // nothing. Longer text still runs through the loop, but unsigned arithmetic only wraps and
      // ok is already false. "16" gives 1, then 16.
      bool ok = argument.size() <= 3;
      for (const char c : argument) {
        ok = ok && c >= '0' && c <= '9';
        base = base * 10 + unsigned(c - '0');
      }
      if (!ok || (base != 0 && !ValidUserBase(uint16_t(base)))) {
        Error(Fill(QT_TRANSLATE_NOOP("Cli", "неверная дополнительная система счисления «%1»: допустимы 0 и числа от 2 до 36"), argument));
        return;
      }
      settings_.UserBase = uint16_t(base);
      // The engine is told the base too, and has to agree with settings_.
      SetUserBase(engine_, settings_.UserBase);
      if (base == 0 && settings_.AnswerBase == amUser) settings_.AnswerBase = amDec;
      break;
    }
    case cmDeg: settings_.AnglesInDegrees = true; break;
    case cmRad: settings_.AnglesInDegrees = false; break;
    case cmExact:
      if (argument.empty()) settings_.ExactIntegers = !settings_.ExactIntegers;
      else if (argument == "on") settings_.ExactIntegers = true;
      else if (argument == "off") settings_.ExactIntegers = false;
      else {
        Error(Fill(QT_TRANSLATE_NOOP("Cli", "команда :exact принимает on или off, а не «%1»"), argument));
        return;
      }
      break;
    case cmClear: {
      // The log starts again from the variables of now, as the window's "Очистить лог".
      VarsImage now{};
      // Taken from the engine before the log is cleared; clearing leaves the variables themselves
      // alone.
      EncodeVars(engine_, now);
      log_.Clear();
      log_.SetStartTable(now);
      policy_.LogReplaced();
      Note(Tr(QT_TRANSLATE_NOOP("Cli", "лог очищен")));
      return;
    }
    case cmRecalc: {
      if (log_.Empty()) return;
      // The recalculation runs on a copy of the engine and, below, a copy of the log. If
      // WriteRecalculated refuses, the case returns with log_ and engine_ as they were.
      auto work = std::make_unique<TCalcEngine>(engine_);
      TRecalculated out;
      Recalculate(log_, 0, nullptr, settings_, *work, {}, out);
      TLogLines next = log_;
      next.Replace(0, std::move(out.Lines), out.Values);
      // The log, its tables and the variables as one step, as the window writes them.
      if (!policy_.WriteRecalculated(next, *work)) return;
      // Log and engine are replaced together, after the write has succeeded; then every line is
      // shown again.
      log_ = std::move(next);
      engine_ = *work;
      log_.ForEach(0, log_.Count(), [this](size_t, std::string_view line) { sink_(line, TShown::LogLine); });
      return;
    }
    case cmSaveVars:
      // The outcome becomes a log line either way.
      AddLine(SaveVarsFile(path, engine_) == 0 ? LogText(kVariablesSaved) : LogText(kVariablesSaveFailed));
      return;
    case cmLoadVars: {
      // Changes by other programs are taken in first, so the file is loaded over them.
      policy_.FollowVariables();
      if (!LoadVarsFile(path, engine_).Loaded) {
        AddLine(LogText(kVariablesLoadFailed));
        return;
      }
      // Encoded after the load, so it holds the variables as the load left them; it is attached to
      // the report's row.
      VarsImage table{};
      EncodeVars(engine_, table);
      // The report, the tables and the variables (the table loaded, whole) as one step; not
      // written so (a file refused, a full disk), file by file.
      AddLine(LogText(kVariablesLoaded), nullptr, &table);
      policy_.VariablesMayHaveChanged();
      return;
    }
    case cmSaveLog: {
      std::string bytes;
      if (EndsWithCsv(path)) {
        bytes = std::string(kCsvHeader) + std::string(kCsvLineEnd);
        log_.ForEach(0, log_.Count(), [&bytes](size_t, std::string_view line) { AppendCsvRow(line, bytes); });
      } else {
        bytes = log_.FileText();
      }
      // Only a failure goes through AddLine and becomes a row of the log.
      if (WriteFileAtomically(path, Bytes(bytes)) != 0) AddLine(LogText(kLogSaveFailed));
      else Note(Fill(QT_TRANSLATE_NOOP("Cli", "лог сохранён в «%1»"), path));
      return;
    }
    case cmLoadLog: {
      TLogText text;
      // Read into a local text first, so a file that cannot be read leaves the present lines in
      // place and adds just the failure report.
      if (ReadLogText(path, text) != LogRead::Ok) {
        AddLine(LogText(kLogLoadFailed));
        return;
      }
      VarsImage now{};
      // Loading a log does not change the variables: those of now become the start table of the
      // new lines.
      EncodeVars(engine_, now);
      log_.Assign(std::move(text));
      log_.SetStartTable(now);
      policy_.LogReplaced();
      Note(Fill(QT_TRANSLATE_NOOP("Cli", "лог загружен из «%1»"), path) + ": " + std::to_string(log_.Count()) + std::string(Tr(QT_TRANSLATE_NOOP("Cli", " строк"))));
      return;
    }
    case cmModes: break;
    case cmHelp: {
      std::string help(Tr(QT_TRANSLATE_NOOP("Cli", "Команды (всё остальное — выражения):")));
      for (const TCommandDef& c : kCommands) {
        help += "\n  ";
        help += c.Name;
        // Aligns the help texts: ":bin" gets 6 spaces and ":savevars" 1. A name of ten characters
        // or more would still get one, where the subtraction would wrap.
        help.append(c.Name.size() < 10 ? 10 - c.Name.size() : 1, ' ');
        help += Tr(c.Help);
      }
      help += Tr(QT_TRANSLATE_NOOP("Cli", "\nСтрелки, Home, End, Ctrl+A/E/K/U/W — правка строки; вверх и вниз — выражения лога;\n"
              "Ctrl+R — поиск в них; Tab — имена функций, слов и переменных; Ctrl+C — бросить\n"
              "строку; Ctrl+D — выход."));
      Note(help);
      return;
    }
  }
  Note(ModesText());
}

}  // namespace kc::cli
