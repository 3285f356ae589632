/*
 * Replays the stock rows of one product in order and works out the cost figures of each in memory.
 * The prepared statements are shared, while each ledger loads its own rows. Renumber orders the
 * rows and marks those to be costed, then Pass costs them from a running balance. Where a rule
 * asks for it, Pass has CarryBack place part of a later purchase earlier as a virtual row and
 * stops; the rows must then be renumbered and passed again until Pass answers false. Nothing is
 * written to the database before Save, which stores the differences.
 */
#include "ProductLedger.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace mvbll::cost {

namespace {

// Columns of the read, by position.
enum Column {
    // The order must match the select list in LedgerStatements; a column added in the middle there
    // shifts all that follow.
    cStockID, cSortID, cKind, cInCount, cInPrice, cInAmount, cOutCount, cOutPrice, cOutAmount,
    cLastCount, cLastPrice, cLastAmount, cIsSystem, cIsVirtual, cIsCale, cIsCale2
};

// Fills nine parameters from first on, in the order both write statements list them. Save starts
// at 1 and so continues at 10.
void BindValues(CppSQLite3Statement& st, int first, const RowValues& v)
{
    const double values[] = {v.inCount,  v.inPrice,   v.inAmount,  v.outCount,  v.outPrice,
                             v.outAmount, v.lastCount, v.lastPrice, v.lastAmount};
    for (double value : values)
        st.bind(first++, value);
}

} // namespace

// The CASE numbers must agree with RowKind, as they are cast to it. Sorting goes by the stored
// BillType text, not by that number, and StockID settles ties. The insert writes IsSystem 2, by
// which a later load recognises virtual rows.
LedgerStatements::LedgerStatements(CppSQLite3DB& db)
    : db(db),
      read(db.compileStatement(
          u"SELECT StockID, SortID, CASE BillType WHEN '期初' THEN 0 WHEN '进货' THEN 1 WHEN '出货' THEN 2 ELSE 3 END, "
          u"InCount, InPrice, InAmount, OutCount, OutPrice, OutAmount, "
          u"LastCount, LastPrice, LastAmount, IsSystem, IsVirtual, IsCale, IsCale2 FROM Stocks "
          u"WHERE ProductID = ? ORDER BY BillDate, BillType, BillCode, StockID")),
      update(db.compileStatement(
          u"UPDATE Stocks SET InCount = ?, InPrice = ?, InAmount = ?, OutCount = ?, OutPrice = ?, OutAmount = ?, "
          u"LastCount = ?, LastPrice = ?, LastAmount = ?, SortID = ?, IsVirtual = ?, IsCale = ?, IsCale2 = ? "
          u"WHERE StockID = ?")),
      insertVirtual(db.compileStatement(
          u"INSERT INTO Stocks (InCount, InPrice, InAmount, OutCount, OutPrice, OutAmount, LastCount, LastPrice, "
          u"LastAmount, SortID, IsVirtual, IsCale, IsCale2, ProductID, BillType, BillDate, CreateDate, IsSystem) "
          u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '进货', ?, ?, 2)")),
      remove(db.compileStatement(u"DELETE FROM Stocks WHERE StockID = ?")),
      readDate(db.compileStatement(u"SELECT BillDate FROM Stocks WHERE StockID = ?"))
{
}

ProductLedger::ProductLedger(LedgerStatements& statements, int productId)
    : m_statements(statements), m_productId(productId)
{
    statements.read.bind(1, productId);
    CppSQLite3Query q = statements.read.execQuery();
    long long openingId = 0;
    for (; !q.eof(); q.nextRow()) {
        Row row;
        row.stockId = q.getInt64Field(cStockID);
        // Remembers the place in date order, so that Renumber can return to it after the rows have
        // been sorted by number.
        row.dateOrder = m_rows.size();
        row.kind = static_cast<RowKind>(q.getIntField(cKind));
        row.isSystem = q.getIntField(cIsSystem);
        if (!q.fieldIsNull(cSortID))
            row.now.sortId = q.getIntField(cSortID);
        row.now.values = {q.getFloatField(cInCount),   q.getFloatField(cInPrice),   q.getFloatField(cInAmount),
                          q.getFloatField(cOutCount),  q.getFloatField(cOutPrice),  q.getFloatField(cOutAmount),
                          q.getFloatField(cLastCount), q.getFloatField(cLastPrice), q.getFloatField(cLastAmount)};
        row.now.isVirtual = q.getIntField(cIsVirtual);
        row.now.isCale = q.getIntField(cIsCale);
        row.now.isCale2 = q.getIntField(cIsCale2);
        row.was = row.now;
        // With several system rows the lowest StockID gives the opening balance, wherever it
        // stands in date order: of ids 40 and 12, 12 wins.
        if (row.isSystem == 1 && (openingId == 0 || row.stockId < openingId)) {
            openingId = row.stockId;
            m_opening = row.now.values.Last();
        }
        m_rows.push_back(std::move(row));
    }
}

// Null is accepted so that the result of FindBySortNumber can be passed straight in.
void ProductLedger::MarkUncosted(Row* row)
{
    if (!row)
        return;
    row->now.isCale = 0;
    row->now.isCale2 = 0;
}

void ProductLedger::MarkAllUncosted()
{
    for (Row& row : m_rows)
        MarkUncosted(&row);
}

// A ledger without rows counts as finished.
bool ProductLedger::Finished() const
{
    return std::none_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.now.isCale == 0; });
}

