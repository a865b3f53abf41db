// Resource ids of the Windows client, shared by the resource script and the code.
#pragma once

// The program's icon: window icons, taskbar and notification area.
#define IDI_CLIENT 128

// Dialog templates. None holds controls; every control is created in code.
#define IDD_LAUNCHER_CONTROLS 102
#define IDD_GAME_WINDOW 107
#define IDD_LAUNCHER 129
#define IDD_GS_WINDOW 235
