// Room for a window's caption: a window manager elides a caption wider than its title bar,
// so every window is at least as wide as its caption and frame buttons need.
#pragma once
#include <QString>
#include <QWidget>

namespace pk {

// The width a title bar of a typical desktop needs for `title`: the text in a bold face of
// the program's font, and the window's icon and its minimise, maximise and close buttons.
int CaptionRoom(const QString& title);

// Makes `window` at least CaptionRoom of its caption wide, a fixed width included. A
// message box gets the room through its buttons' row, which its own sizing respects.
void WidenToCaption(QWidget* window);

}  // namespace pk