bool ProductLedger::HasVirtualRows() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.isSystem == 2; });
}

// An unnumbered row matches no number, not even 0.
ProductLedger::Row* ProductLedger::FindBySortNumber(int sortId)
{
    for (Row& row : m_rows)
        if (row.now.sortId == sortId)
            return &row;
    return nullptr;
}

// The rows are nearly always in order already (each pass numbers them in the order they stand).
template <typename Before>
void KeepOrdered(std::vector<ProductLedger::Row>& rows, Before before)
{
    if (!std::is_sorted(rows.begin(), rows.end(), before))
        std::stable_sort(rows.begin(), rows.end(), before);
}

void ProductLedger::OrderBySortNumber()
{
    // Unnumbered rows first, as the database orders a NULL.
    KeepOrdered(m_rows, [](const Row& a, const Row& b) {
        return a.now.sortId.value_or(INT_MIN) < b.now.sortId.value_or(INT_MIN);
    });
}

// Numbers run 1, 3, 5 and so on, which leaves an even number free behind each row for CarryBack to
// use. Each balance builds on the one before, so everything from the first uncosted row on is
// costed again: flags 1, 0, 1 become 1, 0, 0.
void ProductLedger::Renumber()
{
    // A virtual row has no date or bill of its own to sort by: while one exists the
    // previous numbering holds.
    if (HasVirtualRows())
        OrderBySortNumber();
    else
        KeepOrdered(m_rows, [](const Row& a, const Row& b) { return a.dateOrder < b.dateOrder; });
    int counter = 1;
    bool started = false;
    for (Row& row : m_rows) {
        if (!started && row.now.isCale != 1)
            started = true;
        // The old number has to be tested before the new one is assigned, or no row would look
        // unnumbered.
        if (row.SortNumber() <= 0 || started)
            MarkUncosted(&row);
        row.now.sortId = counter;
        counter += 2;
    }
}

// True means the rows were changed by a carry back and the walk broke off; false means it reached
// the end.
bool ProductLedger::Pass(const Figures& opening)
{
    Figures running = opening;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        // A costed row is not worked out again; its stored closing balance becomes the running
        // one.
        if (row.now.isCale == 1) {
            running = row.now.values.Last();
            continue;
        }
        const Rule rule =
            RuleFor(running.count, {row.kind, row.isSystem, row.now.isVirtual, row.now.values.inCount});
        if (rule == Rule::CarryBack) {
            const RowValues& v = row.now.values;
            CarryBack(v.inCount, v.inPrice, v.inAmount, row.SortNumber());
            // The walk cannot go on here: the insertion in CarryBack may have moved the rows,
            // leaving row and v dangling.
            return true;
        }
        const double previousPrice = i > 0 ? m_rows[i - 1].now.values.lastPrice : 0.0;
        row.now.values = Costed(rule, running, row.now.values, previousPrice);
        row.now.isCale = 1;
        running = row.now.values.Last();
    }
    return false;
}

