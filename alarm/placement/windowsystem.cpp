/*
 * Speaks to the X server directly, over the connection Qt already holds. Where there is no such
 * connection, or the build lacks xcb, the functions do nothing or answer "cannot tell". Requests
 * are only queued until something flushes them or waits for a reply; the queries here wait, and
 * free the reply themselves. Apart from fillBeforePainting, the functions that take a window leave
 * one without a native handle alone.
 */
#include "placement/windowsystem.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#if QT_CONFIG(xcb)
namespace
{

xcb_connection_t *x11()
{
    // Null before the application object exists and on another platform plugin such as Wayland;
    // callers take null as "no X server".
    const auto *app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only
    // when the request fails. Each call waits for a round trip.
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

} // namespace
#endif

void flushWindowSystem()
{
#if QT_CONFIG(xcb)
    if (xcb_connection_t *c = x11())
        xcb_flush(c);
#endif
}

void clearCaption(QWidget *window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t *c = x11();
    // The handle is tested first because winId() would create a native window as a side effect.
    if (!c || !window->windowHandle())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    // Replacing with zero elements leaves each property present but empty, which is not the same
    // as deleting it.
    for (const char *name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
        if (const xcb_atom_t property = atom(c, name); property != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, property, utf8, 8, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
#else
    Q_UNUSED(window);
#endif
}

std::optional<QPoint> windowSystemPosition(QWidget *window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t *c = x11();
    if (!c || !window->windowHandle())
        return std::nullopt;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return std::nullopt;
    // Translates the window's own (0, 0) into root coordinates, so the answer holds however deep a
    // window manager has nested the window in its frames.
    const auto cookie =
        xcb_translate_coordinates(c, static_cast<xcb_window_t>(window->winId()), screen->root, 0, 0);
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(c, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint at(reply->dst_x, reply->dst_y);
    std::free(reply);
    return at;
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

bool takenByWindowManager(QWidget *window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t *c = x11();
    if (!c || !window->windowHandle())
        return false;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    if (wmState == XCB_ATOM_NONE)
        return false;
    // Both requests go out before either reply is awaited, so the two answers cost one round trip.
    const auto attributesCookie = xcb_get_window_attributes(c, id);
    // The length counts 32-bit units: 1 fetches just the four bytes tested below. A window without
    // the property yields format 0, hence false.
    const auto stateCookie = xcb_get_property(c, 0, id, wmState, wmState, 0, 1);
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(c, attributesCookie, nullptr);
    xcb_get_property_reply_t *state = xcb_get_property_reply(c, stateCookie, nullptr);
    // WM_STATE's first field: 1 NormalState, 3 IconicState; 0 WithdrawnState.
    const bool given = state && state->format == 32 && xcb_get_property_value_length(state) >= 4 &&
                       *static_cast<const std::uint32_t *>(xcb_get_property_value(state)) != 0;
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    std::free(state);
    return given && shown;
#else
    Q_UNUSED(window);
    return false;
#endif
}

void fillBeforePainting(QWidget *window, const QColor &colour)
{
#if QT_CONFIG(xcb)
    xcb_connection_t *c = x11();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!geometry)
        return;
    const std::uint8_t depth = geometry->depth;
    std::free(geometry);
    // The true-colour visuals Qt picks: 8 bits a channel, alpha on top in 32 bits.
    if (depth != 24 && depth != 32)
        return;
    // For #336699 the pixel is 0x336699 at depth 24 and 0xff336699 at depth 32; without the top
    // byte the latter would be fully transparent.
    std::uint32_t pixel = colour.rgb() & 0xffffffu;
    if (depth == 32)
        pixel |= 0xff000000u;
    xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXEL, &pixel);
#else
    Q_UNUSED(window);
    Q_UNUSED(colour);
#endif
}
