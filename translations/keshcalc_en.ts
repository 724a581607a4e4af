<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>About</name>
    <message>
        <source>Автор</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Счёты</source>
        <translation>Abacus</translation>
    </message>
    <message>
        <source>Данная версия программы находится в разработке. Буду очень признателен, если вы сообщите о найденных вами ошибках, а также предложите свои идеи по улучшению программы.</source>
        <translation>This version of the program is in development. I will be very grateful if you report the faults you find and suggest your ideas for improving the program.</translation>
    </message>
    <message>
        <source>Пишите обо всём, что мешает считать, в трекер задач проекта: %1. Приложите выражение и строку лога: по ним ошибку проще всего повторить. Справка - F1.</source>
        <translation>Report whatever gets in the way of calculating in the project&apos;s issue tracker: %1. Attach the expression and the log line: with them a fault is easiest to repeat. Help: F1.</translation>
    </message>
    <message>
        <source>Команда KeshCalc</source>
        <translation>The KeshCalc team</translation>
    </message>
    <message>
        <source>Строковый калькулятор</source>
        <translation>String calculator</translation>
    </message>
    <message>
        <source>Сайт проекта:</source>
        <translation>Project site:</translation>
    </message>
    <message>
        <source>Спасибо за отзывы!</source>
        <translation>Thank you for your feedback!</translation>
    </message>
    <message>
        <source>О KeshCalc</source>
        <translation>About KeshCalc</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>BitView</name>
    <message>
        <source>Биты</source>
        <translation>Bits</translation>
    </message>
    <message>
        <source>Биты ответа</source>
        <translation>Bits of the answer</translation>
    </message>
    <message>
        <source>Записать в поле ввода значение с переключённым битом</source>
        <translation>Write the value with this bit flipped into the input field</translation>
    </message>
    <message>
        <source>Бит %1: %2</source>
        <translation>Bit %1: %2</translation>
    </message>
    <message>
        <source>Бит  со знаком             без знака</source>
        <extracomment>the readings&apos; heading: the width, the signed value from column 6, the unsigned from column 28</extracomment>
        <translation>Bits signed                unsigned</translation>
    </message>
    <message>
        <source>80 бит</source>
        <translation>80-bit</translation>
    </message>
    <message>
        <source>Нет ответа</source>
        <translation>No answer</translation>
    </message>
    <message>
        <source>Ответ не целый</source>
        <translation>The answer is not an integer</translation>
    </message>
    <message>
        <source>Ответ вне 64 бит</source>
        <translation>The answer does not fit in 64 bits</translation>
    </message>
    <message>
        <source>, ноль</source>
        <translation>, zero</translation>
    </message>
    <message>
        <source>, денормализованное</source>
        <translation>, denormal</translation>
    </message>
    <message>
        <source>, бесконечность</source>
        <translation>, infinity</translation>
    </message>
    <message>
        <source>, не число (NaN)</source>
        <translation>, not a number (NaN)</translation>
    </message>
    <message>
        <source>знак %1, порядок %2</source>
        <translation>sign %1, exponent %2</translation>
    </message>
    <message>
        <source>, мантисса </source>
        <translation>, significand </translation>
    </message>
    <message>
        <source>Плавающая точка</source>
        <translation>Floating point</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source> поля</source>
        <translation> fields</translation>
    </message>
    <message>
        <source> точно</source>
        <translation> exact</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>нет ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source> - точно, как 80-битное значение</source>
        <translation> - exact, as the 80-bit value</translation>
    </message>
    <message>
        <source> - не точно: 80-битное значение другое</source>
        <translation> - not exact: the 80-bit value differs</translation>
    </message>