void ProductLedger::CarryBack(double inCount, double inPrice, double inAmount, int sortId)
{
    // The anchor: the newest row before the purchase that still had stock (or none at
    // all), or the opening row.
    size_t anchor = m_rows.size();
    // The size stands for "not found". Counting down inside the condition ends at index 0 without
    // wrapping the unsigned index.
    for (size_t i = m_rows.size(); i-- > 0;) {
        const Row& row = m_rows[i];
        if (!row.now.sortId || *row.now.sortId >= sortId)
            continue;
        const double count = row.now.values.lastCount;
        if ((row.isSystem == 0 && (count > 0 || std::fabs(count) < kNoStock)) || row.kind == RowKind::Opening) {
            anchor = i;
            break;
        }
    }
    if (anchor < m_rows.size()) {
        const int a = m_rows[anchor].SortNumber();
        const RowValues at = m_rows[anchor].now.values;
        // The bound keeps the purchase itself from being looked at: with the anchor at 3 and the
        // purchase at 5 there is no row between them. A virtual row inserted as 4 is found here as
        // 5 once Renumber has run.
        Row* existing = a + 2 < sortId ? FindBySortNumber(a + 2) : nullptr;
        if (existing && existing->isSystem != 2)
            existing = nullptr;
        if (!existing) {
            Row carried;
            carried.kind = RowKind::Purchase;
            carried.isSystem = 2;
            carried.billDate = BillDateOf(m_rows[anchor]);
            // Between an anchor at 3 and the next row at 5 the new row takes 4, so sorting by
            // number keeps it in place.
            carried.now.sortId = a + 1;
            carried.now.values.inCount = Stored(inCount);
            carried.now.values.inPrice = Stored(inPrice);
            carried.now.values.inAmount = Stored(inAmount);
            carried.now.values.lastCount = at.lastCount;
            // An anchor with 4 pieces worth 40 and a purchase of 6 for 90 give an amount of 130
            // over a count of 10. The closing count and amount stay those of the anchor.
            carried.now.values.lastPrice = VirtualPrice(at.lastAmount + inAmount, at.lastCount + inCount);
            carried.now.values.lastAmount = at.lastAmount;
            MarkUncosted(FindBySortNumber(a + 2));
            m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(anchor) + 1, std::move(carried));
        } else {
            RowValues& v = existing->now.values;
            // The price must be worked out before the two sums below grow, or this purchase would
            // count twice.
            v.lastPrice =
                VirtualPrice(at.lastAmount + inAmount + v.inAmount, at.lastCount + inCount + v.inCount);
            v.inCount = Stored(v.inCount + inCount);
            v.inAmount = Stored(v.inAmount + inAmount);
            MarkUncosted(FindBySortNumber(a + 4));
        }
    }
    // Looked up again by number because the insertion may have moved the rows. The flag is set
    // even without an anchor and goes into RuleFor on the next pass.
    if (Row* purchase = FindBySortNumber(sortId))
        purchase->now.isVirtual = 1;
}

// Read only for the few rows a virtual row is dated after: the anchor is a row of the file.
CString ProductLedger::BillDateOf(const Row& row)
{
    // A row not yet saved has its date in memory; loaded rows come without one.
    if (row.stockId <= 0)
        return row.billDate;
    m_statements.readDate.bind(1, row.stockId);
    CppSQLite3Query q = m_statements.readDate.execQuery();
    return q.eof() ? CString() : CString(q.getStringField(0));
}

void ProductLedger::DropVirtualRows()
{
    // Stored rows are noted for Save to delete, while those never saved simply disappear.
    std::erase_if(m_rows, [this](const Row& row) {
        if (row.isSystem != 2)
            return false;
        if (row.stockId != 0)
            m_removed.push_back(row.stockId);
        return true;
    });
    for (Row& row : m_rows)
        if (row.now.isVirtual == 1)
            row.now.isVirtual = 0;
}

// For closing counts 5, -1, 2, -3, -4 the row with -3 is marked; Renumber then extends the mark to
// those behind it.
void ProductLedger::MarkNegativeTail()
{
    if (m_rows.empty() || m_rows.back().now.values.lastCount >= 0)
        return;
    size_t i = m_rows.size() - 1;
    while (i > 0 && m_rows[i - 1].now.values.lastCount < 0)
        --i;
    // i: the first row of the negative stretch; when it is the first row, every row is below 0.
    if (i > 0)
        MarkUncosted(&m_rows[i]);
}

void ProductLedger::MarkAllSeen()
{
    for (Row& row : m_rows)
        row.now.isCale2 = 1;
}

// Opens no transaction of its own, so a failure midway leaves the earlier writes to the caller's
// unit.
void ProductLedger::Save()
{
    LedgerStatements& statements = m_statements;
    for (const long long id : m_removed) {
        statements.remove.bind(1, id);
        statements.remove.execDML();
    }
    m_removed.clear();
    for (Row& row : m_rows) {
        const bool added = row.stockId == 0;
        if (!added && row.now == row.was)
            continue;
        CppSQLite3Statement& st = added ? statements.insertVirtual : statements.update;
        BindValues(st, 1, row.now.values);
        if (row.now.sortId)
            st.bind(10, *row.now.sortId);
        else
            st.bindNull(10);
        st.bind(11, row.now.isVirtual);
        st.bind(12, row.now.isCale);
        st.bind(13, row.now.isCale2);
        if (added) {
            // Parameters 1 to 13 are common to both statements; the 14th is the product for an
            // insert but the row id for an update.
            st.bind(14, m_productId);
            st.bind(15, row.billDate);
            st.bind(16, row.billDate);
        } else {
            st.bind(14, row.stockId);
        }
        st.execDML();
        // With the snapshot and the new id taken over, a second Save skips this row instead of
        // inserting it again.
        row.was = row.now;
        if (added)
            row.stockId = statements.db.lastRowId();
    }
}

} // namespace mvbll::cost
