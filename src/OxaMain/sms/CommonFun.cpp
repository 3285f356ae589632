#include "sms/CommonFun.h"

namespace sms {

CString ShortenedReportText(const CString& strText) { return strText; }

} // namespace sms

CCommonFun::CCommonFun(sms::ReportSource* pSource, Clock clock) : m_pSource(pSource), m_clock(std::move(clock)) {}
CCommonFun::~CCommonFun() = default;

void CCommonFun::SetClock(Clock clock) { m_clock = std::move(clock); }

QDateTime CCommonFun::Now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

BOOL CCommonFun::AlwaysTrue(CString& /*strError*/) { return TRUE; }
BOOL CCommonFun::SendDailyReportSms(CString& /*strError*/) { return FALSE; }
CString CCommonFun::BuildDailyReportText(CString) { return CString(); }
BOOL CCommonFun::ReadReportRecord(CString, CString&, int&) { return FALSE; }
BOOL CCommonFun::MarkReportSent(CString, BOOL) { return FALSE; }
