// HTTP client of the platform layer: the handle functions and the framework's classes.
#pragma once

#include <platform/InternetSession.h>
#include <platform/WinInet.h>
