// One product's ledger rows held in memory while they are costed: the passes,
// the renumbering and the virtual rows work on the rows here, and Save writes
// back only the rows that changed. A whole cost run thus reads each product's
// rows once and writes each changed row once, whatever the number of passes.
#pragma once

#include "StockCostRules.h"

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <optional>
#include <vector>

namespace mvbll::cost {

// The statements of a run, compiled once and bound again for every product and row.
class LedgerStatements {
public:
    explicit LedgerStatements(CppSQLite3DB& db);

    CppSQLite3DB& db;
    CppSQLite3Statement read;
    CppSQLite3Statement update;
    CppSQLite3Statement insertVirtual;
    CppSQLite3Statement remove;
    CppSQLite3Statement readDate;
};

class ProductLedger {
public:
    // The product's rows in ledger order by date, kind, bill number and key; the
    // statements serve the ledger until it is saved.
    ProductLedger(LedgerStatements& statements, int productId);

    int ProductId() const { return m_productId; }
    size_t RowCount() const { return m_rows.size(); }
    // The opening row's values (the first opening row); 0, 0, 0 without one.
    Figures Opening() const { return m_opening; }

    // Marks every row uncosted and changed.
    void MarkAllUncosted();
    // No row waits for its cost.
    bool Finished() const;
    // Numbers the rows 1, 3, 5, ... (by their numbers while virtual rows exist, else
    // by date) and marks every row from the first uncosted one on, and unnumbered rows.
    void Renumber();
    // One pass over the rows from the opening values; true when it ended by carrying a
    // purchase back (the caller then starts another).
    bool Pass(const Figures& opening);
    // Carries a purchase (sort number sortId) back to the last row with stock not below 0.
    void CarryBack(double inCount, double inPrice, double inAmount, int sortId);
    // The end of the product's run: no virtual row, no purchase marked carried back.
    void DropVirtualRows();
    // The first row of a stretch that ends negative is marked, to be costed again.
    void MarkNegativeTail();
    // The state after a whole run: every row counts as unchanged since.
    void MarkAllSeen();

    // Order by the stored sort numbers, for the steps called on their own.
    void OrderBySortNumber();

    // Writes what changed: updated rows, new virtual rows, removed ones.
    void Save();

    // What Save writes of a row.
    struct Written {
        std::optional<int> sortId;
        RowValues values;
        int isVirtual = 0;
        int isCale = 0;
        int isCale2 = 0;
        bool operator==(const Written&) const = default;
    };
    // A row as the run sees it.
    struct Row {
        long long stockId = 0; // 0: a virtual row of this run, not in the file yet
        size_t dateOrder = 0;
        RowKind kind = RowKind::Other;
        int isSystem = 0;
        CString billDate; // virtual rows of this run only
        Written now;
        Written was;

        int SortNumber() const { return now.sortId.value_or(0); }
    };

private:
    Row* FindBySortNumber(int sortId);
    CString BillDateOf(const Row& row);
    static void MarkUncosted(Row* row);
    bool HasVirtualRows() const;

    LedgerStatements& m_statements;
    int m_productId = 0;
    Figures m_opening;
    std::vector<Row> m_rows;
    std::vector<long long> m_removed; // virtual rows read from the file and dropped
};

} // namespace mvbll::cost
