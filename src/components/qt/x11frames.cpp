#include "components/qt/x11frames.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "components/core/placement.h"

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The X window of a widget that has one already; creating one here would move nothing.
xcb_window_t WindowOf(const QWidget& Window) {
  return Window.testAttribute(Qt::WA_WState_Created) ? static_cast<xcb_window_t>(Window.winId())
                                                     : XCB_NONE;
}

xcb_window_t Root(xcb_connection_t* c) {
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

struct TFree {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using TReply = std::unique_ptr<T, TFree>;

xcb_atom_t Atom(xcb_connection_t* c, const char* Name) {
  const TReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name), nullptr));
  return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window's property of the type given, as many as it has up to Most.
std::vector<std::uint32_t> Values(xcb_connection_t* c, xcb_window_t Window, const char* Name,
                                  xcb_atom_t Type, std::uint32_t Most) {
  // An error (a window gone) is taken here, not left for Qt to report.
  xcb_generic_error_t* error = nullptr;
  const TReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
      c, xcb_get_property(c, 0, Window, Atom(c, Name), Type, 0, Most), &error));
  std::free(error);
  if (!property || property->format != 32 || property->type != Type) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
  return {values, values + xcb_get_property_value_length(property.get()) / 4};
}

std::optional<QMargins> FrameOn(xcb_connection_t* c, xcb_window_t Window, const QRect& Screen,
                                QSize Client) {
  const std::vector<std::uint32_t> e =
      Values(c, Window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4);
  if (e.size() != 4) return std::nullopt;
  // left, right, top, bottom
  const TMargins m = FrameWithin(e[0], e[2], e[1], e[3], {Screen.width(), Screen.height()},
                                 {Client.width(), Client.height()});
  return QMargins(m.Left, m.Top, m.Right, m.Bottom);
}

bool Supports(xcb_connection_t* c, const char* Name) {
  const xcb_atom_t wanted = Atom(c, Name);
  for (std::uint32_t atom : Values(c, Root(c), "_NET_SUPPORTED", XCB_ATOM_ATOM, 1024))
    if (atom == wanted) return true;
  return false;
}

}  // namespace

namespace X11Frames {

std::optional<QRect> Screen() {
  xcb_connection_t* c = Connection();
  if (!c || QGuiApplication::screens().size() != 1) return std::nullopt;
  // The root window has the screen's size as it is now; the connection's set-up data keeps the
  // size it had when the program started.
  const TReply<xcb_get_geometry_reply_t> root(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, Root(c)), nullptr));
  if (!root) return std::nullopt;
  return QRect(0, 0, root->width, root->height);
}

QRect WorkArea(const QRect& Screen) {
  xcb_connection_t* c = Connection();
  const TRect screen = Bounds(Screen.x(), Screen.y(), Screen.width(), Screen.height());
  if (!c) return Screen;
  // Four values for each desktop; the first four where the current one is not said.
  const std::vector<std::uint32_t> current =
      Values(c, Root(c), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, 1);
  const std::vector<std::uint32_t> areas =
      Values(c, Root(c), "_NET_WORKAREA", XCB_ATOM_CARDINAL, 4096);
  std::size_t at = current.empty() ? 0 : 4 * std::size_t{current[0]};
  if (at + 4 > areas.size()) at = 0;
  if (areas.size() < 4) return Screen;
  const TRect w = WorkAreaWithin(areas[at], areas[at + 1], areas[at + 2], areas[at + 3], screen);
  return {w.Left, w.Top, w.Width(), w.Height()};
}

std::optional<QRect> Client(const QWidget& Window) {
  xcb_connection_t* c = Connection();
  const xcb_window_t w = WindowOf(Window);
  if (!c || w == XCB_NONE) return std::nullopt;
  const TReply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
  const TReply<xcb_translate_coordinates_reply_t> place(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, Root(c), 0, 0), nullptr));
  if (!geometry || !place) return std::nullopt;
  return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

std::optional<QMargins> Frame(const QWidget& Window, QSize Client) {
  xcb_connection_t* c = Connection();
  const xcb_window_t w = WindowOf(Window);
  const std::optional<QRect> screen = Screen();
  if (!c || w == XCB_NONE || !screen) return std::nullopt;
  return FrameOn(c, w, *screen, Client);
}

std::optional<QMargins> FrameToCome(const QWidget& Window, QSize Client) {
  xcb_connection_t* c = Connection();
  const xcb_window_t w = WindowOf(Window);
  const std::optional<QRect> screen = Screen();
  if (!c || w == XCB_NONE || !screen || !Supports(c, "_NET_REQUEST_FRAME_EXTENTS"))
    return std::nullopt;
  // What a frame it had before left there is not the answer.
  const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
  xcb_delete_property(c, w, extents);
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = w;
  request.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(c, 0, Root(c),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(c);
  // The window manager answers by setting the property, as soon as it reads the request, and the
  // server tells of the change on the connection (Qt hears the property changes of its windows).
  // The property is read again each time news comes on the connection, which Qt's own thread
  // then takes, and a last time when a little while has passed without the answer.
  pollfd news{xcb_get_file_descriptor(c), POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  for (;;) {
    if (std::optional<QMargins> frame = FrameOn(c, w, *screen, Client)) return frame;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    poll(&news, 1, static_cast<int>(left.count()));
  }
}

void MoveFrame(const QWidget& Window, QPoint TopLeft, const QMargins& Frame) {
  xcb_connection_t* c = Connection();
  const xcb_window_t w = WindowOf(Window);
  if (!c || w == XCB_NONE) return;
  // Qt has told the window manager that the place asked for is the client area's.
  const QPoint client = TopLeft + QPoint(Frame.left(), Frame.top());
  const std::uint32_t place[] = {std::uint32_t(client.x()), std::uint32_t(client.y())};
  xcb_configure_window(c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
  xcb_flush(c);
}

// A window manager names a window of its own on the root window, which names itself too.
bool WithoutWindowManager() {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  const std::vector<std::uint32_t> check =
      Values(c, Root(c), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 1);
  return check.empty() ||
         Values(c, check[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 1) != check;
}

void GiveKeyboard(const QWidget& Window) {
  xcb_connection_t* c = Connection();
  const xcb_window_t w = WindowOf(Window);
  if (!c || w == XCB_NONE) return;
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
  xcb_flush(c);
}

void SetIconName(const QWidget& Window, const QString& Name) {
  xcb_connection_t* c = Connection();
  const xcb_window_t w = WindowOf(Window);
  if (!c || w == XCB_NONE) return;
  const QByteArray latin1 = Name.toLatin1();
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                      std::uint32_t(latin1.size()), latin1.constData());
}

}  // namespace X11Frames
