#include "appcentre/PartnerPortalSignOn.h"

namespace appcentre {

CString SignOnRequest(const CString&, const CString&, const CString&, std::int64_t) { return CString(); }
CString SignOnAddress(const CString&) { return CString(); }
CString SignOnAddressFor(const CString&, const CString&, const CString&) { return CString(); }

} // namespace appcentre

void OpenPartnerPortalBySingleSignOn(CString, CString, CString) {}
