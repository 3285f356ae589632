// The arithmetic of the ledger's moving-average cost: which rule an uncosted row
// falls under, and the values it then carries. Plain functions, no database.
#pragma once

#include <platform/CString.h>

#include <charconv>
#include <cmath>

namespace mvbll::cost {

// A running count closer to 0 than this is no stock at all.
inline constexpr double kNoStock = 1e-6;
// A virtual row's price denominator closer to 0 than this gives the price 0.
inline constexpr double kNoDivisor = 1e-7;

// Kinds of row by BillType, compared exactly: "期初", "进货", "出货", anything else.
enum class RowKind { Opening = 0, Purchase = 1, Sale = 2, Other = 3 };

// The value as the ledger stores it: rounded to eight decimals ("%.08lf"), never -0.
inline double Stored(double value)
{
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 8);
    if (written.ec != std::errc())
        return value;
    double back = value;
    std::from_chars(text, written.ptr, back);
    return back + 0.0;
}

struct Figures {
    double count = 0;
    double price = 0;
    double amount = 0;
};

// The nine cost values of a row, in the order they are written.
struct RowValues {
    double inCount = 0, inPrice = 0, inAmount = 0;
    double outCount = 0, outPrice = 0, outAmount = 0;
    double lastCount = 0, lastPrice = 0, lastAmount = 0;

    Figures Last() const { return {lastCount, lastPrice, lastAmount}; }
    bool operator==(const RowValues&) const = default;
};

enum class Rule {
    KeepStored,      // virtual and opening rows: the stored values stand
    RunningPrice,    // what goes out is costed at the running price
    PreviousPrice,   // ... at the previous row's LastPrice
    StoredCost,      // OutPrice and OutAmount as stored
    CarryBack,       // a purchase met in negative stock: carried back as a virtual row
};

struct RowFacts {
    RowKind kind = RowKind::Other;
    int isSystem = 0;  // 2: virtual row
    int isVirtual = 0; // 1: already carried back in this run
    double inCount = 0;
};

// Rows that take a cost price of their own (a sale, or a purchase that adds stock).
inline bool TakesCostPrice(const RowFacts& row)
{
    return row.kind == RowKind::Sale || (row.kind == RowKind::Purchase && row.inCount > 0);
}

// The first rule that fits the row at this running count. A purchase of count 0, or a
// row of another kind, met in negative stock keeps its stored cost like a purchase
// return, so every row gets costed and a product's run comes to an end.
inline Rule RuleFor(double runningCount, const RowFacts& row)
{
    if (row.isSystem == 2 || row.kind == RowKind::Opening)
        return Rule::KeepStored;
    if (runningCount > 0)
        return TakesCostPrice(row) ? Rule::RunningPrice : Rule::StoredCost;
    if (std::fabs(runningCount) < kNoStock)
        return TakesCostPrice(row) ? Rule::PreviousPrice : Rule::StoredCost;
    if (row.kind == RowKind::Sale)
        return Rule::PreviousPrice;
    if (row.kind == RowKind::Purchase && row.inCount > 0 && row.isVirtual == 0)
        return Rule::CarryBack;
    return Rule::StoredCost;
}

// The row after the rule (not CarryBack): its values as stored from here on.
// previousPrice is the LastPrice of the row before it (0 for the first row).
inline RowValues Costed(Rule rule, const Figures& running, RowValues row, double previousPrice)
{
    row = {Stored(row.inCount),  Stored(row.inPrice),   Stored(row.inAmount),
           Stored(row.outCount), Stored(row.outPrice),  Stored(row.outAmount),
           Stored(row.lastCount), Stored(row.lastPrice), Stored(row.lastAmount)};
    if (rule == Rule::KeepStored)
        return row;
    if (rule == Rule::RunningPrice || rule == Rule::PreviousPrice) {
        row.outPrice = rule == Rule::RunningPrice ? running.price : previousPrice;
        row.outAmount = Stored(row.outCount * row.outPrice);
    }
    row.lastCount = Stored(running.count + row.inCount - row.outCount);
    row.lastAmount = Stored(running.amount + row.inAmount - row.outAmount);
    // The stored count is tested, so noise of the sums (0.1 + 0.2 - 0.3) never divides.
    row.lastPrice = row.lastCount == 0 ? previousPrice : Stored(row.lastAmount / row.lastCount);
    return row;
}

// The price a virtual row carries on: amount over count, 0 for a count of about 0.
inline double VirtualPrice(double amount, double count)
{
    return std::fabs(count) < kNoDivisor ? 0.0 : Stored(amount / count);
}

} // namespace mvbll::cost
