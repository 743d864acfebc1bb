#pragma once

#include <string>

// The desktop's way of showing a page: the system's opener (xdg-open) started with the address
// as its one argument, never through a shell. Does not wait for it; a failure to start is logged.
void OpenInDesktopBrowser(const std::string& url);
