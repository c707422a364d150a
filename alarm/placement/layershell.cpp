#include "placement/layershell.h"

#include "sessionplatform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// The protocol names an argument "namespace", a word C++ keeps for itself.
#define namespace layerNamespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace

namespace
{

// Newest version used here: 4 brings focus on demand.
constexpr uint32_t kShellVersion = 4;
// Configure events after the first (a new size) are taken this often.
constexpr int kDispatchMs = 200;
// A compositor answers the first commit within one round trip; a few more are patience.
constexpr int kConfigureRoundTrips = 3;
// Above full-screen windows too (a video, a presentation): wlroots draws the top layer
// below them, so an alarm there would stay unseen until full screen ends.
constexpr uint32_t kLayer = ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY;

const char *const kNamespace = "brevimo-alarm";

struct Probe {
    bool found = false;
};

void probeGlobal(void *data, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0)
        static_cast<Probe *>(data)->found = true;
}

void ignoreGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener probeListener = {probeGlobal, ignoreGlobalRemove};

QPlatformNativeInterface *native()
{
    return QGuiApplication::platformNativeInterface();
}

} // namespace

bool LayerShell::offered()
{
    if (!SessionPlatform::fromEnvironment().wayland)
        return false;
    wl_display *d = wl_display_connect(nullptr);
    if (!d)
        return false;
    Probe probe;
    wl_registry *r = wl_display_get_registry(d);
    wl_registry_add_listener(r, &probeListener, &probe);
    wl_display_roundtrip(d);
    wl_registry_destroy(r);
    wl_display_disconnect(d);
    return probe.found;
}

std::unique_ptr<LayerShell> LayerShell::create()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland") || !native())
        return {};
    auto *display = static_cast<wl_display *>(native()->nativeResourceForIntegration("wl_display"));
    if (!display)
        return {};
    std::unique_ptr<LayerShell> layer(new LayerShell(display));
    if (!layer->bind())
        return {};
    return layer;
}

void LayerShell::attach(QWidget *target, std::function<QRect()> where)
{
    place = std::move(where);
    // Qt leaves a window's surface without a shell role only when asked this way.
    qputenv("QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT", "1");
    widget = target;
    widget->setWindowFlag(Qt::BypassWindowManagerHint, true);
    widget->winId();
    window = widget->windowHandle();
    window->installEventFilter(this);
    widget->installEventFilter(this);
}

LayerShell::LayerShell(wl_display *display) : display(display)
{
    auto *timer = new QTimer(this);
    timer->setInterval(kDispatchMs);
    connect(timer, &QTimer::timeout, this, &LayerShell::dispatch);
    timer->start();
}

LayerShell::~LayerShell()
{
    dropRole();
    if (shell) {
        if (shellVersion >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION)
            zwlr_layer_shell_v1_destroy(shell);
        else
            wl_proxy_destroy(reinterpret_cast<wl_proxy *>(shell));
    }
    if (registry)
        wl_registry_destroy(registry);
    if (queue) {
        wl_display_flush(display);
        wl_event_queue_destroy(queue);
    }
}

void LayerShell::onGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface,
                          uint32_t version)
{
    auto *self = static_cast<LayerShell *>(data);
    if (self->shell || std::strcmp(interface, zwlr_layer_shell_v1_interface.name) != 0)
        return;
    self->shellVersion = std::min(version, kShellVersion);
    self->shell = static_cast<zwlr_layer_shell_v1 *>(
        wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, self->shellVersion));
}

void LayerShell::onGlobalRemove(void *, wl_registry *, uint32_t) {}

bool LayerShell::bind()
{
    // A queue of our own: Qt dispatches its queue, never ours, and the other way round.
    queue = wl_display_create_queue(display);
    auto *wrapped = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapped), queue);
    registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    static const wl_registry_listener listener = {onGlobal, onGlobalRemove};
    wl_registry_add_listener(registry, &listener, this);
    wl_display_roundtrip_queue(display, queue);
    return shell != nullptr;
}

