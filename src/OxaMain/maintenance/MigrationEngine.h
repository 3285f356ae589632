// The migration dialogs' road to the cloud engine.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

namespace migration_dialogs {

// One engine request (host::CloudEngineRequest) through the main window to the
// engine's address: 0 when the exchange completed; without a main window, 1.
int PostEngine(const CString& strRequest, Json::Value& reply);

}  // namespace migration_dialogs