</context>
<context>
    <name>ButtonPanel</name>
    <message>
        <source>Числа:</source>
        <translation>Numbers:</translation>
    </message>
    <message>
        <source>Операции</source>
        <translation>Operations</translation>
    </message>
    <message>
        <source>Цифра 7</source>
        <translation>Digit 7</translation>
    </message>
    <message>
        <source>Цифра 8</source>
        <translation>Digit 8</translation>
    </message>
    <message>
        <source>Цифра 9</source>
        <translation>Digit 9</translation>
    </message>
    <message>
        <source>Цифра 4</source>
        <translation>Digit 4</translation>
    </message>
    <message>
        <source>Цифра 5</source>
        <translation>Digit 5</translation>
    </message>
    <message>
        <source>Цифра 6</source>
        <translation>Digit 6</translation>
    </message>
    <message>
        <source>Цифра 1</source>
        <translation>Digit 1</translation>
    </message>
    <message>
        <source>Цифра 2</source>
        <translation>Digit 2</translation>
    </message>
    <message>
        <source>Цифра 3</source>
        <translation>Digit 3</translation>
    </message>
    <message>
        <source>Цифра 0</source>
        <translation>Digit 0</translation>
    </message>
    <message>
        <source>Десятичная точка</source>
        <translation>Decimal point</translation>
    </message>
    <message>
        <source>Шестнадцатеричная цифра A</source>
        <translation>Hexadecimal digit A</translation>
    </message>
    <message>
        <source>Шестнадцатеричная цифра B</source>
        <translation>Hexadecimal digit B</translation>
    </message>
    <message>
        <source>Шестнадцатеричная цифра C</source>
        <translation>Hexadecimal digit C</translation>
    </message>
    <message>
        <source>Шестнадцатеричная цифра D</source>
        <translation>Hexadecimal digit D</translation>
    </message>
    <message>
        <source>Шестнадцатеричная цифра E</source>
        <translation>Hexadecimal digit E</translation>
    </message>
    <message>
        <source>Шестнадцатеричная цифра F</source>
        <translation>Hexadecimal digit F</translation>
    </message>
    <message>
        <source>Пробел</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Удалить символ</source>
        <translation>Delete a character</translation>
    </message>
    <message>
        <source>Сложение</source>
        <translation>Addition</translation>
    </message>
    <message>
        <source>Целочисленное деление</source>
        <translation>Integer division</translation>
    </message>
    <message>
        <source>Вычитание</source>
        <translation>Subtraction</translation>
    </message>
    <message>
        <source>Степень</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Умножение</source>
        <translation>Multiplication</translation>
    </message>
    <message>
        <source>Деление</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Открывающая скобка</source>
        <translation>Opening bracket</translation>
    </message>
    <message>
        <source>Закрывающая скобка</source>
        <translation>Closing bracket</translation>
    </message>
    <message>
        <source>Меньше</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>Больше</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>Равно или присваивание</source>
        <translation>Equal or assignment</translation>
    </message>
    <message>
        <source>Меню логических операций и сдвигов</source>
        <translation>Menu of the logical operations and shifts</translation>
    </message>
    <message>
        <source>Меню тригонометрических функций и углов</source>
        <translation>Menu of the trigonometric functions and angles</translation>
    </message>
    <message>
        <source>Меню других функций</source>
        <translation>Menu of the other functions</translation>
    </message>
    <message>
        <source>Меню префиксов систем счисления</source>
        <translation>Menu of the base prefixes</translation>
    </message>
    <message>
        <source>Вычислить</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Панель кнопок</source>
        <translation>Button panel</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>неизвестный параметр «%1» (справка: keshcalc-cli --help)</source>
        <translation>unknown option &apos;%1&apos; (help: keshcalc-cli --help)</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1»: выражение, начинающееся с &quot;-&quot;, пишите после &quot;--&quot;</source>
        <translation>unknown option &apos;%1&apos;: write an expression that begins with &quot;-&quot; after &quot;--&quot;</translation>
    </message>
    <message>
        <source>параметру «%1» нужно значение</source>
        <translation>option &apos;%1&apos; needs a value</translation>
    </message>
    <message>
        <source>параметр «%1» после выражения: параметры пишите перед выражениями, а выражение, начинающееся с &quot;-&quot;, — после &quot;--&quot;</source>
        <translation>option &apos;%1&apos; after an expression: write options before the expressions, and an expression that begins with &quot;-&quot; after &quot;--&quot;</translation>
    </message>
    <message>
        <source>параметр «%1» не принимает значения</source>
        <translation>option &apos;%1&apos; takes no value</translation>
    </message>
    <message>
        <source>неверный режим ответа «%1»: допустимы bin, oct, dec, hex, user, all</source>
        <translation>bad answer mode &apos;%1&apos;: bin, oct, dec, hex, user and all are allowed</translation>
    </message>
    <message>
        <source>неверный формат вывода «%1»: допустимы log и csv</source>
        <translation>bad output format &apos;%1&apos;: log and csv are allowed</translation>
    </message>
    <message>
        <source>неверный язык «%1»: допустимы ru (русский) и en (английский)</source>
        <translation>bad language &apos;%1&apos;: ru (Russian) and en (English) are allowed</translation>
    </message>
    <message>
        <source>неверная дополнительная система счисления «%1»: допустимы 0 и числа от 2 до 36</source>
        <translation>bad user base &apos;%1&apos;: 0 and the numbers 2 to 36 are allowed</translation>
    </message>
    <message>
        <source>Дополнительная система счисления не определена: для режима ответа user задайте --user-base от 2 до 36</source>
        <translation>The user base is not defined: for the answer mode user give --user-base 2 to 36</translation>
    </message>
    <message>
        <source>параметр --recalculate пересчитывает файл лога: выражения рядом с ним не пишутся</source>
        <translation>option --recalculate calculates a log file again: no expressions go with it</translation>
    </message>
    <message>
        <source>параметр -i (--interactive) начинает диалог: выражения и --recalculate рядом с ним не пишутся</source>
        <translation>option -i (--interactive) starts an interactive session: no expressions and no --recalculate go with it</translation>
    </message>
    <message>
        <source>Ошибка при загрузке лога: </source>
        <translation>Error loading the log: </translation>
    </message>
    <message>
        <source>файл «%1» длиннее 1000000 строк или 256 МиБ</source>
        <translation>file &apos;%1&apos; is longer than 1000000 lines or 256 MiB</translation>
    </message>
    <message>
        <source>Ошибка при загрузке переменных: </source>
        <translation>Error loading the variables: </translation>
    </message>
    <message>
        <source>Ошибка при сохранении переменных: </source>
        <translation>Error saving the variables: </translation>
    </message>
    <message>
        <source>не удалось прочитать «%1»</source>
        <translation>cannot read &apos;%1&apos;</translation>
    </message>
    <message>
        <source>не удалось записать «%1»</source>
        <translation>cannot write &apos;%1&apos;</translation>
    </message>
    <message>
        <source>файл «%1» повреждён: он короче 5153 байт</source>
        <translation>file &apos;%1&apos; is damaged: it is shorter than 5153 bytes</translation>
    </message>
    <message>
        <source>файл «%1» повреждён: число переменных больше 100</source>
        <translation>file &apos;%1&apos; is damaged: more than 100 variables</translation>
    </message>
    <message>
        <source>файл «%1» повреждён: имя переменной длиннее 40 символов</source>
        <translation>file &apos;%1&apos; is damaged: a variable name longer than 40 characters</translation>
    </message>
    <message>
        <source>системная ошибка с кодом %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>ошибка чтения стандартного ввода</source>
        <translation>error reading standard input</translation>
    </message>
    <message>
        <source>ошибка записи в стандартный вывод</source>
        <translation>error writing standard output</translation>
    </message>
    <message>
        <source>недостаточно памяти: работа прервана</source>
        <translation>out of memory: stopped</translation>
    </message>
    <message>
        <source>нет такого файла или каталога</source>
        <translation>no such file or directory</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>операция не разрешена</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>это каталог</source>
        <translation>is a directory</translation>
    </message>
    <message>
        <source>в пути есть не каталог</source>
        <translation>a part of the path is not a directory</translation>
    </message>
    <message>
        <source>слишком много символических ссылок в пути (возможно, ссылки зациклены)</source>
        <translation>too many symbolic links in the path (perhaps a loop of links)</translation>
    </message>
    <message>
        <source>слишком длинное имя</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>превышена дисковая квота</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>временный файл на другом устройстве</source>
        <translation>the temporary file is on another device</translation>
    </message>
    <message>
        <source>файл уже существует</source>
        <translation>file exists</translation>
    </message>
    <message>
        <source>каталог не пуст</source>
        <translation>directory not empty</translation>
    </message>
    <message>
        <source>файл или устройство занято</source>
        <translation>file or device busy</translation>
    </message>
    <message>
        <source>файл занят: это исполняемая программа</source>
        <translation>file busy: it is a running program</translation>
    </message>
    <message>
        <source>слишком много ссылок</source>
        <translation>too many links</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>в системе открыто слишком много файлов</source>
        <translation>too many open files in the system</translation>
    </message>
    <message>
        <source>недостаточно памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>прервано сигналом</source>
        <translation>interrupted by a signal</translation>
    </message>
    <message>
        <source>ресурс временно недоступен</source>
        <translation>resource temporarily unavailable</translation>
    </message>
    <message>
        <source>файл не открыт</source>
        <translation>file not open</translation>
    </message>
    <message>
        <source>неверный адрес</source>
        <translation>bad address</translation>
    </message>
    <message>
        <source>недопустимый аргумент</source>
        <translation>invalid argument</translation>
    </message>
    <message>
        <source>файл слишком велик для этой операции</source>
        <translation>file too large for this operation</translation>
    </message>
    <message>
        <source>нет такого устройства или адреса</source>
        <translation>no such device or address</translation>
    </message>
    <message>
        <source>нет такого устройства</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>это канал или сокет, а не файл</source>
        <translation>a pipe or socket, not a file</translation>
    </message>
    <message>
        <source>канал закрыт читающей стороной</source>
        <translation>the pipe was closed by its reader</translation>
    </message>
    <message>
        <source>соединение сброшено</source>
        <translation>connection reset</translation>
    </message>
    <message>
        <source>нет соединения</source>
        <translation>not connected</translation>
    </message>
    <message>
        <source>истекло время ожидания</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>устаревший дескриптор сетевого файла</source>
        <translation>stale network file handle</translation>
    </message>
    <message>
        <source>нет свободных блокировок</source>
        <translation>no locks available</translation>
    </message>
    <message>
        <source>возможна взаимная блокировка</source>
        <translation>deadlock avoided</translation>
    </message>
    <message>
        <source>операция не поддерживается</source>
        <translation>operation not supported</translation>
    </message>
    <message>
        <source>функция не реализована</source>
        <translation>function not implemented</translation>
    </message>
    <message>
        <source>недопустимая последовательность байтов</source>
        <translation>invalid byte sequence</translation>
    </message>
    <message>
        <source>нет места в буфере</source>
        <translation>no buffer space available</translation>
    </message>
    <message>
        <source>операция отменена</source>
        <translation>operation cancelled</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода на удалённой стороне</source>
        <translation>remote input/output error</translation>
    </message>
    <message>
        <source>носитель не вставлен</source>
        <translation>no medium found</translation>
    </message>
    <message>
        <source>неверный тип носителя</source>
        <translation>wrong medium type</translation>
    </message>
    <message>
        <source>файловая система повреждена</source>
        <translation>file system damaged</translation>
    </message>
    <message>
        <source>повреждённые данные</source>
        <translation>damaged data</translation>
    </message>
    <message>
        <source>нет данных</source>
        <translation>no data</translation>
    </message>
    <message>
        <source>неподходящая операция для устройства</source>
        <translation>inappropriate operation for the device</translation>
    </message>
    <message>
        <source>передача после закрытия соединения</source>
        <translation>sending after the connection was shut down</translation>
    </message>
    <message>
        <source>узел недоступен</source>
        <translation>host is down</translation>
    </message>
    <message>
        <source>сеть недоступна</source>
        <translation>network is down</translation>
    </message>
    <message>
        <source>соединение разорвано</source>
        <translation>link has been severed</translation>
    </message>
    <message>
        <source>ошибка связи при передаче</source>
        <translation>communication error on send</translation>
    </message>
    <message>
        <source>срок действия ключа истёк</source>
        <translation>key has expired</translation>
    </message>
    <message>
        <source>ключ отозван</source>
        <translation>key has been revoked</translation>
    </message>
    <message>
        <source>нет нужного ключа</source>
        <translation>required key not available</translation>
    </message>
    <message>
        <source>Использование: keshcalc-cli [ПАРАМЕТРЫ] [ВЫРАЖЕНИЕ ...]
  или:         keshcalc-cli [ПАРАМЕТРЫ] --recalculate ФАЙЛ.KCL
  или:         keshcalc-cli [ПАРАМЕТРЫ] [-i]
