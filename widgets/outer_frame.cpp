// SPDX-License-Identifier: GPL-3.0-or-later
// A placement is a goal kept by a small object beside the window: applied at once with the
// frame margins known now, and checked again whenever the window is shown, moved, resized
// or painted, and whenever the X server reports a change to it (a property such as
// _NET_FRAME_EXTENTS, a reparenting, a configure, a map), until the window's frame matches
// it; from then on (or once the checks run out) the window is wherever it really is, as
// its configure events report it, and whoever asked to hear of it is told that the
// placement is done (elsewhere than on xcb: when the window is next shown). Under X11
// the margins are read from the window manager's _NET_FRAME_EXTENTS directly: the
// toolkit keeps the margins it read before the window was framed until the window is
// next configured. A window manager that does
// not publish them (twm), and no window manager at all, give the margins by the window
// tree once the window is mapped: the frame is the window's ancestor that is a child of
// the root window. The window tree is read with the server grabbed, so that the window
// and its frame are measured at one moment (the window manager moves the frame between
// two unguarded reads), and a check compares the frame with the inner geometry of that
// same moment. A correction is judged by the window manager's answer: while the window
// stays where it was when the correction was asked for, it is waited for (for a while),
// not asked again and counted. The X server counts in device pixels, the toolkit in
// logical ones (see device_pixels.h): every geometry and margin read from the server or
// asked of it is converted. Windows are placed by their inner geometry, which the window manager
// keeps where it is asked to be. Only the xcb platform keeps goals; under Wayland no
// position can be set or read, and a window's frame is its client area (the
// decorations are drawn round it); elsewhere the margins are final at once.
#include "widgets/outer_frame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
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

#include "widgets/device_pixels.h"

namespace kc {

namespace {

// A window manager that keeps moving the window elsewhere is not fought beyond this.
constexpr int kMaxCorrections = 3;
// A shown window whose frame is not known yet is looked at again this often, this many
// times; then it counts as where it is.
constexpr int kLookAgainMs = 50;
constexpr int kMaxLooks = 200;
// A correction the window manager has not answered in this time is asked for again.
constexpr int kAnswerWaitMs = 1000;

struct TFrameGoal {
  QPoint Pos;
  QSize Size;  // the outer size; invalid: the window keeps its inner size
  bool Centred = false;
};

// The window's property that holds the last frame margins the window manager gave.
constexpr char kLastMargins[] = "kc_frame_margins";

bool OnXcb() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

#ifdef KC_HAVE_XCB
xcb_connection_t* XConnection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// One atom of the connection, looked up once.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  free(r);
  return a;
}

struct TAtoms {
  xcb_atom_t FrameExtents, Supported, SupportingWmCheck;
};
const TAtoms& Atoms(xcb_connection_t* c) {
  static const TAtoms atoms{Atom(c, "_NET_FRAME_EXTENTS"), Atom(c, "_NET_SUPPORTED"),
                            Atom(c, "_NET_SUPPORTING_WM_CHECK")};
  return atoms;
}

// The values of a property of 32-bit items of type type (at most max of them).
std::vector<uint32_t> Property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                 uint32_t max) {
  std::vector<uint32_t> values;
  if (property == XCB_ATOM_NONE) return values;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, max), nullptr);
  if (r && r->format == 32 && r->type == type) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
    values.assign(v, v + xcb_get_property_value_length(r) / 4);
  }
  free(r);
  return values;
}

// A window's geometry in device pixels on its root window, and that root window.
struct TServerRect {
  QRect Rect;
  xcb_window_t Root = 0;
};

// The native window's inner geometry as the X server has it now, in device pixels on the
// root window (the toolkit's copy may still hold a request the window manager has not
// carried out).
std::optional<TServerRect> ServerInner(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  std::optional<TServerRect> r;
  if (g) {
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, g->root, 0, 0), nullptr);
    if (t) r = TServerRect{QRect(t->dst_x, t->dst_y, g->width, g->height), g->root};
    free(t);
  }
  free(g);
  return r;
}

// An inner geometry read from the server, in w's logical pixels.
QRect LogicalInner(const QWidget& w, const TServerRect& inner) {
  return ToLogicalPixels(inner.Rect, ScreenScales(), ScreenScaleOf(w));
}

// The inner geometry of w's native window now, in logical pixels.
std::optional<QRect> ServerGeometry(const QWidget& w) {
  xcb_connection_t* c = XConnection();
  const WId window = w.internalWinId();
  if (!c || window == 0) return std::nullopt;
  const std::optional<TServerRect> inner = ServerInner(c, xcb_window_t(window));
  if (!inner) return std::nullopt;
  return LogicalInner(w, *inner);
}

