// Reading and writing the small XML documents of the maker's portal and service portal.
#pragma once

#include <platform/CString.h>

// The text of the root's child "status" / "returnCode"; empty when there is none
// (a deeper element of that name does not count) or the text is no XML.
CString GetXmlStatus(CString strXml);
CString GetXmlReturnCode(CString strXml);

namespace host {

// The text with &, <, >, " and ' written as entities.
CString XmlEscaped(const CString& strText);
// Plain text search: what follows the first strPattern up to the next "<", as it
// stands; empty when either is missing.
CString TextAfterUpToTag(const CString& strXml, const CString& strPattern);

} // namespace host
