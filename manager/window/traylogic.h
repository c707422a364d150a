#pragma once

// What a click on the tray icon, the icon's menu and minimising do, decided
// from the window's state alone so the window code only carries it out.
namespace TrayLogic
{

// Whether the hidden window keeps out of the taskbar. It only tells how the
// window was hidden: by Hide or minimising (Never), or by a click on the
// icon (Default), which then takes two more clicks to come back.
enum class TaskbarEntry { Default, Never };

struct WindowState {
    bool showing = true; // on screen, minimised included
    TaskbarEntry taskbar = TaskbarEntry::Default;
    bool dialogOpen = false; // any modal box or dialog
    bool minimised = false;  // showing, but only as a taskbar entry
};

enum class ClickAction {
    BringForward,     // a box or dialog is open: the window and that box come forward
    Hide,             // hidden; taskbar entry unchanged
    MarkTaskbarNever, // stays hidden; taskbar entry := Never
    Show,             // taskbar entry := Default, shown and brought to the front
};

ClickAction iconClick(const WindowState &window);

struct MenuState {
    bool restoreEnabled = false;
    bool hideEnabled = false;
};

// The Restore and Hide items (Restore enabled whenever the window is not
// shown in full) each time the menu opens; Exit and the empty
// item are always enabled.
MenuState menuState(const WindowState &window);

// Minimising sends the window to the tray only when an icon is there to bring
// it back and no box or dialog is open (it would go with the window and leave
// nothing to answer); otherwise it only minimises.
bool minimiseHides(bool trayAvailable, bool dialogOpen);

} // namespace TrayLogic
