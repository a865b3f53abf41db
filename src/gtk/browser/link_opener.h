#pragma once

#include <string>

// Hands `url` to the desktop's opener when it is an http or https address; anything else
// is ignored, and so is the opener's failure.
void OpenLinkWithDesktop(const std::string& url);
