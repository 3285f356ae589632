// The feedback panel's rules without a window: what counts as a title and a
// description, and which saved online account posts the question.
#pragma once

#include <platform/CString.h>

namespace feedback {

inline constexpr const char16_t* kTitleHint = u"*请输入标题";
inline constexpr const char16_t* kDescriptionHint = u"*问题描述越详细,才能越精确地定位问题哦";
inline constexpr int kTitleLimit = 80;
inline constexpr int kDescriptionMin = 5;
inline constexpr int kDescriptionLimit = 1024;

// A text equal to its hint is empty.
CString Typed(const CString& strText, const CString& strHint);
bool TitleAccepted(const CString& strTitle);
bool DescriptionAccepted(const CString& strDescription);

// The saved accounts' entry ("OnlineUser": entries by ";", fields by "|":
// account, protected password, operator name, operator id) of this operator:
// the first whose operator field is exactly the operator's name. The outputs
// are set only when one is found; false when none is.
bool PickSavedAccount(const CString& strSaved, const CString& strOperator, CString& strAccount,
                      CString& strPassword);

} // namespace feedback
