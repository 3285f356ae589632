// Stand-ins until the layer has these; removed on merge.
#pragma once

#include <platform/afxwin.h>
#include <platform/ui/Atoms.h>
#include <platform/ui/Menus.h>
