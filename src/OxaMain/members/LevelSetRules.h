// The member levels dialog's rules over plain values: the level rows of a
// "level.q" reply, the discount as the grid shows it and back, the checks of the
// level form and of the points rule, and the rule's integer reading. No window here.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace levelset {

inline constexpr int kNameLimit = 20;    // characters of a level name
inline constexpr int kRuleDigits = 10;   // the points rule box's integer digits
inline constexpr int kReservedLevel = 1; // the built-in level nobody deletes
inline constexpr int kStartRows = 5;

struct LevelRow {
    int nId = 0;
    CString strName;
    double dDisc = 1.0;
};
// The reply's rows by position (id, name, disc) in the reply's order.
std::vector<LevelRow> LevelRows(const Json::Value& reply);

// The discount as the grid lists it: times 100 with no decimals and "%" (0.85: "85%").
CString DiscountCellText(double dDisc);
// The grid's "85%" back as the form's "0.85": up to the "%", divided by 100, two decimals.
CString DiscountFromCell(const CString& strCell);
// The discount as it is sent: the form's number to two decimals.
double DiscountToSend(const CString& strText);

// The level form's refusal, the box it points at, or none.
enum class FormField { None, Name, Discount };
struct FormRefusal {
    FormField field = FormField::None;
    CString strText;
};
// The name first, then the discount's emptiness, then its bounds 0 to 1.
FormRefusal CheckLevelForm(const CString& strName, const CString& strDisc);

// Why a points rule text cannot be saved, or empty: empty, or not above 0.
CString RuleRefusal(const CString& strRule);
// The rule as it is sent: the text's leading digits as an integer, saturated at the int range.
int RuleValue(const CString& strRule);
// A level id as the grid's hidden column holds it; 0 for none.
int IdOfCell(const CString& strCell);

} // namespace levelset
