// The send page's rules: the recipients' clean-up and check, the count of
// characters and parts, the text sent, the balance checks and the batches a
// long send is cut into, as plain functions checked without a window.
#pragma once

#include <platform/CString.h>

#include <cstddef>
#include <vector>

namespace smssend {

constexpr int kMessageLimit = 955; // characters of the message edit
constexpr int kSignatureLimit = 18;
constexpr double kMinPortalBalance = 0.1;

// Spaces removed; ",," and ";;" to ","; then ' " : ， ； ; each to ",". Every
// replacement is one left-to-right pass, so ",,," keeps two commas.
CString NormalizeRecipients(const CString& strText);
// The parts of the normalised text that are mobile numbers, in their order.
std::vector<CString> TakeMobileNumbers(const CString& strText);
CString JoinNumbers(const std::vector<CString>& numbers, std::size_t nFirst = 0, std::size_t nCount = SIZE_MAX);

// The recipients edit as typed: at least 11 characters and no double quote.
bool RecipientsLookValid(const CString& strText);

struct TextCount {
    int nChars = 0;
    int nParts = 0;
};
// The message's characters, grown by the signature and its two brackets when one is added.
TextCount CountText(const CString& strMessage, bool bSignature, const CString& strSignature);
// "共%d字符(%d条)", empty for an empty message.
CString CountLabel(const CString& strMessage, bool bSignature, const CString& strSignature);
// The text that goes out: "%s (%s)" with a signature, else the message.
CString TextToSend(const CString& strMessage, bool bSignature, const CString& strSignature);

// The dedicated channel's count covers every part to every number.
bool CountCovers(int nCount, int nParts, std::size_t nNumbers);
bool PortalBalanceCovers(double dBalance);

// After a batch failed: how many numbers already got the text.
CString PartialSendNote(std::size_t nSent, std::size_t nLeft);

} // namespace smssend
