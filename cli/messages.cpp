// SPDX-License-Identifier: GPL-3.0-or-later
// One-line messages: argument filling, errno reasons in the program's language, stderr;
// and the shown form of user text (control pictures, "?" for stray bytes).
#include "cli/messages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "engine/cp1251.h"
#include "cli/texts.h"

namespace kc::cli {

namespace {

// Turns error numbers and user text into messages of one line. SystemReason looks a number up in
// kReasons, whose texts stay in Russian until Tr translates the one that is needed. Fill
// translates a template and puts an argument into it, passing that argument through ShownText
// first so that control characters and stray bytes cannot break the line. PrintError adds the
// program's name and writes the finished message; it translates and cleans nothing itself, so its
// callers hand it text that is ready to show.
struct Reason {
  int Error;
  std::string_view Text;
};

// Every cause that opening, reading, writing, flushing or renaming a file can give.
constexpr Reason kReasons[] = {
    {ENOENT, QT_TRANSLATE_NOOP("Cli", "нет такого файла или каталога")},
    {EACCES, QT_TRANSLATE_NOOP("Cli", "нет доступа")},
    {EPERM, QT_TRANSLATE_NOOP("Cli", "операция не разрешена")},
    {EISDIR, QT_TRANSLATE_NOOP("Cli", "это каталог")},
    {ENOTDIR, QT_TRANSLATE_NOOP("Cli", "в пути есть не каталог")},
    {ELOOP, QT_TRANSLATE_NOOP("Cli", "слишком много символических ссылок в пути (возможно, ссылки зациклены)")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("Cli", "слишком длинное имя")},
    {ENOSPC, QT_TRANSLATE_NOOP("Cli", "нет места на диске")},
    {EDQUOT, QT_TRANSLATE_NOOP("Cli", "превышена дисковая квота")},
    {EFBIG, QT_TRANSLATE_NOOP("Cli", "файл слишком велик")},
    {EROFS, QT_TRANSLATE_NOOP("Cli", "файловая система только для чтения")},
    {EIO, QT_TRANSLATE_NOOP("Cli", "ошибка ввода-вывода")},
    {EXDEV, QT_TRANSLATE_NOOP("Cli", "временный файл на другом устройстве")},
    {EEXIST, QT_TRANSLATE_NOOP("Cli", "файл уже существует")},
    {ENOTEMPTY, QT_TRANSLATE_NOOP("Cli", "каталог не пуст")},
    {EBUSY, QT_TRANSLATE_NOOP("Cli", "файл или устройство занято")},
    {ETXTBSY, QT_TRANSLATE_NOOP("Cli", "файл занят: это исполняемая программа")},
    {EMLINK, QT_TRANSLATE_NOOP("Cli", "слишком много ссылок")},
    {EMFILE, QT_TRANSLATE_NOOP("Cli", "открыто слишком много файлов")},
    {ENFILE, QT_TRANSLATE_NOOP("Cli", "в системе открыто слишком много файлов")},
    {ENOMEM, QT_TRANSLATE_NOOP("Cli", "недостаточно памяти")},
    {EINTR, QT_TRANSLATE_NOOP("Cli", "прервано сигналом")},
    {EAGAIN, QT_TRANSLATE_NOOP("Cli", "ресурс временно недоступен")},
    {EBADF, QT_TRANSLATE_NOOP("Cli", "файл не открыт")},
    {EFAULT, QT_TRANSLATE_NOOP("Cli", "неверный адрес")},
    {EINVAL, QT_TRANSLATE_NOOP("Cli", "недопустимый аргумент")},
    {EOVERFLOW, QT_TRANSLATE_NOOP("Cli", "файл слишком велик для этой операции")},
    {ENXIO, QT_TRANSLATE_NOOP("Cli", "нет такого устройства или адреса")},
    {ENODEV, QT_TRANSLATE_NOOP("Cli", "нет такого устройства")},
    {ESPIPE, QT_TRANSLATE_NOOP("Cli", "это канал или сокет, а не файл")},
    {EPIPE, QT_TRANSLATE_NOOP("Cli", "канал закрыт читающей стороной")},
    {ECONNRESET, QT_TRANSLATE_NOOP("Cli", "соединение сброшено")},
    {ENOTCONN, QT_TRANSLATE_NOOP("Cli", "нет соединения")},
    {ETIMEDOUT, QT_TRANSLATE_NOOP("Cli", "истекло время ожидания")},
    {ESTALE, QT_TRANSLATE_NOOP("Cli", "устаревший дескриптор сетевого файла")},
    {ENOLCK, QT_TRANSLATE_NOOP("Cli", "нет свободных блокировок")},
    {EDEADLK, QT_TRANSLATE_NOOP("Cli", "возможна взаимная блокировка")},
    {EOPNOTSUPP, QT_TRANSLATE_NOOP("Cli", "операция не поддерживается")},
    {ENOSYS, QT_TRANSLATE_NOOP("Cli", "функция не реализована")},
    {EILSEQ, QT_TRANSLATE_NOOP("Cli", "недопустимая последовательность байтов")},
    {ENOBUFS, QT_TRANSLATE_NOOP("Cli", "нет места в буфере")},
    {ECANCELED, QT_TRANSLATE_NOOP("Cli", "операция отменена")},
    {EREMOTEIO, QT_TRANSLATE_NOOP("Cli", "ошибка ввода-вывода на удалённой стороне")},
    {ENOMEDIUM, QT_TRANSLATE_NOOP("Cli", "носитель не вставлен")},
    {EMEDIUMTYPE, QT_TRANSLATE_NOOP("Cli", "неверный тип носителя")},
    {EUCLEAN, QT_TRANSLATE_NOOP("Cli", "файловая система повреждена")},
    {EBADMSG, QT_TRANSLATE_NOOP("Cli", "повреждённые данные")},
    {ENODATA, QT_TRANSLATE_NOOP("Cli", "нет данных")},
    {ENOTTY, QT_TRANSLATE_NOOP("Cli", "неподходящая операция для устройства")},
    {ESHUTDOWN, QT_TRANSLATE_NOOP("Cli", "передача после закрытия соединения")},
    {EHOSTDOWN, QT_TRANSLATE_NOOP("Cli", "узел недоступен")},
    {ENETDOWN, QT_TRANSLATE_NOOP("Cli", "сеть недоступна")},
    {ENOLINK, QT_TRANSLATE_NOOP("Cli", "соединение разорвано")},
    {ECOMM, QT_TRANSLATE_NOOP("Cli", "ошибка связи при передаче")},
    {EKEYEXPIRED, QT_TRANSLATE_NOOP("Cli", "срок действия ключа истёк")},
    {EKEYREVOKED, QT_TRANSLATE_NOOP("Cli", "ключ отозван")},
    {ENOKEY, QT_TRANSLATE_NOOP("Cli", "нет нужного ключа")},
};

}  // namespace

// The array is built from kReasons on the first call and is static, so the returned span stays
// valid until the program ends. Its size comes from the table, so a new row appears here by
// itself.
std::span<const std::string_view> ReasonTexts() {
  static const auto texts = [] {
    std::array<std::string_view, std::size(kReasons)> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = kReasons[i].Text;
    return t;
  }();
  return texts;
}

std::string_view Tr(std::string_view text) { return Translate(kCliContext, text); }

// Each turn of the loop consumes one character, or one byte where no character can be decoded, so
// maxChars counts characters and not bytes.
std::string ShownText(std::string_view text, size_t maxChars) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t count = 0; !text.empty(); ++count) {
    // Reached only while text remains: with maxChars 3, "abc" comes out whole and "abcd" becomes
    // "abc…". The mark comes on top of the maxChars characters.
    if (count == maxChars) {
      out += kCutMark;
      break;
    }
    char32_t cp = 0;
    const size_t len = DecodeUtf8At(text, 0, cp);  // 0: no well-formed sequence here
    const auto b = static_cast<unsigned char>(text[0]);
    // Both ranges share the first two bytes E2 90, so only the third is worked out: LF (0x0A)
    // gives 0x8A, which is U+240A, and DEL gives 0xA1, which is U+2421.
    if (len == 1 && (b < 0x20 || b == 0x7F)) {
      // The control picture U+2400 + b, or U+2421 for DEL.
      const char picture[] = {'\xE2', '\x90', static_cast<char>(b == 0x7F ? 0xA1 : 0x80 + b)};
      out.append(picture, sizeof picture);
    } else {
      out.append(len ? text.substr(0, len) : std::string_view("?"));
    }
    // A stray byte is stepped over alone, so decoding starts afresh at the byte after it and the
    // loop always moves on.
    text.remove_prefix(len ? len : 1);
  }
  return out;
}

// Only the first "%1" is replaced, and the inserted text is not searched again, so an argument
// that itself contains "%1" is shown as typed. A template without "%1" comes back merely
// translated.
std::string Fill(std::string_view text, std::string_view arg) {
  std::string out(Tr(text));
  if (const size_t at = out.find("%1"); at != std::string::npos)
    out.replace(at, 2, ShownText(arg, std::string_view::npos));
  return out;
}

// Takes the number as an argument because errno may change in any call made before the message is
// built. A number without a row is put, as decimal digits, into kUnknownReason.
std::string SystemReason(int err) {
  for (const Reason& r : kReasons)
    if (r.Error == err) return std::string(Tr(r.Text));
  return Fill(kUnknownReason, std::to_string(err));
}

void PrintError(std::string_view message) {
  // Put together on the stack when it fits, so that saying that memory ran out asks for
  // none; written at once.
  char buffer[1024];
  // An empty string asks for no memory; only the resize below does.
  std::string large;
  // Two bytes for ": " and one for the line feed. With the 12 bytes of "keshcalc-cli", a message
  // of up to 1009 bytes still fits the 1024 of buffer.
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
  // The length is given because the line has no terminating zero.
  std::fwrite(line, 1, size, stderr);
}

}  // namespace kc::cli
