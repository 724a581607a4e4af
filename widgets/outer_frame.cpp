// SPDX-License-Identifier: GPL-3.0-or-later
// A placement is a goal kept by a small object beside the window: applied at once with the
// frame margins known now, and checked again whenever the window is shown, moved, resized
// or painted, and whenever the X server reports a change to it (a property such as
// _NET_FRAME_EXTENTS, a reparenting, a configure, a map), until the window's frame matches
// it. Under X11 the margins are read from the window manager's _NET_FRAME_EXTENTS
// directly: the toolkit keeps the margins it read before the window was framed until the
// window is next configured. Windows are placed by their inner geometry, which the window
// manager keeps where it is asked to be. Only the xcb platform keeps goals; elsewhere the
// margins are final at once.
#include "outer_frame.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#ifdef KC_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace kc {

namespace {

// A window manager that keeps moving the window elsewhere is not fought beyond this.
constexpr int kMaxCorrections = 3;
// A shown window whose frame is not known yet is looked at again this often, this many times.
constexpr int kLookAgainMs = 50;
constexpr int kMaxLooks = 100;

struct TFrameGoal {
  QPoint Pos;
  QSize Size;  // the outer size; invalid: the window keeps its inner size
  bool Centred = false;
};

// The window's property that holds the last frame margins the window manager gave.
constexpr char kLastMargins[] = "kc_frame_margins";

bool OnXcb() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

#ifdef KC_HAVE_XCB
xcb_connection_t* XConnection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The native window's inner geometry as the X server has it now (the toolkit's copy may
// still hold a request the window manager has not carried out).
std::optional<QRect> ServerGeometry(WId window) {
  xcb_connection_t* c = XConnection();
  if (!c || window == 0) return std::nullopt;
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(window)), nullptr);
  std::optional<QRect> r;
  if (g) {
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(window), g->root, 0, 0), nullptr);
    if (t) r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(t);
  }
  free(g);
  return r;
}

// Asks for the inner geometry r directly (the window manager decides).
void RequestGeometry(WId window, const QRect& r) {
  xcb_connection_t* c = XConnection();
  if (!c || window == 0) return;
  const uint32_t values[] = {uint32_t(r.x()), uint32_t(r.y()), uint32_t(std::max(1, r.width())),
                             uint32_t(std::max(1, r.height()))};
  xcb_configure_window(c, xcb_window_t(window),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(c);
}

// The window manager's _NET_FRAME_EXTENTS of the native window, when it has set them.
std::optional<QMargins> NetFrameExtents(WId window) {
  xcb_connection_t* c = XConnection();
  if (!c || window == 0) return std::nullopt;
  static xcb_atom_t atom = [c] {
    static const char kName[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
  }();
  if (atom == XCB_ATOM_NONE) return std::nullopt;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, xcb_window_t(window), atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
  std::optional<QMargins> m;
  if (r && r->format == 32 && r->type == XCB_ATOM_CARDINAL && xcb_get_property_value_length(r) == 16) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));  // left, right, top, bottom
    if (std::all_of(v, v + 4, [](uint32_t x) { return x < 1024; }))  // no frame is wider
      m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
  }
  free(r);
  return m;
}
#endif

// The margins of w's frame, when known. Under X11 only the window manager's own word
// counts (the toolkit's guess from the window tree is wrong while the window is being
// framed), and the last word it gave stays good while the window is hidden (the window
// manager withdraws it then).
std::optional<QMargins> FrameMargins(const QWidget& w) {
  if (!OnXcb()) {
    const QRect frame = w.frameGeometry(), inner = w.geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
  }
#ifdef KC_HAVE_XCB
  if (const WId id = w.internalWinId()) {
    if (std::optional<QMargins> m = NetFrameExtents(id)) {
      // A note kept on the window, not a change to it.
      const_cast<QWidget&>(w).setProperty(kLastMargins, QVariant::fromValue(*m));
      return m;
    }
  }
#endif
  const QVariant last = w.property(kLastMargins);
  if (last.isValid()) return last.value<QMargins>();
  return std::nullopt;  // not framed yet, or no window manager
}

QRect FrameOf(const QWidget& w, const QMargins& m) { return w.geometry().marginsAdded(m); }

// The frame as the X server has it, for a shown native window.
QRect ServerFrameOf(const QWidget& w, const QMargins& m) {
#ifdef KC_HAVE_XCB
  if (OnXcb() && w.isVisible())
    if (std::optional<QRect> inner = ServerGeometry(w.internalWinId())) return inner->marginsAdded(m);
#endif
  return FrameOf(w, m);
}

// The outer frame the goal asks for, with the margins m.
QRect Wanted(const QWidget& w, const TFrameGoal& goal, const QMargins& m) {
  const QSize outer = goal.Size.isValid() ? goal.Size : w.size().grownBy(m);
  if (!goal.Centred) return {goal.Pos, outer};
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect();
  return {QPoint(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2),
          outer};
}

void Apply(QWidget& w, const QRect& frame, const QMargins& m) {
  QRect inner = frame.marginsRemoved(m);
  inner.setSize(inner.size().expandedTo(QSize(0, 0)));
  if (w.minimumSize() == w.maximumSize()) w.setFixedSize(inner.size());
  w.setGeometry(inner);
#ifdef KC_HAVE_XCB
  // The toolkit passes on no request for a geometry it believes the window has already.
  if (OnXcb() && w.isVisible()) RequestGeometry(w.internalWinId(), inner);
#endif
}

