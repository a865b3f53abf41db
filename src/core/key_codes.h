#pragma once

// Key numbers as the window system's virtual-key codes count them. Both clients speak of
// keys in these numbers; the Linux client maps its own key symbols onto them.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyF8 = 119;
inline constexpr int kKeyF12 = 123;
