// One-line messages: argument filling, errno reasons in the program's language, stderr.
#include "messages.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "texts.h"

namespace kc::cli {

namespace {

struct Reason {
  int Error;
  std::string_view Text;
};

constexpr Reason kReasons[] = {
    {ENOENT, "нет такого файла или каталога"},
    {EACCES, "нет доступа"},
    {EPERM, "операция не разрешена"},
    {EISDIR, "это каталог"},
    {ENOTDIR, "в пути есть не каталог"},
    {ENOSPC, "нет места на диске"},
    {EDQUOT, "превышена дисковая квота"},
    {EROFS, "файловая система только для чтения"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {EIO, "ошибка ввода-вывода"},
    {EXDEV, "временный файл на другом устройстве"},
};

}  // namespace

std::string Fill(std::string_view text, std::string_view arg) {
  std::string out(text);
  if (const size_t at = out.find("%1"); at != std::string::npos) out.replace(at, 2, arg);
  return out;
}

std::string SystemReason(int err) {
  for (const Reason& r : kReasons)
    if (r.Error == err) return std::string(r.Text);
  return std::strerror(err);
}

void PrintError(std::string_view message) {
  std::string line(kProgramName);
  line += ": ";
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace kc::cli
