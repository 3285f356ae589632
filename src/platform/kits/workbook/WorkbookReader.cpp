#include <platform/kits/WorkbookReader.h>

namespace platform::kits {

bool ReadWorkbook(const CString&, WorkbookSheet& sheet, CString& reason, const WorkbookLimits&)
{
    sheet.Clear();
    reason = u"不是Excel文件";
    return false;
}

} // namespace platform::kits
