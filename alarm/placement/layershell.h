#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class QWidget;
class QWindow;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_surface;
struct zwlr_layer_shell_v1;
struct zwlr_layer_surface_v1;

// The alarm window as a layer-shell surface where the Wayland compositor offers
// the protocol (sway and other wlroots desktops, KDE): the one way a Wayland
// client can stand in a corner of the screen, above the windows. Qt is asked
// for a surface without a shell role, and this gives it the layer role each
// time it shows; the window's own geometry, worked out as on X11, becomes the
// margins from the bottom-right corner.
class LayerShell : public QObject
{
    Q_OBJECT

public:
    // Whether this session's compositor offers the protocol, asked over a short
    // connection of its own (before Qt connects). False outside Wayland.
    static bool offered();

    // The protocol on Qt's own connection, when Qt runs on Wayland and the
    // compositor offers it; nothing otherwise (X11, other compositors). Call
    // before any window is created.
    static std::unique_ptr<LayerShell> create();

    // Makes window, not yet shown, a layer surface each time it shows, kept
    // where place() says on the screen (a position Qt itself forgets on Wayland).
    void attach(QWidget *window, std::function<QRect()> place);

    ~LayerShell() override;

    // The size and margins last asked for, and the size the compositor gave.
    QSize requestedSize() const { return size; }
    QMargins margins() const { return margin; }
    QSize configuredSize() const { return configured; }

signals:
    // The compositor set the surface's size (first, or again).
    void configuredChanged();
    // The compositor will not show the surface any more (its output went away).
    void closedByCompositor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LayerShell(wl_display *display);
    bool bind();
    void giveRole();
    void dropRole();
    void follow();
    void dispatch();

    static void onGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface,
                         uint32_t version);
    static void onGlobalRemove(void *data, wl_registry *registry, uint32_t name);
    static void onConfigure(void *data, zwlr_layer_surface_v1 *surface, uint32_t serial, uint32_t width,
                            uint32_t height);
    static void onClosed(void *data, zwlr_layer_surface_v1 *surface);

    QPointer<QWidget> widget;
    QPointer<QWindow> window;
    std::function<QRect()> place;
    wl_display *display;
    wl_event_queue *queue = nullptr;
    wl_registry *registry = nullptr;
    zwlr_layer_shell_v1 *shell = nullptr;
    uint32_t shellVersion = 0;
    zwlr_layer_surface_v1 *layer = nullptr;
    wl_surface *roleSurface = nullptr;
    bool waitingForConfigure = false;
    QSize size;
    QMargins margin;
    QSize configured;
};
