// Everything for files: paths, files and folders by name, folder listings,
// and the CFile classes.
#pragma once

#include <platform/File.h>
#include <platform/FileFind.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
