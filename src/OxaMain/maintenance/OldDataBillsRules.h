// The bill conversion's rules that need no database: the kind of a converted
// bill, the unit a line was entered in and the money a bill or an order
// deposit moves, as the service's own bill writer books them.
#pragma once

#include <platform/CString.h>

namespace olddata::bills {

// The service's bill kinds: 1 a sale or purchase, 2 its return.
inline constexpr int kNormal = 1;
inline constexpr int kReturn = 2;

// The old BillType as the service's kind: 2 and 4 are returns, 0, 1 and 3
// ordinary bills; any other kind is kept as it was.
int BillKind(long long billType);

// Base units per entered unit: a coefficient that is no positive number counts 1.
double LineCoefficient(double stored);

// 2 when the entered unit is the product's second unit (and not its main
// unit), else 1; the names compare exactly.
int UnitKind(const CString& shown, const CString& unit, const CString& unit2);

// A line in the service's terms: its unit kind, main units per line unit
// (1 on a main-unit line, as the service reads it), and the quantity and
// prices in the line's unit.
struct LineFigures {
    int utye = 1;
    double ratio = 1.0;
    double qty = 0.0;
    double prc = 0.0;
    double oprc = 0.0;
};

// A bill line from what the old line kept: its quantity and price in base
// units and in the entered unit. A line in the second unit keeps the entered
// figures; any other line is written in the main unit (the entered figures
// brought over by the coefficient).
struct OldLine {
    int utye = 1;
    double coefficient = 1.0; // already through LineCoefficient
    double baseQty = 0.0;
    double basePrice = 0.0;
    double shownQty = 0.0;
    double shownPrice = 0.0;
    double originalPrice = 0.0; // in the entered unit
};
LineFigures BillLine(const OldLine& line);

// What a bill moves on its account (in positive, out negative), as the
// service books a bill's amount paid: a return with the paid amount's sign
// turned negative, then the family's sign (sales +1, purchases -1).
double BillMoney(int tye, double payAmt, int familySign);

// Whether an amount books a money row at all (the service leaves out amounts
// under half a hundredth of a fen).
bool MovesMoney(double amount);

} // namespace olddata::bills