class TFrameKeeper final : public QObject {
 public:
  explicit TFrameKeeper(QWidget& w);
  ~TFrameKeeper() override;

  static TFrameKeeper* Of(const QWidget& w) {
    return w.findChild<TFrameKeeper*>(QStringLiteral("kc_frame_keeper"), Qt::FindDirectChildrenOnly);
  }

  void Place(const TFrameGoal& goal) {
    w_.winId();  // the native window, so that margins the window system already gave are known
    goal_ = goal;
    corrections_ = 0;
    looks_ = 0;
    const std::optional<QMargins> m = FrameMargins(w_);
    pending_ = OnXcb();
    Apply(w_, Wanted(w_, goal_, m.value_or(QMargins())), m.value_or(QMargins()));
    // A hidden window passes its geometry on only when shown; pass it now, so that a
    // maximized window restores to this placement.
    if (QWindow* native = w_.windowHandle()) native->setGeometry(w_.geometry());
  }

  // The goal while the frame is not known yet.
  std::optional<QRect> PendingFrame() const {
    if (!pending_ || FrameMargins(w_)) return std::nullopt;
    return Wanted(w_, goal_, QMargins());
  }

  // The X window this keeper waits on a frame for; 0 when none.
  WId PendingWindow() const { return pending_ ? w_.internalWinId() : 0; }

  void QueueCheck() {
    if (!pending_ || checkQueued_) return;
    checkQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { Check(); }, Qt::QueuedConnection);
  }

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Paint:
        QueueCheck();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Check() {
    checkQueued_ = false;
    if (!pending_ || !w_.isVisible() ||
        (w_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
      return;
    const std::optional<QMargins> m = FrameMargins(w_);
    if (m) {
      const QRect wanted = Wanted(w_, goal_, *m);
      if (ServerFrameOf(w_, *m) == wanted || ++corrections_ > kMaxCorrections) {
        pending_ = false;
        return;
      }
      Apply(w_, wanted, *m);
    }
    // Not framed yet, or just placed again: look once more shortly, in case the window
    // system tells of the frame by no event this keeper sees.
    if (++looks_ <= kMaxLooks) QTimer::singleShot(kLookAgainMs, this, [this] { QueueCheck(); });
  }

  QWidget& w_;
  TFrameGoal goal_;
  int corrections_ = 0;
  int looks_ = 0;
  bool pending_ = false;
  bool checkQueued_ = false;
};

// The X events that may tell of a window's frame, passed to the keepers waiting on it.
class TFrameEvents final : public QObject, public QAbstractNativeEventFilter {
 public:
  static TFrameEvents& Instance() {
    static QPointer<TFrameEvents> instance;
    if (!instance) {
      instance = new TFrameEvents(QCoreApplication::instance());
      QCoreApplication::instance()->installNativeEventFilter(instance);
    }
    return *instance;
  }
  std::vector<TFrameKeeper*> Keepers;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef KC_HAVE_XCB
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    xcb_window_t window = 0;
    switch (e->response_type & 0x7f) {
      case XCB_PROPERTY_NOTIFY: window = reinterpret_cast<const xcb_property_notify_event_t*>(e)->window; break;
      case XCB_REPARENT_NOTIFY: window = reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window; break;
      case XCB_CONFIGURE_NOTIFY: window = reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window; break;
      case XCB_MAP_NOTIFY: window = reinterpret_cast<const xcb_map_notify_event_t*>(e)->window; break;
      default: return false;
    }
    for (TFrameKeeper* keeper : Keepers)
      if (window != 0 && keeper->PendingWindow() == WId(window)) keeper->QueueCheck();
#else
    Q_UNUSED(type);
    Q_UNUSED(message);
#endif
    return false;
  }

 private:
  using QObject::QObject;
};

TFrameKeeper::TFrameKeeper(QWidget& w) : QObject(&w), w_(w) {
  setObjectName(QStringLiteral("kc_frame_keeper"));
  w.installEventFilter(this);
  if (OnXcb()) TFrameEvents::Instance().Keepers.push_back(this);
}

TFrameKeeper::~TFrameKeeper() {
  if (!OnXcb() || !QCoreApplication::instance()) return;
  std::erase(TFrameEvents::Instance().Keepers, this);
}

void PlaceGoal(QWidget& w, const TFrameGoal& goal) {
  TFrameKeeper* keeper = TFrameKeeper::Of(w);
  if (!keeper) keeper = new TFrameKeeper(w);
  keeper->Place(goal);
}

}  // namespace

void PlaceOuterFrame(QWidget& w, const QRect& frame) { PlaceGoal(w, {frame.topLeft(), frame.size(), false}); }

void MoveOuterFrame(QWidget& w, QPoint pos) { PlaceGoal(w, {pos, QSize(), false}); }

void CentreOuterFrame(QWidget& w, QSize outer) { PlaceGoal(w, {QPoint(), outer, true}); }

QRect OuterFrame(const QWidget& w) {
  if (const TFrameKeeper* keeper = TFrameKeeper::Of(w))
    if (std::optional<QRect> pending = keeper->PendingFrame()) return *pending;
  if (!w.isWindow()) return w.frameGeometry();
  return FrameOf(w, FrameMargins(w).value_or(QMargins()));
}

}  // namespace kc