// Asks for the inner geometry r (logical pixels) directly (the window manager decides).
void RequestGeometry(const QWidget& w, const QRect& r) {
  xcb_connection_t* c = XConnection();
  const WId window = w.internalWinId();
  if (!c || window == 0) return;
  const QRect device = ToDevicePixels(r, ScreenScales(), ScreenScaleOf(w));
  const uint32_t values[] = {uint32_t(device.x()), uint32_t(device.y()), uint32_t(std::max(1, device.width())),
                             uint32_t(std::max(1, device.height()))};
  xcb_configure_window(c, xcb_window_t(window),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(c);
}

// The window manager's _NET_FRAME_EXTENTS of the native window, when it has set them, in
// device pixels.
std::optional<QMargins> NetFrameExtents(xcb_connection_t* c, xcb_window_t window) {
  const std::vector<uint32_t> v = Property32(c, window, Atoms(c).FrameExtents, XCB_ATOM_CARDINAL, 4);
  // left, right, top, bottom; no frame is wider than 1024 pixels
  if (v.size() != 4 || !std::all_of(v.begin(), v.end(), [](uint32_t x) { return x < 1024; })) return std::nullopt;
  return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// Whether a running window manager says it publishes _NET_FRAME_EXTENTS (its check
// window names itself, and the atom is among the supported ones).
bool WmPublishesFrameExtents(xcb_connection_t* c, xcb_window_t root) {
  const TAtoms& a = Atoms(c);
  const std::vector<uint32_t> check = Property32(c, root, a.SupportingWmCheck, XCB_ATOM_WINDOW, 1);
  if (check.size() != 1 || Property32(c, check[0], a.SupportingWmCheck, XCB_ATOM_WINDOW, 1) != check) return false;
  const std::vector<uint32_t> supported = Property32(c, root, a.Supported, XCB_ATOM_ATOM, 4096);
  return std::find(supported.begin(), supported.end(), a.FrameExtents) != supported.end();
}

// Holds the X server for this connection alone while it lives: what is read meanwhile
// is one moment's state.
class TServerGrab {
 public:
  explicit TServerGrab(xcb_connection_t* c) : c_(c) { xcb_grab_server(c_); }
  ~TServerGrab() {
    xcb_ungrab_server(c_);
    xcb_flush(c_);
  }
  TServerGrab(const TServerGrab&) = delete;
  TServerGrab& operator=(const TServerGrab&) = delete;

 private:
  xcb_connection_t* c_;
};

bool Viewable(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  free(a);
  return viewable;
}

// The margins of a mapped window's frame by the window tree, in device pixels: the
// distance to the outer edges of its ancestor that is a child of the root window (none
// when no window manager has reparented it).
std::optional<QMargins> TreeMargins(xcb_connection_t* c, xcb_window_t window, const TServerRect& inner) {
  xcb_window_t frame = window;
  for (int depth = 0; depth < 64; ++depth) {
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr);
    if (!t) return std::nullopt;
    const xcb_window_t parent = t->parent;
    free(t);
    if (parent == inner.Root || parent == XCB_WINDOW_NONE) break;
    frame = parent;
  }
  if (frame == window) return QMargins();
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
  if (!g) return std::nullopt;
  const QRect outer(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
  free(g);
  const QRect& in = inner.Rect;
  const QMargins m(in.left() - outer.left(), in.top() - outer.top(), outer.right() - in.right(),
                   outer.bottom() - in.bottom());
  if (std::min({m.left(), m.top(), m.right(), m.bottom()}) < 0) return std::nullopt;  // not settled yet
  return m;
}

// The margins of the frame of w as the X server tells them now, in logical pixels; when
// they come from the window tree, also w's inner geometry they were measured against.
std::optional<QMargins> ServerMargins(const QWidget& w, std::optional<QRect>* measuredInner) {
  xcb_connection_t* c = XConnection();
  const WId id = w.internalWinId();
  if (!c || id == 0) return std::nullopt;
  const auto window = xcb_window_t(id);
  std::optional<QMargins> m = NetFrameExtents(c, window);
  // Without them: by the tree once mapped (a window manager frames a window before it maps
  // it), unless the window manager will still publish them.
  if (!m) {
    std::optional<TServerRect> inner;
    {
      const TServerGrab grab(c);
      if (!Viewable(c, window)) return std::nullopt;
      inner = ServerInner(c, window);
      if (!inner || WmPublishesFrameExtents(c, inner->Root)) return std::nullopt;
      m = TreeMargins(c, window, *inner);
    }
    if (m && measuredInner) *measuredInner = LogicalInner(w, *inner);
  }
  if (!m) return std::nullopt;
  return ToLogicalPixels(*m, ScreenScaleOf(w).Factor);
}
#endif

// The margins of w's frame, when known, in logical pixels. Under X11 only the window
// manager's own word counts, or the window tree where it gives none (the toolkit's guess
// from the tree is wrong while the window is being framed), and the last word it gave
// stays good while the window is hidden (the window manager withdraws it then). Under
// Wayland the client area counts as the whole window. measuredInner, when given, receives
// the inner geometry the margins were measured against, when they were measured now.
std::optional<QMargins> FrameMargins(const QWidget& w, std::optional<QRect>* measuredInner = nullptr) {
  if (OnWayland()) return QMargins();
  if (!OnXcb()) {
    const QRect frame = w.frameGeometry(), inner = w.geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
  }
#ifdef KC_HAVE_XCB
  if (std::optional<QMargins> m = ServerMargins(w, measuredInner)) {
    // A note kept on the window, not a change to it.
    const_cast<QWidget&>(w).setProperty(kLastMargins, QVariant::fromValue(*m));
    return m;
  }
#endif
  const QVariant last = w.property(kLastMargins);
  if (last.isValid()) return last.value<QMargins>();
  return std::nullopt;  // not framed yet
}

bool FixedSize(const QWidget& w) { return w.minimumSize() == w.maximumSize(); }

// The frame of w with the margins m. A window of fixed size has the size it was given: at
// a fractional scale factor the window manager may round its device size another way.
QRect FrameOf(const QWidget& w, const QMargins& m) {
  const QRect inner = w.geometry();
  return QRect(inner.topLeft(), FixedSize(w) ? w.minimumSize() : inner.size()).marginsAdded(m);
}

// Whether the frames a and b are the same but for the rounding of device pixels: exactly
// at a whole scale factor, within a pixel on each edge at a fractional one.
bool SameFrame(const QWidget& w, const QRect& a, const QRect& b) {
  const qreal factor = ScreenScaleOf(w).Factor;
  if (factor == qRound(factor)) return a == b;
  const auto near = [](int x, int y) { return std::abs(x - y) <= 1; };
  return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.right(), b.right()) &&
         near(a.bottom(), b.bottom());
}

// The frame as the X server has it, for a shown native window (measured: the inner
// geometry read together with the margins m, if they were).
QRect ServerFrameOf(const QWidget& w, const QMargins& m, const std::optional<QRect>& measured) {
  if (measured) return measured->marginsAdded(m);
#ifdef KC_HAVE_XCB
  if (OnXcb() && w.isVisible())
    if (std::optional<QRect> inner = ServerGeometry(w)) return inner->marginsAdded(m);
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
  if (FixedSize(w)) w.setFixedSize(inner.size());
  if (OnWayland()) {
    w.resize(inner.size());  // the compositor alone places windows
    return;
  }
  w.setGeometry(inner);
#ifdef KC_HAVE_XCB
  // The toolkit passes on no request for a geometry it believes the window has already.
  if (OnXcb() && w.isVisible()) RequestGeometry(w, inner);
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
    tellShown_ = !OnXcb();
    corrections_ = 0;
    looks_ = 0;
    asked_.reset();
    looker_.stop();
    const std::optional<QMargins> m = FrameMargins(w_);
    pending_ = OnXcb();
    Apply(w_, Wanted(w_, goal_, m.value_or(QMargins())), m.value_or(QMargins()));
    // A hidden window passes its geometry on only when shown; pass it now, so that a
    // maximized window restores to this placement.
    if (QWindow* native = w_.windowHandle(); native && !OnWayland()) native->setGeometry(w_.geometry());
  }

  // Moves the window to pos, its size kept: the outer size the placement not carried out
  // yet asks for (its frame's margins may not be known yet), else the inner size.
  void Move(QPoint pos) { Place({pos, pending_ ? goal_.Size : QSize(), false}); }

  // The goal while the placement is not carried out yet (margins: the window's frame
  // margins now, if known): what the window is about to be, for placing other windows
  // beside it, rather than a geometry the window manager has not answered yet.
  std::optional<QRect> PendingFrame(const std::optional<QMargins>& margins) const {
    if (!pending_ || (w_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
      return std::nullopt;
    return Wanted(w_, goal_, margins.value_or(QMargins()));
  }

  // The X window this keeper waits on a frame for; 0 when none.
  WId PendingWindow() const { return pending_ ? w_.internalWinId() : 0; }

  void QueueCheck() {
    if (!pending_ || checkQueued_) return;
    checkQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { Check(); }, Qt::QueuedConnection);
  }

  void AddListener(QObject& context, std::function<void()> placed) {
    listeners_.push_back({QPointer<QObject>(&context), std::move(placed)});
  }

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
        if (tellShown_) {
          tellShown_ = false;
          TellPlaced();
        }
        QueueCheck();
        break;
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
    std::optional<QRect> measured;
    const std::optional<QMargins> m = FrameMargins(w_, &measured);
    if (m) {
      const QRect wanted = Wanted(w_, goal_, *m);
      const QRect server = ServerFrameOf(w_, *m, measured);
      if (SameFrame(w_, server, wanted)) {
        // Done once the toolkit has heard of it too (its geometry follows the server's
        // configure events): until then OuterFrame keeps to the goal.
        if (SameFrame(w_, FrameOf(w_, *m), wanted)) return Settle();
      } else if (!Unanswered(server, wanted)) {
        if (++corrections_ > kMaxCorrections) {
          Settle();
          return;
        }
        Apply(w_, wanted, *m);
        asked_ = TAsked{server, wanted, QElapsedTimer()};
        asked_->Since.start();
      }
    }
    // Not framed yet, or just placed again: look again shortly, in case the window system
    // tells of the frame by no event this keeper sees.
    if (!looker_.isActive()) looker_.start();
  }

  // Whether the last correction, asked for the frame wanted while the window's frame was
  // at server, is still to be answered: the frame has not moved since, and not for long.
  bool Unanswered(const QRect& server, const QRect& wanted) const {
    return asked_ && asked_->From == server && asked_->For == wanted && !asked_->Since.hasExpired(kAnswerWaitMs);
  }

  // Every look so far found the frame unknown or not where it should be: from now on the
  // window is where it really is.
  void LookAgain() {
    if (++looks_ >= kMaxLooks) Settle();
    else QueueCheck();
  }

  void Settle() {
    pending_ = false;
    looker_.stop();
    TellPlaced();
  }

  // The listeners hear of it from the event loop, once this keeper's state is whole (a
  // listener may place the window again), and a listener added meanwhile hears of it too.
  void TellPlaced() {
    QMetaObject::invokeMethod(
        this,
        [this] {
          std::erase_if(listeners_, [](const TListener& l) { return l.Context.isNull(); });
          const std::vector<TListener> now = listeners_;
          for (const TListener& l : now)
            if (l.Context) l.Placed();
        },
        Qt::QueuedConnection);
  }

  struct TListener {
    QPointer<QObject> Context;
    std::function<void()> Placed;
  };

  // The last correction asked of the window manager: the frame it found, the frame it
  // asked for, and since when.
  struct TAsked {
    QRect From, For;
    QElapsedTimer Since;
  };

  QWidget& w_;
  TFrameGoal goal_;
  std::optional<TAsked> asked_;
  std::vector<TListener> listeners_;
  QTimer looker_;
  int corrections_ = 0;
  int looks_ = 0;
  bool pending_ = false;
  bool tellShown_ = false;  // (not on xcb) the placement is told of at the next show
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
  looker_.setInterval(kLookAgainMs);
  connect(&looker_, &QTimer::timeout, this, [this] { LookAgain(); });
  w.installEventFilter(this);
  if (OnXcb()) TFrameEvents::Instance().Keepers.push_back(this);
}

