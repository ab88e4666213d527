#include "components/qt/x11frames.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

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

}  // namespace

namespace X11Frames {

std::optional<QRect> Screen() {
  xcb_connection_t* c = Connection();
  if (!c || QGuiApplication::screens().size() != 1) return std::nullopt;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

std::optional<QRect> Client(const QWidget& Window) {
  xcb_connection_t* c = Connection();
  const xcb_window_t w = WindowOf(Window);
  if (!c || w == XCB_NONE) return std::nullopt;
  auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  auto* place =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, Root(c), 0, 0), nullptr);
  std::optional<QRect> client;
  if (geometry && place)
    client = QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
  std::free(geometry);
  std::free(place);
  return client;
}

std::optional<QMargins> Frame(const QWidget& Window) {
  xcb_connection_t* c = Connection();
  const xcb_window_t w = WindowOf(Window);
  if (!c || w == XCB_NONE) return std::nullopt;
  const char name[] = "_NET_FRAME_EXTENTS";
  auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
  if (!atom) return std::nullopt;
  auto* property = xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
  std::free(atom);
  std::optional<QMargins> frame;
  if (property && xcb_get_property_value_length(property) == 16) {
    const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(property));
    frame = QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));  // left, right, top, bottom
  }
  std::free(property);
  return frame;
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

}  // namespace X11Frames
