// The number of a bill being saved, shared by the sales, purchase and sale-order
// writers. Numbers are unique within their bill table; the monthly counter
// (BillCode) proposes them and is advanced once per clash and once more for a
// number drawn here, so it stays level with the numbers in use.
//
//     CBillNumbering numbering(BillNumberKind::Sale, billDate);
//     if (!numbering.Settle(db, billCode, message))
//         return -1;
//     ... the header row, its lines and their effects ...
//     numbering.Finish(db);
//
// The wrapper's exception passes through to the writer's own guard.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;

enum class BillNumberKind { Sale, Purchase, SaleOrder };

// The counter's kind text: "XSD", "JHD", "XSDD".
const char16_t* BillNumberKindText(BillNumberKind kind);

class CBillNumbering {
public:
    CBillNumbering(BillNumberKind kind, CString billDate);

    // Before the header row: trims the caller's number, proposes one when it is
    // empty and steps past taken numbers (at most 100 steps). An empty number,
    // from a failed proposal or a step that has no digits to count, draws a fresh
    // one from the counter. false: no number (message set and logged); the writer
    // answers -1.
    bool Settle(CppSQLite3DB& db, CString& billCode, CString& message);

    // After the bill and all its effects are written: counts the number when it
    // was drawn here.
    void Finish(CppSQLite3DB& db);

    bool Drawn() const { return m_drawn; }

private:
    BillNumberKind m_kind;
    CString m_billDate;
    bool m_drawn = false;
};
