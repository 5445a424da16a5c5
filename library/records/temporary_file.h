#pragma once

#include <string>

// A new file beside another in `folder` (a descriptor of it), created by
// this run alone and never through a link: ".scalefil.Ab12Cd", opened with
// `access` (O_WRONLY or O_RDWR), mode 0600. Its descriptor, or -1 with errno
// set and `name` empty.
int CreateTemporaryBeside(int folder, const std::string& base, int access, std::string& name);
