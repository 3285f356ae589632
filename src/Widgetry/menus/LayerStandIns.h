// Stand-ins until the layer has these; removed on merge.
#pragma once

#include <platform/LastError.h>
#include <platform/afxwin.h>
#include <platform/collections/ObList.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/Resources.h>
#include <platform/ui/Version.h>

#include <platform/ui/Menus.h>

