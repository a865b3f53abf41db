#pragma once

#include <windows.h>

// Waits for the next message of the thread's queue and delivers it: each window from the
// one the message is bound for upwards (parents, then owners) is offered it through
// PreTranslateMessage until one handles it; otherwise it is translated and dispatched.
// Returns false, delivering nothing, when the message is WM_QUIT; `message` holds it.
bool ProcessNextMessage(MSG& message);

// The PreTranslateMessage walk of ProcessNextMessage alone; true when a window handled it.
bool PreTranslateThroughWindows(MSG& message);
