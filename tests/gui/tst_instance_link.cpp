// SPDX-License-Identifier: GPL-3.0-or-later
// The running calculator's socket: its name in the user's runtime folder (none where the
// folder is missing or open to others), a request answered and reported with the
// launch's startup id, a second server refused while the first listens, a socket left
// by a killed calculator taken over, and the name gone with its server.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>

#include <QDir>
#include <QFile>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/instance_link.h"
#include "tests/gui/test_main.h"

namespace kc {

namespace {

// Sets XDG_RUNTIME_DIR for as long as it lives.
class TRuntimeDir {
 public:
  explicit TRuntimeDir(const QByteArray& value) : old_(qgetenv("XDG_RUNTIME_DIR")), had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    if (value.isNull()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", value);
  }
  ~TRuntimeDir() {
    if (had_) qputenv("XDG_RUNTIME_DIR", old_);
    else qunsetenv("XDG_RUNTIME_DIR");
  }

 private:
  QByteArray old_;
  bool had_;
};

sockaddr_un Address(const std::string& path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, path.c_str());
  return a;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

class TestInstanceLink : public QObject {
  Q_OBJECT
  QTemporaryDir runtime;

 private slots:
  void initTestCase() { QVERIFY(chmod(QFile::encodeName(runtime.path()).constData(), 0700) == 0); }

  void socketNameNeedsAPrivateRuntimeFolder_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("mode");  // of the folder, when value is the folder
    QTest::addColumn<bool>("named");
    QTest::newRow("private folder") << QByteArray("<folder>") << 0700 << true;
    QTest::newRow("unset") << QByteArray() << 0700 << false;
    QTest::newRow("relative") << QByteArray("run") << 0700 << false;
    QTest::newRow("others may enter") << QByteArray("<folder>") << 0755 << false;
    QTest::newRow("not a folder") << QByteArray("/dev/null") << 0700 << false;
    QTest::newRow("too long for an address") << QByteArray("<long>") << 0700 << false;
  }
  void socketNameNeedsAPrivateRuntimeFolder() {
    QFETCH(QByteArray, value);
    QFETCH(int, mode);
    QFETCH(bool, named);
    QTemporaryDir folder;
    QVERIFY(chmod(QFile::encodeName(folder.path()).constData(), mode_t(mode)) == 0);
    QByteArray dir = QFile::encodeName(folder.path());
    if (value == "<long>") {  // a private folder whose socket name would not fit an address
      dir += '/' + QByteArray(100, 'x');
      QVERIFY(QDir().mkdir(QFile::decodeName(dir)) && chmod(dir.constData(), 0700) == 0);
    }
    const TRuntimeDir env(value == "<folder>" || value == "<long>" ? dir : value);
    const std::string path = InstanceSocketPath("/some/state");
    QCOMPARE(!path.empty(), named);
    if (!named) return;
    QVERIFY(path.rfind(QFile::encodeName(folder.path()).toStdString() + "/keshcalc-", 0) == 0);
    // One name per state folder, by its full path.
    QCOMPARE(InstanceSocketPath("/some/state"), path);
    QVERIFY(InstanceSocketPath("/other/state") != path);
    QCOMPARE(InstanceSocketPath(""), InstanceSocketPath(QDir::currentPath().toStdString()));
  }

  void aRequestIsAnsweredAndReported() {
    const TRuntimeDir env(QFile::encodeName(runtime.path()));
    const std::string path = InstanceSocketPath("/state/a");
    QVERIFY(!SummonRunning(path, "x"));  // nobody listens yet
    {
      TInstanceServer server;
      QCOMPARE(server.Listen(path), TInstanceServer::TClaim::Listening);
      // A second calculator for the same folder does not take the name.
      TInstanceServer second;
      QCOMPARE(second.Listen(path), TInstanceServer::TClaim::AnotherRuns);
      QVERIFY(!second.Listening());
      server.Watch();
      QSignalSpy summoned(&server, &TInstanceServer::Summoned);
      // The asking side waits for the answer, which the event loop gives.
      for (const std::string id : {"host-123_TIME4567", ""}) {
        auto asked = std::async(std::launch::async, [&path, id] { return SummonRunning(path, id); });
        QTRY_COMPARE(summoned.size(), 1);
        QVERIFY(asked.get());
        QCOMPARE(summoned.takeFirst().at(0).toByteArray(), QByteArray::fromStdString(id));
      }
      // A peer that says nothing is let go; the server keeps serving.
      const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
      const sockaddr_un a = Address(path);
      QVERIFY(::connect(silent, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) == 0);
      ::close(silent);
      auto asked = std::async(std::launch::async, [&path] { return SummonRunning(path, "again"); });
      QTRY_COMPARE(summoned.size(), 1);
      QVERIFY(asked.get());
    }
    QVERIFY(!Exists(path));  // gone with its server
  }

  void aSocketLeftBehindIsTakenOver() {
    const TRuntimeDir env(QFile::encodeName(runtime.path()));
    const std::string path = InstanceSocketPath("/state/b");
    // What a killed calculator leaves: a socket nobody listens at.
    const int left = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un a = Address(path);
    QVERIFY(::bind(left, reinterpret_cast<const sockaddr*>(&a), sizeof(a)) == 0);
    ::close(left);
    QVERIFY(Exists(path));
    QVERIFY(!SummonRunning(path, ""));
    TInstanceServer server;
    QCOMPARE(server.Listen(path), TInstanceServer::TClaim::Listening);
    QVERIFY(server.Listening());
  }
};

}  // namespace kc

KC_TEST_MAIN(kc::TestInstanceLink)
#include "tst_instance_link.moc"
