// What a sales bill delivers of a sale order: its quantity of a product spread
// over the order's lines of that product. Plain functions, no database.
#pragma once

#include <algorithm>
#include <vector>

namespace mvbll::delivery {

// Quantities closer than this count as equal: the counts are stored with eight
// decimals, so a third delivered three times must still complete a line.
inline constexpr double kSame = 1e-6;

// Base units per shown unit of an order line. The order save stores the text its
// caller gave, so 0, an empty text or a negative number may arrive: such a line
// counts its quantities in base units, as a line of coefficient 1.
inline double LineCoefficient(double stored) { return stored > 0 ? stored : 1.0; }

// One order line of the product, in shown units.
struct OrderLine {
    double ordered = 0;     // ShowItemCount
    double delivered = 0;   // FnshItemCount
    double coefficient = 1; // as stored; see LineCoefficient
};

// Adds quantity (base units; negative takes back) to the lines' delivered counts.
// Adding fills the lines in order, each up to what it ordered, and puts the rest
// on the last line. Taking back empties the lines from the last one, none below 0;
// what is left over after that is dropped. Lines in their order on the order.
inline void Spread(std::vector<OrderLine>& lines, double quantity)
{
    if (lines.empty())
        return;
    if (quantity > 0) {
        for (OrderLine& line : lines) {
            if (quantity <= kSame)
                return;
            const double coefficient = LineCoefficient(line.coefficient);
            const double room = (line.ordered - line.delivered) * coefficient;
            if (room <= kSame)
                continue;
            const double taken = std::min(room, quantity);
            line.delivered += taken / coefficient;
            quantity -= taken;
        }
        if (quantity > kSame)
            lines.back().delivered += quantity / LineCoefficient(lines.back().coefficient);
        return;
    }
    double back = -quantity;
    for (auto line = lines.rbegin(); line != lines.rend() && back > kSame; ++line) {
        const double coefficient = LineCoefficient(line->coefficient);
        const double held = line->delivered * coefficient;
        if (held <= kSame)
            continue;
        const double taken = std::min(held, back);
        line->delivered = taken == held ? 0.0 : line->delivered - taken / coefficient;
        back -= taken;
    }
}

} // namespace mvbll::delivery
