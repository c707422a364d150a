#include "traylogic.h"

namespace TrayLogic
{

ClickAction iconClick(const WindowState &window)
{
    if (window.dialogOpen)
        return ClickAction::BringForward;
    // Left minimised while no tray host was there: a click brings it back.
    if (window.showing && window.minimised)
        return ClickAction::Show;
    if (window.showing)
        return ClickAction::Hide;
    return window.taskbar == TaskbarEntry::Never ? ClickAction::Show : ClickAction::MarkTaskbarNever;
}

MenuState menuState(const WindowState &window)
{
    if (window.showing)
        return {window.minimised, !window.dialogOpen};
    // Hidden by a click on the icon, Hide stays enabled though it has nothing to do.
    return {true, window.taskbar == TaskbarEntry::Default};
}

bool minimiseHides(bool trayAvailable, bool dialogOpen)
{
    return trayAvailable && !dialogOpen;
}

} // namespace TrayLogic
