#include "sms/TemplateReviews.h"

namespace sms {

CString PendingTemplateOrderCodes(CMainHost&) { return CString(); }
CString TemplateReviewAddress(const CString&) { return CString(); }
bool ParseTemplateReviews(const CString&, std::vector<TemplateReview>&) { return false; }
CString EncipherTemplateText(const CString&) { return CString(); }
int TakeOverTemplateReviews(CMainHost&, const std::vector<TemplateReview>&) { return -1; }
int RefreshTemplateReviews(CMainHost&) { return 0; }

} // namespace sms
