// The import dialog's three boxes (all customers, those with debts, those
// without) and the kind of customers they ask the service for.
#pragma once

namespace vipimport {

inline constexpr const char16_t* kTitle = u"门市版会员导入";
inline constexpr const char16_t* kChooseKind = u"请选择需要导入客户类型";
inline constexpr const char16_t* kDone = u"导入完成";

struct Boxes {
    bool all = true;
    bool withDebts = true;
    bool withoutDebts = true;
};

// One click on a box; the others follow.
void ClickAll(Boxes& boxes);
void ClickWithDebts(Boxes& boxes);
void ClickWithoutDebts(Boxes& boxes);

// "debtye" of the boxes: 0 all, 2 with debts, 1 without; -1 when none is ticked.
int DebtKind(const Boxes& boxes);

} // namespace vipimport
