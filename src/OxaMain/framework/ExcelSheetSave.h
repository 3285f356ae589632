// What the exports of a sheet share after the path is chosen: a new "sheet1",
// the wait cursor, and saving with the one message a failed save shows.
#pragma once

#include <platform/CString.h>
#include <platform/kits/SheetWriter.h>
#include <platform/ui/Cursor.h>

namespace excelsheet {

// The wait cursor while an export writes; the cursor before comes back at the end.
class WaitCursor {
  public:
    WaitCursor() : m_old(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_old); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    HCURSOR m_old;
};

platform::kits::SheetWriter NewSheet();

// 1 saved and opened, 0 saved but not opened, -1 not saved (after the message;
// nothing is opened then, so an older file of the name never passes for the export).
int SaveAndOpen(const platform::kits::SheetWriter& sheet, const CString& strPath);

} // namespace excelsheet
