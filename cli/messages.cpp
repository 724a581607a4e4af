// SPDX-License-Identifier: GPL-3.0-or-later
// One-line messages: argument filling, errno reasons in the program's language, stderr;
// and the shown form of user text (control pictures, "?" for stray bytes).
#include "cli/messages.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "engine/cp1251.h"
#include "cli/texts.h"

namespace kc::cli {

namespace {

struct Reason {
  int Error;
  std::string_view Text;
};

// Every cause that opening, reading, writing, flushing or renaming a file can give.
constexpr Reason kReasons[] = {
    {ENOENT, "нет такого файла или каталога"},
    {EACCES, "нет доступа"},
    {EPERM, "операция не разрешена"},
    {EISDIR, "это каталог"},
    {ENOTDIR, "в пути есть не каталог"},
    {ELOOP, "слишком много символических ссылок в пути (возможно, ссылки зациклены)"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {ENOSPC, "нет места на диске"},
    {EDQUOT, "превышена дисковая квота"},
    {EFBIG, "файл слишком велик"},
    {EROFS, "файловая система только для чтения"},
    {EIO, "ошибка ввода-вывода"},
    {EXDEV, "временный файл на другом устройстве"},
    {EEXIST, "файл уже существует"},
    {ENOTEMPTY, "каталог не пуст"},
    {EBUSY, "файл или устройство занято"},
    {ETXTBSY, "файл занят: это исполняемая программа"},
    {EMLINK, "слишком много ссылок"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {ENOMEM, "недостаточно памяти"},
    {EINTR, "прервано сигналом"},
    {EAGAIN, "ресурс временно недоступен"},
    {EBADF, "файл не открыт"},
    {EFAULT, "неверный адрес"},
    {EINVAL, "недопустимый аргумент"},
    {EOVERFLOW, "файл слишком велик для этой операции"},
    {ENXIO, "нет такого устройства или адреса"},
    {ENODEV, "нет такого устройства"},
    {ESPIPE, "это канал или сокет, а не файл"},
    {EPIPE, "канал закрыт читающей стороной"},
    {ECONNRESET, "соединение сброшено"},
    {ENOTCONN, "нет соединения"},
    {ETIMEDOUT, "истекло время ожидания"},
    {ESTALE, "устаревший дескриптор сетевого файла"},
    {ENOLCK, "нет свободных блокировок"},
    {EDEADLK, "возможна взаимная блокировка"},
    {EOPNOTSUPP, "операция не поддерживается"},
    {ENOSYS, "функция не реализована"},
    {EILSEQ, "недопустимая последовательность байтов"},
    {ENOBUFS, "нет места в буфере"},
    {ECANCELED, "операция отменена"},
    {EREMOTEIO, "ошибка ввода-вывода на удалённой стороне"},
    {ENOMEDIUM, "носитель не вставлен"},
    {EMEDIUMTYPE, "неверный тип носителя"},
    {EUCLEAN, "файловая система повреждена"},
    {EBADMSG, "повреждённые данные"},
    {ENODATA, "нет данных"},
    {ENOTTY, "неподходящая операция для устройства"},
    {ESHUTDOWN, "передача после закрытия соединения"},
    {EHOSTDOWN, "узел недоступен"},
    {ENETDOWN, "сеть недоступна"},
    {ENOLINK, "соединение разорвано"},
    {ECOMM, "ошибка связи при передаче"},
    {EKEYEXPIRED, "срок действия ключа истёк"},
    {EKEYREVOKED, "ключ отозван"},
    {ENOKEY, "нет нужного ключа"},
};

}  // namespace

std::string ShownText(std::string_view text, size_t maxChars) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t count = 0; !text.empty(); ++count) {
    if (count == maxChars) {
      out += kCutMark;
      break;
    }
    char32_t cp = 0;
    const size_t len = DecodeUtf8At(text, 0, cp);  // 0: no well-formed sequence here
    const auto b = static_cast<unsigned char>(text[0]);
    if (len == 1 && (b < 0x20 || b == 0x7F)) {
      // The control picture U+2400 + b, or U+2421 for DEL.
      const char picture[] = {'\xE2', '\x90', static_cast<char>(b == 0x7F ? 0xA1 : 0x80 + b)};
      out.append(picture, sizeof picture);
    } else {
      out.append(len ? text.substr(0, len) : std::string_view("?"));
    }
    text.remove_prefix(len ? len : 1);
  }
  return out;
}

std::string Fill(std::string_view text, std::string_view arg) {
  std::string out(text);
  if (const size_t at = out.find("%1"); at != std::string::npos)
    out.replace(at, 2, ShownText(arg, std::string_view::npos));
  return out;
}

std::string SystemReason(int err) {
  for (const Reason& r : kReasons)
    if (r.Error == err) return std::string(r.Text);
  return Fill(kUnknownReason, std::to_string(err));
}

void PrintError(std::string_view message) {
  // Put together on the stack when it fits, so that saying that memory ran out asks for
  // none; written at once.
  char buffer[1024];
  std::string large;
  const size_t size = kProgramName.size() + 2 + message.size() + 1;
  char* line = buffer;
  if (size > sizeof buffer) {
    large.resize(size);
    line = large.data();
  }
  char* at = std::copy(kProgramName.begin(), kProgramName.end(), line);
  *at++ = ':';
  *at++ = ' ';
  at = std::copy(message.begin(), message.end(), at);
  *at = '\n';
  std::fwrite(line, 1, size, stderr);
}

}  // namespace kc::cli