TFrameKeeper::~TFrameKeeper() {
  if (!OnXcb() || !QCoreApplication::instance()) return;
  std::erase(TFrameEvents::Instance().Keepers, this);
}

TFrameKeeper& KeeperOf(QWidget& w) {
  TFrameKeeper* keeper = TFrameKeeper::Of(w);
  return keeper ? *keeper : *new TFrameKeeper(w);
}

void PlaceGoal(QWidget& w, const TFrameGoal& goal) { KeeperOf(w).Place(goal); }

}  // namespace

void PlaceOuterFrame(QWidget& w, const QRect& frame) { PlaceGoal(w, {frame.topLeft(), frame.size(), false}); }

void MoveOuterFrame(QWidget& w, QPoint pos) { KeeperOf(w).Move(pos); }

void CentreOuterFrame(QWidget& w, QSize outer) { PlaceGoal(w, {QPoint(), outer, true}); }

void WhenPlaced(QWidget& w, QObject& context, std::function<void()> placed) {
  KeeperOf(w).AddListener(context, std::move(placed));
}

bool WindowPositionsKnown() { return !OnWayland(); }

QRect OuterFrame(const QWidget& w) {
  const TFrameKeeper* keeper = TFrameKeeper::Of(w);
  if (!keeper && !w.isWindow()) return w.frameGeometry();
  const std::optional<QMargins> margins = FrameMargins(w);
  if (keeper)
    if (std::optional<QRect> pending = keeper->PendingFrame(margins)) return *pending;
  if (!w.isWindow()) return w.frameGeometry();
  return FrameOf(w, margins.value_or(QMargins()));
}

}  // namespace kc