Строковый калькулятор KeshCalc для командной строки. Вычисляет каждое
ВЫРАЖЕНИЕ по порядку, а если выражений нет, то каждую строку стандартного
ввода; строки кончаются LF, CR LF или CR, а пустые строки и строки из одних
пробелов и табуляций пропускаются. Объявленные переменные и их значения
сохраняются от выражения к выражению. Для каждого выражения печатается строка
лога калькулятора: выражение=ответ или выражение  [сообщение]. Выражение
длиннее 255 символов не вычисляется: оно показывается первыми 255 символами и
многоточием с сообщением. Управляющие символы выражения показываются значками:
␊ (перевод строки), ␍, ␉ и т. п.

Если выражений нет, а стандартный ввод — терминал (или задан -i), это
диалог: приглашение &quot;&gt; &quot;, правка строки как в readline, история (вверх,
вниз, Ctrl+R), Tab дополняет имена функций, слов и переменных, Ctrl+C
бросает строку, Ctrl+D завершает работу. Диалог — тот же сеанс, что в окне
калькулятора: его лог (session.kcl) и переменные (session.kcv) в папке
состояния, если в окне включено «Сохранять лог и переменные». Строки,
начинающиеся с &quot;:&quot;, — команды окна (:hex, :deg, :clear, :recalc,
:loadvars ФАЙЛ, ...); их список даёт :help. Цвета — только на цветном
терминале и без переменной NO_COLOR.

  -b, --answer РЕЖИМ     система счисления ответа: bin, oct, dec
                         (по умолчанию), hex, user или all
  -u, --user-base N      дополнительная система счисления: 0 (нет,
                         по умолчанию) или от 2 до 36; в ней же
                         читаются числа &amp;U
  -x, --exact-integers   целые ответы по модулю меньше 2^64 — всеми цифрами,
                         по полному результату, а не 15 знаками: в десятичной
                         системе и в других системах счисления
      --group            цифры ответов в строках лога группами: по три
                         в десятичной и восьмеричной системах, по четыре
                         в двоичной и шестнадцатеричной (только для чтения;
                         CSV и файлы без разделителей)
      --word СЛОВО       слово операций AND, OR, XOR, NOT, SHL, SHR, ROL, ROR
                         и ответов в других системах счисления: 8, 16, 32
                         или 64 бита, с буквой s (со знаком, по умолчанию)
                         или u (без знака): 8u, 64s; результат за пределами
                         слова переносится по модулю 2^N, как в самом слове.
                         Без параметра: 32 бита со знаком, NOT — 64 бита,
                         ответы в других системах — со знаком минус
      --format ФОРМАТ    log — строки лога (по умолчанию) или csv — строка
                         заголовка expression,answer,message и по строке CSV
                         (RFC 4180, UTF-8, CR LF) на выражение
  -d, --degrees          углы в градусах
  -r, --radians          углы в радианах (по умолчанию)
      --load-vars ФАЙЛ   загрузить переменные из файла перед первым выражением
      --save-vars ФАЙЛ   сохранить переменные в файл после последнего выражения
      --recalculate ФАЙЛ напечатать лог из файла лога (.KCL), вычислив заново
                         по порядку каждую строку с выражением; остальные
                         строки (сообщения о файлах) печатаются как есть.
                         Вычисление начинается с пустой таблицы переменных
                         (или с --load-vars); выражения при этом не пишутся
      --language ЯЗЫК    язык сообщений: ru (русский) или en (английский);
                         по умолчанию — язык окружения (LANGUAGE, LC_ALL,
                         LC_MESSAGES, LANG), а без него — русский
  -i, --interactive      диалог, даже если стандартный ввод — не терминал
  -h, --help             показать эту справку и выйти
      --version          показать версию и выйти
      --                 конец параметров: дальше только выражения, даже
                         начинающиеся с &quot;-&quot;