void LayerShell::onConfigure(void *data, zwlr_layer_surface_v1 *surface, uint32_t serial, uint32_t width,
                             uint32_t height)
{
    auto *self = static_cast<LayerShell *>(data);
    zwlr_layer_surface_v1_ack_configure(surface, serial);
    self->waitingForConfigure = false;
    self->configured = QSize(int(width), int(height));
    emit self->configuredChanged();
}

void LayerShell::onClosed(void *data, zwlr_layer_surface_v1 *)
{
    auto *self = static_cast<LayerShell *>(data);
    self->dropRole();
    emit self->closedByCompositor();
}

void LayerShell::giveRole()
{
    auto *surface = static_cast<wl_surface *>(native()->nativeResourceForWindow("surface", window));
    if (!surface || (layer && surface == roleSurface))
        return;
    dropRole();
    layer = zwlr_layer_shell_v1_get_layer_surface(shell, surface, nullptr, kLayer, kNamespace);
    static const zwlr_layer_surface_v1_listener listener = {onConfigure, onClosed};
    zwlr_layer_surface_v1_add_listener(layer, &listener, this);
    roleSurface = surface;
    zwlr_layer_surface_v1_set_anchor(layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // Moved clear of panels, reserving nothing for itself.
    zwlr_layer_surface_v1_set_exclusive_zone(layer, 0);
    // The keys work once the window is clicked; typing elsewhere is never taken.
    if (shellVersion >= 4)
        zwlr_layer_surface_v1_set_keyboard_interactivity(
            layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND);
    size = QSize();
    waitingForConfigure = true;
    follow();
    // The first commit carries no picture: the compositor answers with the size to draw.
    wl_surface_commit(surface);
    for (int i = 0; i < kConfigureRoundTrips && waitingForConfigure; ++i)
        if (wl_display_roundtrip_queue(display, queue) < 0)
            break;
    if (waitingForConfigure)
        std::fprintf(stderr, "BVOalarm: the compositor did not place the alarm window\n");
}

void LayerShell::dropRole()
{
    if (!layer)
        return;
    zwlr_layer_surface_v1_destroy(layer);
    layer = nullptr;
    roleSurface = nullptr;
    waitingForConfigure = false;
    wl_display_flush(display);
}

void LayerShell::follow()
{
    if (!layer || !widget)
        return;
    // The place is worked out as on X11, from the screen's corner; the
    // compositor measures the same distances from its work area's corner.
    const QScreen *screen = widget->screen();
    const QRect area = screen ? screen->geometry() : QRect();
    const QRect g = place ? place() : widget->geometry();
    const QMargins m(0, 0, std::max(0, area.x() + area.width() - g.x() - g.width()),
                     std::max(0, area.y() + area.height() - g.y() - g.height()));
    // "Fade" grows the window from its foot, which stays put.
    if (widget->size() == size && m == margin)
        return;
    size = widget->size();
    margin = m;
    zwlr_layer_surface_v1_set_size(layer, uint32_t(size.width()), uint32_t(size.height()));
    zwlr_layer_surface_v1_set_margin(layer, m.top(), m.right(), m.bottom(), m.left());
    if (!waitingForConfigure) {
        wl_surface_commit(roleSurface);
        wl_display_flush(display);
    }
}

void LayerShell::dispatch()
{
    if (queue)
        wl_display_dispatch_queue_pending(display, queue);
}

bool LayerShell::eventFilter(QObject *watched, QEvent *event)
{
    if (window && watched == window) {
        // Before Qt draws into a new surface, which it makes each time the window shows.
        if (event->type() == QEvent::Expose && window->isVisible())
            giveRole();
        else if (event->type() == QEvent::Hide)
            dropRole();
        else if (event->type() == QEvent::PlatformSurface &&
                 static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                     QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            dropRole();
    } else if (widget && watched == widget &&
               (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}
