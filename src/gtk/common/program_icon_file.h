#pragma once

#include <cstddef>

// The program's icon file (resources/client.ico, the Windows client's icon), compiled in.
extern const unsigned char kProgramIconFile[];
extern const std::size_t kProgramIconFileSize;