Параметры пишутся перед выражениями; параметр после выражения — ошибка,
если перед ним нет &quot;--&quot;.

Код возврата 0, если все выражения вычислены (ошибка в выражении — это строка
лога, а не сбой), и 2 при неверном параметре, ошибке файла переменных или
файла лога, ошибке чтения ввода и записи вывода и нехватке памяти.
</source>
        <translation>Usage: keshcalc-cli [OPTIONS] [EXPRESSION ...]
  or:  keshcalc-cli [OPTIONS] --recalculate FILE.KCL
  or:  keshcalc-cli [OPTIONS] [-i]
The KeshCalc string calculator on the command line. Calculates each EXPRESSION
in turn or, with no expressions, each line of standard input; lines end in LF,
CR LF or CR, and empty lines and lines of only spaces and tabs are skipped.
Declared variables and their values are kept from one expression to the next.
For each expression the calculator&apos;s log line is printed: expression=answer or
expression  [message]. An expression longer than 255 characters is not
calculated: it is shown by its first 255 characters and an ellipsis, with a
message. Control characters of an expression are shown as their pictures:
␊ (line feed), ␍, ␉ and so on.

With no expressions and a terminal on standard input (or with -i) this is an
interactive session: the prompt &quot;&gt; &quot;, line editing as in readline, history (Up,
Down, Ctrl+R), Tab completes the names of functions, words and variables,
Ctrl+C drops the line, Ctrl+D ends the session. The session is the one of the
calculator&apos;s window: its log (session.kcl) and variables (session.kcv) in the
state folder, when &quot;Keep the log and variables&quot; is on in the window. Lines that
begin with &quot;:&quot; are the window&apos;s commands (:hex, :deg, :clear, :recalc,
:loadvars FILE, ...); :help lists them. Colours only on a colour terminal and
without the NO_COLOR variable.

  -b, --answer MODE      the base of answers: bin, oct, dec (the default),
                         hex, user or all
  -u, --user-base N      the user base: 0 (none, the default) or 2 to 36;
                         &amp;U numbers are read in it too
  -x, --exact-integers   integer answers below 2^64 in magnitude with all their
                         digits, from the full result, not to 15 digits: in
                         the decimal base and in the other bases
      --group            the digits of answers in log lines in groups: of
                         three in the decimal and octal bases, of four in the
                         binary and hexadecimal ones (for reading only; CSV
                         and files without separators)
      --word WORD        the word of the operations AND, OR, XOR, NOT, SHL,
                         SHR, ROL, ROR and of answers in the other bases: 8,
                         16, 32 or 64 bits, with the letter s (signed, the
                         default) or u (unsigned): 8u, 64s; a result outside
                         the word wraps modulo 2^N, as in the word itself.
                         Without the option: 32 bits signed, NOT 64 bits,
                         answers in the other bases with a minus sign
      --format FORMAT    log: log lines (the default), or csv: a header line
                         expression,answer,message and a CSV row (RFC 4180,
                         UTF-8, CR LF) for each expression
  -d, --degrees          angles in degrees
  -r, --radians          angles in radians (the default)
      --load-vars FILE   load the variables from a file before the first expression
      --save-vars FILE   save the variables to a file after the last expression
      --recalculate FILE print the log of a log file (.KCL), each line with an
                         expression calculated again in order; the other
                         lines (reports of files) are printed as they are.
                         The calculation starts from an empty variable table
                         (or from --load-vars); no expressions are given then
      --language LANG    the language of messages: ru (Russian) or en
                         (English); by default the environment&apos;s language
                         (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else Russian
  -i, --interactive      the interactive session even when standard input is
                         no terminal
  -h, --help             show this help and exit
      --version          show the version and exit
      --                 the end of the options: only expressions follow,
                         even those beginning with &quot;-&quot;
Options come before the expressions; an option after an expression is an error
unless &quot;--&quot; comes before it.

The exit status is 0 when every expression was calculated (an error in an
expression is a log line, not a failure), and 2 on a bad option, an error of
the variables file or the log file, an error reading input or writing output,
and when memory runs out.
</translation>
    </message>
    <message>
        <source>неверное слово «%1»: допустимы 8, 16, 32, 64, с буквой s или u (64u)</source>
        <translation>bad word &apos;%1&apos;: 8, 16, 32 and 64 are allowed, with the letter s or u (64u)</translation>
    </message>
    <message>
        <source>ответы в двоичной системе</source>
        <translation>answers in binary</translation>
    </message>
    <message>
        <source>ответы в восьмеричной системе</source>
        <translation>answers in octal</translation>
    </message>
    <message>
        <source>ответы в десятичной системе</source>
        <translation>answers in decimal</translation>
    </message>
    <message>
        <source>ответы в шестнадцатеричной системе</source>
        <translation>answers in hexadecimal</translation>
    </message>
    <message>
        <source>ответы в дополнительной системе (:base)</source>
        <translation>answers in the user base (:base)</translation>
    </message>
    <message>
        <source>ответы во всех системах сразу</source>
        <translation>answers in all the bases at once</translation>
    </message>
    <message>
        <source>N — дополнительная система счисления: 0 (нет) или от 2 до 36</source>
        <translation>N — the user base: 0 (none) or 2 to 36</translation>
    </message>
    <message>
        <source>углы в градусах</source>
        <translation>angles in degrees</translation>
    </message>
    <message>
        <source>углы в радианах</source>
        <translation>angles in radians</translation>
    </message>
    <message>
        <source>[on|off] — точные целые в других системах (без слова: переключить)</source>
        <translation>[on|off] — exact integers in the other bases (without a word: toggle)</translation>
    </message>
    <message>
        <source>очистить лог</source>
        <translation>clear the log</translation>
    </message>
    <message>
        <source>пересчитать лог</source>
        <translation>recalculate the log</translation>
    </message>
    <message>
        <source>ФАЙЛ — сохранить переменные</source>
        <translation>FILE — save the variables</translation>
    </message>
    <message>
        <source>ФАЙЛ — загрузить переменные</source>
        <translation>FILE — load variables</translation>
    </message>
    <message>
        <source>ФАЙЛ — сохранить лог (.csv — как CSV)</source>
        <translation>FILE — save the log (.csv — as CSV)</translation>
    </message>
    <message>
        <source>ФАЙЛ — загрузить лог</source>
        <translation>FILE — load a log</translation>
    </message>
    <message>
        <source>показать режимы</source>
        <translation>show the modes</translation>
    </message>
    <message>
        <source>этот список</source>
        <translation>this list</translation>
    </message>
    <message>
        <source>ответ: </source>
        <translation>answer: </translation>
    </message>
    <message>
        <source>, доп. система: </source>
        <translation>, user base: </translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>, углы в градусах</source>
        <translation>, angles in degrees</translation>
    </message>
    <message>
        <source>, углы в радианах</source>
        <translation>, angles in radians</translation>
    </message>
    <message>
        <source>, точные целые</source>
        <translation>, exact integers</translation>
    </message>
    <message>
        <source>, слово: </source>
        <translation>, word: </translation>
    </message>
    <message>
        <source>неизвестная команда «%1» (список команд: :help)</source>
        <translation>unknown command &apos;%1&apos; (the commands: :help)</translation>
    </message>
    <message>
        <source>команда «%1» пишется без слов после неё</source>
        <translation>command &apos;%1&apos; takes no words after it</translation>
    </message>
    <message>
        <source>команде «%1» нужно значение (:help)</source>
        <translation>command &apos;%1&apos; needs a value (:help)</translation>
    </message>
    <message>
        <source>Дополнительная система счисления не определена: задайте её командой :base N</source>
        <translation>The user base is not defined: set it with the command :base N</translation>
    </message>
    <message>
        <source>команда :exact принимает on или off, а не «%1»</source>
        <translation>command :exact takes on or off, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>лог очищен</source>
        <translation>log cleared</translation>
    </message>
    <message>
        <source>лог сохранён в «%1»</source>
        <translation>log saved to &apos;%1&apos;</translation>
    </message>
    <message>
        <source>лог загружен из «%1»</source>
        <translation>log loaded from &apos;%1&apos;</translation>
    </message>
    <message>
        <source> строк</source>
        <translation> lines</translation>
    </message>
    <message>
        <source>Команды (всё остальное — выражения):</source>
        <translation>Commands (everything else is an expression):</translation>
    </message>
    <message>
        <source>
Стрелки, Home, End, Ctrl+A/E/K/U/W — правка строки; вверх и вниз — выражения лога;
Ctrl+R — поиск в них; Tab — имена функций, слов и переменных; Ctrl+C — бросить
строку; Ctrl+D — выход.</source>
        <translation>
Arrows, Home, End, Ctrl+A/E/K/U/W — line editing; Up and Down — the log&apos;s expressions;
Ctrl+R — search in them; Tab — names of functions, words and variables; Ctrl+C — drop
the line; Ctrl+D — exit.</translation>
    </message>
</context>
<context>
    <name>Counted</name>
    <message numerus="yes">
        <source>%1 строк изменилось</source>
        <translation>
            <numerusform>%n line changed</numerusform>
            <numerusform>%n lines changed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 ответов станут сообщениями</source>
        <translation>
            <numerusform>%n answer will become a message</numerusform>
            <numerusform>%n answers will become messages</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Не найдено</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Найти в логе</source>
        <translation>Find in the log</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>Чёрный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Тёмно-красный</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Зелёный</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Оливковый</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Тёмно-синий</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Сине-зелёный</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Серый</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Серебристый</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Лаймовый</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Жёлтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фуксия</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Белый</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Текущий</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Цвет:</source>
        <translation>Colour:</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Файл справки не найден, либо поврежден</source>
        <translation>The help file is missing or damaged</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Не найдено</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
</context>
<context>
    <name>InputForm</name>
    <message>
        <source>Ошибка при вводе числа</source>
        <translation>Error in the number</translation>
    </message>
    <message>
        <source>Необходимо ввести числа от 2 до 36</source>
        <translation>Enter a number from 2 to 36</translation>
    </message>
    <message>
        <source>Ок</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>KCalc</name>
    <message>
        <source>Выражение</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>Лог</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Укажите базу используемой системы счисления. Например, 3 - для троичной, 6 - для шестеричной. 0 - отключить</source>
        <translation>Give the base of the user base. For example, 3 for ternary, 6 for senary. 0 turns it off</translation>
    </message>
    <message>
        <source>Введите имя файла для сохранения</source>
        <translation>Enter the name of the file to save</translation>
    </message>
    <message>
        <source>Выберите файл для открытия</source>
        <translation>Choose the file to open</translation>
    </message>
    <message>
        <source>Пересчёт лога...</source>
        <translation>Recalculating the log...</translation>
    </message>
    <message>
        <source>Пока идёт пересчёт, команды не выполняются:
дождитесь его конца или нажмите «Отмена».</source>
        <translation>While the log is recalculated, commands are not carried out:
wait for its end or press &quot;Cancel&quot;.</translation>
    </message>
    <message>
        <source>Вы уверены?</source>
        <translation>Are you sure?</translation>
    </message>
    <message>
        <source>изменена пересчётом</source>
        <translation>changed by the recalculation</translation>
    </message>
    <message>
        <source>%1. Пересчитать?</source>
        <translation>%1. Recalculate?</translation>
    </message>
    <message>
        <source>Пересчёт отменён</source>
        <translation>Recalculation undone</translation>
    </message>
    <message>
        <source>Пересчёт нельзя отменить: лог сеанса изменён другой копией программы</source>
        <translation>The recalculation cannot be undone: the session log was changed by another copy of the program</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>Переполнение при переводе в другую систему счисления</source>
        <translation>Overflow converting into another base</translation>
    </message>
    <message>
        <source>Выражение длиннее 255 символов</source>
        <translation>Expression longer than 255 characters</translation>
    </message>
    <message>
        <source>Ошибка при копировании ответа</source>
        <translation>Error copying the answer</translation>
    </message>
    <message>
        <source>Переменные загружены</source>
        <translation>Variables loaded</translation>
    </message>
    <message>
        <source>Переменные сохранены</source>
        <translation>Variables saved</translation>
    </message>
    <message>
        <source>Ошибка при cохранении переменных</source>
        <translation>Error saving the variables</translation>
    </message>
    <message>
        <source>Ошибка при загрузке переменных</source>
        <translation>Error loading the variables</translation>
    </message>
    <message>
        <source>Ошибка при сохранении лога</source>
        <translation>Error saving the log</translation>
    </message>
    <message>
        <source>Ошибка при загрузке лога</source>
        <translation>Error loading the log</translation>
    </message>
    <message>
        <source>Файл %1 не записан: это ссылка или чужой файл</source>
        <translation>File %1 not written: it is a link or another user&apos;s file</translation>
    </message>
    <message>
        <source>Файл сеанса не открыт: это ссылка или чужой файл</source>
        <translation>Session file not opened: it is a link or another user&apos;s file</translation>
    </message>
    <message>
        <source>Лог сеанса не восстановлен: прошлый запуск прервался на его восстановлении</source>
        <translation>Session log not restored: the last start was cut short while restoring it</translation>
    </message>
    <message>
        <source>Лог сеанса восстановлен не весь</source>
        <translation>Session log restored only in part</translation>
    </message>
    <message>
        <source>Прежний лог сеанса сохранён в файле </source>
        <translation>The previous session log is kept in the file </translation>
    </message>
    <message>
        <source>Таблицы переменных лога не восстановлены из файла </source>
        <translation>The log&apos;s variable tables not restored from the file </translation>
    </message>
    <message>
        <source>Ошибка при чтении файла настроек: используются настройки по умолчанию</source>
        <translation>Error reading the settings file: the default settings are used</translation>
    </message>
    <message>
        <source>Ошибка при записи файла настроек</source>
        <translation>Error writing the settings file</translation>
    </message>
    <message>
        <source>Ошибка при записи файла keshcalc.conf</source>
        <translation>Error writing the file keshcalc.conf</translation>
    </message>
    <message>
        <source>&#x202f;</source>
        <extracomment>the separator of digit groups in answers (a narrow no-break space in Russian)</extracomment>
        <translation>,</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Вырезать</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Копировать о&amp;твет</source>
        <translation>Copy a&amp;nswer</translation>
    </message>
    <message>
        <source>Копирует ответ выделенной (или последней) строки лога в выбранном виде</source>
        <translation>Copies the answer of the selected (or the last) log line in the chosen style</translation>
    </message>
    <message>
        <source>Вст&amp;авить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>О&amp;чистить лог</source>
        <translation>C&amp;lear the log</translation>
    </message>
    <message>
        <source>Очищает все содержимое лога. Не может быть отменен</source>
        <translation>Clears the whole log. Cannot be undone</translation>
    </message>
    <message>
        <source>&amp;Пересчитать с изменением</source>
        <translation>&amp;Recalculate with the change</translation>
    </message>
    <message>
        <source>Заменяет выражение выделенной строки лога текстом поля ввода и вычисляет её и все следующие строки заново</source>
        <translation>Replaces the expression of the selected log line by the text of the input field and calculates it and every line after it again</translation>
    </message>
    <message>
        <source>Пересчитать ло&amp;г</source>
        <translation>Recalculate the l&amp;og</translation>
    </message>
    <message>
        <source>Вычисляет заново все строки лога по порядку, начиная с первой</source>
        <translation>Calculates every line of the log again in order, from the first</translation>
    </message>
    <message>
        <source>От&amp;менить пересчёт</source>
        <translation>&amp;Undo the recalculation</translation>
    </message>
    <message>
        <source>Возвращает лог, переменные и файлы сеанса к виду до последнего пересчёта, пока после него ничего не введено</source>
        <translation>Puts the log, the variables and the session files back as they were before the last recalculation, while nothing has been entered since</translation>
    </message>
    <message>
        <source>Найти в &amp;логе</source>
        <translation>&amp;Find in the log</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>F&amp;ile</translation>
    </message>
    <message>
        <source>Загрузить &amp;переменные</source>
        <translation>Load &amp;variables</translation>
    </message>
    <message>
        <source>&amp;Сохранить переменные</source>
        <translation>&amp;Save variables</translation>
    </message>
    <message>
        <source>Сохранить переменные &amp;как...</source>
        <translation>Save variables &amp;as...</translation>
    </message>
    <message>
        <source>&amp;Загрузить лог</source>
        <translation>&amp;Load log</translation>
    </message>
    <message>
        <source>Сохранить &amp;лог</source>
        <translation>Save l&amp;og</translation>
    </message>
    <message>
        <source>Сохранить лог к&amp;ак...</source>
        <translation>Sav&amp;e log as...</translation>
    </message>
    <message>
        <source>&amp;Настройки</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Шрифт</source>
        <translation>&amp;Font</translation>
    </message>
    <message>
        <source>&amp;Поля для ввода выражения</source>
        <translation>&amp;Input field</translation>
    </message>
    <message>
        <source>&amp;Лога</source>
        <translation>&amp;Log</translation>
    </message>
    <message>
        <source>&amp;Цвет</source>
        <translation>&amp;Colour</translation>
    </message>
    <message>
        <source>&amp;Главного окна</source>
        <translation>&amp;Main window</translation>
    </message>
    <message>
        <source>&amp;Панели</source>
        <translation>&amp;Panels</translation>
    </message>
    <message>
        <source>Панель &amp;кнопок</source>
        <translation>&amp;Button panel</translation>
    </message>
    <message>
        <source>Панель &amp;переменных</source>
        <translation>&amp;Variables panel</translation>
    </message>
    <message>
        <source>&amp;Биты</source>
        <translation>B&amp;its</translation>
    </message>
    <message>
        <source>&amp;Выровнять</source>
        <translation>&amp;Arrange</translation>
    </message>
    <message>
        <source>Поверх &amp;других окон</source>
        <translation>Always on &amp;top</translation>
    </message>
    <message>
        <source>Главное окно и панели остаются поверх других окон</source>
        <translation>The main window and the panels stay above other windows</translation>
    </message>
    <message>
        <source>&amp;Ответ</source>
        <translation>&amp;Answer</translation>
    </message>
    <message>
        <source>Вс&amp;е</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>&amp;Дополнительная</source>
        <translation>&amp;User base</translation>
    </message>
    <message>
        <source>Выбрать до&amp;полнительную</source>
        <translation>&amp;Choose the user base</translation>
    </message>
    <message>
        <source>&amp;Точные целые</source>
        <translation>&amp;Exact integers</translation>
    </message>
    <message>
        <source>Целые ответы меньше 2^64 по модулю в других системах счисления - точно, по полному результату</source>
        <translation>Integer answers below 2^64 in magnitude in the other bases exactly, from the full result</translation>
    </message>
    <message>
        <source>Вид ответа при &amp;копировании</source>
        <translation>Answer &amp;style when copying</translation>
    </message>
    <message>
        <source>&amp;Как показан</source>
        <translation>&amp;As shown</translation>
    </message>
    <message>
        <source>&amp;Только цифры</source>
        <translation>&amp;Digits only</translation>
    </message>
    <message>
        <source>&amp;Слово</source>
        <translation>&amp;Word</translation>
    </message>
    <message>
        <source>Размер и знак слова для AND, OR, XOR, NOT, SHL, SHR, ROL, ROR и для ответов в других системах счисления. Без отметки - обычное: 32 бита со знаком, NOT - 64 бита, ответы со знаком минус</source>
        <translation>The size and sign of the word of AND, OR, XOR, NOT, SHL, SHR, ROL, ROR and of answers in the other bases. Unmarked, the usual one: 32 bits signed, NOT 64 bits, answers with a minus sign</translation>
    </message>
    <message>
        <source>8 &amp;бит со знаком</source>
        <translation>&amp;8 bits signed</translation>
    </message>
    <message>
        <source>8 бит б&amp;ез знака</source>
        <translation>8 bits &amp;unsigned</translation>
    </message>
    <message>
        <source>16 б&amp;ит со знаком</source>
        <translation>&amp;16 bits signed</translation>
    </message>
    <message>
        <source>16 бит без &amp;знака</source>
        <translation>16 bits u&amp;nsigned</translation>
    </message>
    <message>
        <source>32 би&amp;та со знаком</source>
        <translation>&amp;32 bits signed</translation>
    </message>
    <message>
        <source>32 бит&amp;а без знака</source>
        <translation>32 bits unsi&amp;gned</translation>
    </message>
    <message>
        <source>64 бита &amp;со знаком</source>
        <translation>&amp;64 bits signed</translation>
    </message>
    <message>
        <source>64 бита без зна&amp;ка</source>
        <translation>64 bits unsigne&amp;d</translation>
    </message>
    <message>
        <source>&amp;Группы цифр</source>
        <translation>Digit &amp;groups</translation>
    </message>
    <message>
        <source>Цифры ответов в логе и панели переменных - группами по три (десятичные) и по четыре (двоичные, шестнадцатеричные); копирование и файлы - без разделителей</source>
        <translation>The digits of answers in the log and the variables panel in groups of three (decimal) and four (binary, hexadecimal); copies and files without separators</translation>
    </message>
    <message>
        <source>По умолчанию &amp;углы в...</source>
        <translation>Default an&amp;gles in...</translation>
    </message>
    <message>
        <source>&amp;Градусы</source>
        <translation>&amp;Degrees</translation>
    </message>
    <message>
        <source>&amp;Радианы</source>
        <translation>&amp;Radians</translation>
    </message>
    <message>
        <source>Авто&amp;выделие выражения</source>
        <translation>Auto&amp;select the expression</translation>
    </message>
    <message>
        <source>Цепо&amp;чные вычисления</source>
        <translation>C&amp;hain calculation</translation>
    </message>
    <message>
        <source>Ответ в &amp;заголовке</source>
        <translation>Answer in the &amp;title</translation>
    </message>
    <message>
        <source>Автовыбор по&amp;ля ввода</source>
        <translation>Auto-focus the input fi&amp;eld</translation>
    </message>
    <message>
        <source>&amp;Автосохранение настроек</source>
        <translation>Save settings a&amp;utomatically</translation>
    </message>
    <message>
        <source>Сохранять ло&amp;г и переменные</source>
        <translation>&amp;Keep the log and variables</translation>
    </message>
    <message>
        <source>Лог и переменные сохраняются при каждом изменении и восстанавливаются при запуске</source>
        <translation>The log and the variables are saved at every change and restored at the start</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Как в &amp;системе</source>
        <translation>As in the &amp;system</translation>
    </message>
    <message>
        <source>&amp;Русский</source>
        <translation>&amp;Russian</translation>
    </message>
    <message>
        <source>Cохранить &amp;настройки</source>
        <translation>Sa&amp;ve settings</translation>
    </message>
    <message>
        <source>С&amp;бросить настройки</source>
        <translation>&amp;Reset settings</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>A&amp;bout</translation>
    </message>
    <message>
        <source>Вы&amp;ход</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Использование: keshcalc [--help | --version | --new-instance] [параметры Qt]
Строковый калькулятор KeshCalc: окно, в котором выражение набирается одной
строкой и вычисляется по Enter. Справка по языку выражений и клавишам - F1 в
окне программы; для командной строки есть keshcalc-cli.

Настройки (KeshCalc.Bin, keshcalc.conf) хранятся в ~/.config/keshcalc
($XDG_CONFIG_HOME/keshcalc), лог и переменные сеанса и errors.log - в
~/.local/state/keshcalc ($XDG_STATE_HOME/keshcalc). Переносной режим: если
программа запущена в папке с файлом KeshCalc.Bin (кроме домашней папки),
все её файлы хранятся в этой папке.

Если калькулятор с той же папкой лога уже открыт, новый запуск выводит его
окно на передний план вместо второго калькулятора.

  -h, --help          показать эту справку и выйти
      --version       показать версию и выйти
      --new-instance  открыть ещё один калькулятор, даже если один уже открыт

Стандартные параметры Qt, например -platform xcb, -style Fusion, -reverse,
-display :1, -name ИМЯ, принимаются, как в любой программе на Qt.
</source>
        <translation>Usage: keshcalc [--help | --version | --new-instance] [Qt options]
The KeshCalc string calculator: a window where an expression is typed on one
line and calculated on Enter. Help on the language of expressions and the keys:
F1 in the program&apos;s window; on the command line there is keshcalc-cli.

The settings (KeshCalc.Bin, keshcalc.conf) are kept in ~/.config/keshcalc
($XDG_CONFIG_HOME/keshcalc), the session&apos;s log and variables and errors.log in
~/.local/state/keshcalc ($XDG_STATE_HOME/keshcalc). Portable use: when the
program is started in a folder with a KeshCalc.Bin file (other than the home
folder), all its files are kept in that folder.

When a calculator with the same log folder is already open, a new start brings
its window to the front instead of a second calculator.

  -h, --help          show this help and exit
      --version       show the version and exit
      --new-instance  open one more calculator, even when one is open already

The standard Qt options, for example -platform xcb, -style Fusion, -reverse,
-display :1, -name NAME, are taken as in any Qt program.
</translation>
    </message>
    <message>
        <source>keshcalc: неизвестный параметр «%s» (справка: keshcalc --help)
</source>
        <translation>keshcalc: unknown option &apos;%s&apos; (help: keshcalc --help)
</translation>
    </message>
    <message>
        <source>keshcalc: у параметра «%s» нет значения (справка: keshcalc --help)
</source>
        <translation>keshcalc: option &apos;%s&apos; has no value (help: keshcalc --help)
</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>Ошибка при записи дробного числа</source>
        <translation>Error in a fractional number</translation>
    </message>
    <message>
        <source>Неизвестный символ</source>
        <translation>Unknown character</translation>
    </message>
    <message>
        <source>Неизвестный идентификатор</source>
        <translation>Unknown identifier</translation>
    </message>
    <message>
        <source>Ожидалась лексема другого типа</source>
        <translation>A token of another kind was expected</translation>
    </message>
    <message>
        <source>Неожиданный конец выражения</source>
        <translation>Unexpected end of the expression</translation>
    </message>
    <message>
        <source>Неверно расставлены скобки</source>
        <translation>Mismatched brackets</translation>
    </message>
    <message>
        <source>Попытка деления на ноль</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <source>Неизвестная ошибка в ходе вычисления</source>
        <translation>Unknown error during the calculation</translation>
    </message>
    <message>
        <source>Индекс стека меньше нуля</source>
        <translation>Stack index below zero</translation>
    </message>
    <message>
        <source>Не хватает операндов</source>
        <translation>Too few operands</translation>
    </message>
    <message>
        <source>Не удалось привести число с плавающей точкой к целому типу</source>
        <translation>The floating-point number cannot be made an integer</translation>
    </message>
    <message>
        <source>Ошибка при записи расширенной команды</source>
        <translation>Error in an extended command</translation>
    </message>
    <message>
        <source>Ошибка при записи числа в используемой системе счисления</source>
        <translation>Error in a number of the base used</translation>
    </message>
    <message>
        <source>Попытка извлечь корень из отрицательного значения</source>
        <translation>Square root of a negative value</translation>
    </message>
    <message>
        <source>Дополнительная система счисления не определена</source>
        <translation>The user base is not defined</translation>
    </message>
    <message>
        <source>Найдены лишние операнды</source>
        <translation>Too many operands</translation>
    </message>
    <message>
        <source>Идентификатор с таким именем уже используется</source>
        <translation>An identifier of that name is already in use</translation>
    </message>
    <message>
        <source>Ожидалась скобка</source>
        <translation>A bracket was expected</translation>
    </message>
    <message>
        <source>Ошибка при записи идентификатора</source>
        <translation>Error in an identifier</translation>
    </message>
    <message>
        <source>Переполнение</source>
        <translation>Overflow</translation>
    </message>
    <message>
        <source>Результат слишком мал, и не может быть вычислен</source>
        <translation>The result is too small to be calculated</translation>
    </message>
    <message>
        <source>Достигнуто предельное количество переменных</source>
        <translation>The limit of variables is reached</translation>
    </message>
    <message>
        <source>Функции не хватает операндов</source>
        <translation>Too few operands for the function</translation>
    </message>
    <message>
        <source>Функции переданы лишние операнды</source>
        <translation>Too many operands for the function</translation>
    </message>
    <message>
        <source>Объявлено</source>
        <translation>Declared</translation>
    </message>
    <message>
        <source>Присвоено </source>
        <translation>Assigned </translation>
    </message>
    <message>
        <source>Попытка вычислить логарифм нуля или отрицательного значения</source>
        <translation>Logarithm of zero or a negative value</translation>
    </message>
    <message>
        <source>Аргумент вне области определения функции</source>
        <translation>Argument outside the function&apos;s domain</translation>
    </message>
</context>
<context>
    <name>VarPanel</name>
    <message>
        <source>Переменные</source>
        <translation>Variables</translation>
    </message>
</context>
</TS>
