// SPDX-License-Identifier: GPL-3.0-or-later
// One calculator per state folder: the calculator that runs for a state folder listens
// on a local socket named after that folder, and a second start for the same folder asks
// it to come to the front instead of opening a second calculator on the same session
// files. The socket lies in $XDG_RUNTIME_DIR, a folder of the user's own that nobody
// else may enter; without one every start is a calculator of its own, as with
// --new-instance. The exchange is one line each way: "raise STARTUP-ID" (the launch's
// startup notification id or activation token, possibly empty) and "ok".
#pragma once

#include <string>

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace kc {

// The socket of the calculator running for stateFolder ("" for the current folder):
// $XDG_RUNTIME_DIR/keshcalc-HASH.socket, HASH from the folder's full path; "" when
// $XDG_RUNTIME_DIR is unset, relative, not a folder of this user's, open to others, or
// the name would not fit a socket address.
std::string InstanceSocketPath(const std::string& stateFolder);

// Asks the calculator listening at path to come to the front; true once it answered
// that it did, false when none listens there or none answered within a few seconds.
bool SummonRunning(const std::string& path, const std::string& startupId);

// The listening side, made in two steps: Listen before the toolkit starts (so that a
// second start finds it at once), Watch once the event loop can run.
class TInstanceServer final : public QObject {
  Q_OBJECT
 public:
  TInstanceServer() = default;
  ~TInstanceServer() override;  // the socket closed and its name removed
  TInstanceServer(const TInstanceServer&) = delete;
  TInstanceServer& operator=(const TInstanceServer&) = delete;

  enum class TClaim { Listening, AnotherRuns, Unavailable };
  // Listens at path, in place of a socket a calculator left when it was killed; does
  // nothing when a calculator answers there (AnotherRuns) or path is "" or cannot be
  // listened at (Unavailable).
  TClaim Listen(const std::string& path);
  // Starts reporting requests (needs the application object).
  void Watch();
  bool Listening() const { return fd_ >= 0; }

 signals:
  // Another start asked this calculator to come to the front.
  void Summoned(const QByteArray& startupId);

 private:
  void AcceptAll();

  int fd_ = -1;
  std::string path_;
  unsigned long long inode_ = 0;  // of the socket this server made
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kc
