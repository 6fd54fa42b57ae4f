#pragma once

#include "platform/application.h"

// Joins the platform layer to the calculator: the number text reads and writes the regional
// decimal symbol, from now on and whenever the platform announces a change; and the default
// exception display shows the number text's messages whole, a NUL in a field included.
void ConnectNumberText(TApplication &app);

// Tells the desktop which launcher, icon and AppStream entry the windows belong to (the
// Wayland app id), and the program's version. The title stays the program file's.
void SetDesktopIdentity(TApplication &app);
