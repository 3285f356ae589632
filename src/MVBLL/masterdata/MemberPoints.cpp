// The members' points ledger (VipScores) and each member's total in
// VipMember.VipCore. Every change of points is a row; the total follows it in
// the same unit.
#include <MVBLL/MemberBLL.h>

#include <MVBLL/Bound.h>
#include <MVBLL/BoundText.h>
#include <MVBLL/MemberRules.h>
#include <MVBLL/Savepoint.h>

#include "MemberSteps.h"

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <vector>

namespace {

// The values of VipScores.ScoreStyle. The SQL texts below repeat 0 and '1' as literals, so a
// changed number must be changed there too. The total subtracts style 1 and adds the others.
constexpr int kEarned = 0;
constexpr int kSpent = 1;
constexpr int kAdjusted = 2;

// Earned and adjusted minus spent, a whole number without its ".0" (the
// points of a TEXT-typed file sum as reals).
#define POINTS_TOTAL                                                                                                   \
    u"SELECT CASE WHEN d = CAST(d AS INTEGER) THEN CAST(d AS INTEGER) ELSE d END FROM (SELECT "                        \
    u"IFNULL(SUM(CASE WHEN ScoreStyle <> '1' THEN CAST(Scores AS REAL) END), 0) - "                                    \
    u"IFNULL(SUM(CASE WHEN ScoreStyle = '1' THEN CAST(Scores AS REAL) END), 0) AS d FROM VipScores WHERE "             \
    u"MemberName = ?"

// "DH" / "TZ" and the time "%Y%m%d%H%M%S".
CString GeneratedDocument(const char16_t* prefix, CString now)
{
    // `now` is a copy, so the caller's time keeps its separators for the date columns. The result
    // is the prefix followed by 14 digits.
    now.Remove(u'-');
    now.Remove(u' ');
    now.Remove(u':');
    return CString(prefix) + now;
}

} // namespace

// Reads the total stored on the card, without summing the ledger. `points` is left alone when the
// member isn't found, and a fraction is dropped: "12.5" gives 12. The result is 0 on each path, a
// failed read included.
int CMemberBLL::GetMemberScore(CppSQLite3DB& db, CString name, int& points)
{
    return mvbll::MemberGuarded(u"GetMemberScore", 0, [&] {
        CppSQLite3Query row =
            mvbll::BoundQuery(db, u"SELECT VipCore FROM VipMember WHERE MemberName = ? ORDER BY ID LIMIT 1", name);
        if (!row.eof())
            points = _wtoi(row.getStringField(0));
        return 0;
    });
}

int CMemberBLL::GetMemberSocreFromScore(CppSQLite3DB& db, CString name, CString& total)
{
    return mvbll::MemberGuarded(u"GetMemberSocreFromScore", -1, [&] {
        // POINTS_TOTAL leaves its inner SELECT open so that a caller can add a condition; the ")"
        // closes it. Earned 100, adjusted -20 and spent 30 give 50.0, returned as "50". A member
        // without rows gets 0 through IFNULL.
        total = mvbll::BoundScalarText(db, POINTS_TOTAL u")", name);
        return 0;
    });
}

int CMemberBLL::GetMemberSocreFromDoc(CppSQLite3DB& db, CString name, CString document, CString& total)
{
    return mvbll::MemberGuarded(u"GetMemberSocreFromDoc", -1, [&] {
        // The extra condition goes inside the inner SELECT, so only this document's rows are
        // summed.
        total = mvbll::BoundScalarText(db, POINTS_TOTAL u" AND ScoreDocument = ?)", name, document);
        return 0;
    });
}

CppSQLite3Query CMemberBLL::GetScoreHistory(CppSQLite3DB& db, CString name)
{
    return mvbll::MemberGuarded(u"GetScoreHistory", CppSQLite3Query(), [&] {
        // Newest first; rows written within the same second share a CreateDate, and the ID then
        // keeps the later one on top.
        return mvbll::BoundQuery(db,
                                 u"SELECT ScoreDocument, ScoreStyle, Money, Scores, CreateDate, Remark FROM VipScores "
                                 u"WHERE MemberName = ? ORDER BY CreateDate DESC, ID DESC",
                                 name);
    });
}

// Sums the ledger anew and stores the result on the card, rather than adding a difference, so
// calling it twice does no harm. Callers must write their ledger rows first and call it inside the
// same unit, or card and ledger would disagree.
int CMemberBLL::UpdateMemberScore(CppSQLite3DB& db, CString name)
{
    return mvbll::MemberGuarded(u"UpdateMemberScore", -1, [&] {
        CString total;
        // If the sum could not be made, the card keeps its old total, and the -1 makes the
        // caller's unit fail.
        if (GetMemberSocreFromScore(db, name, total) < 0)
            return -1;
        mvbll::BoundDML(db, u"UPDATE VipMember SET VipCore = ?, LastUpdateDate = ? WHERE MemberName = ?", total,
                        m_sysBLL.GetTimeNowLong(), name);
        return 0;
    });
}

// Books the points a customer earns with one document. Returns 0 when booked, 2 when the customer
// is no member, 3 when the document's earlier rows could not be removed, and -1 when another step
// failed.
int CMemberBLL::AddMoneytoSocre(CppSQLite3DB& db, CString custName, CString document, CString money)
{
    CString code;
    CString levelName;
    double discount = 1.0;
    if (IsVipMemberByCust(db, custName, code, levelName, discount) == 0)
        return 2;
    // From here on under the lock: the document's earlier rows, its new row
    // and the total are one unit, so saving a document again replaces it.
    return mvbll::MemberGuarded(u"AddMoneytoSocre", -1, [&] {
        mvbll::CSavepoint unit(db, u"AddMoneytoSocre");
        // Must precede the insert, which carries the same document number and would be deleted
        // with the old rows. Saving a document first with 100 and then with 80 leaves only the row
        // for 80.
        if (doCheckandDelDocMent(db, document) != 0)
            return 3;
        const int points = mvbll::PointsForMoney(money, GetLevelConversoin(db, levelName));
        const CString now = m_sysBLL.GetTimeNowLong();
        const char16_t* sql =
            u"INSERT INTO VipScores(MemberName, MemberCode, ScoreDocument, ScoreStyle, Money, Scores, "
            u"CreateDate, EffectDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        // Logged before it runs, so the text is on record even if the insert fails. Its values
        // repeat those of the call below and have to change together with them.
        CSuperLog::WriteLog(mvbll::StatementText(sql, custName, code, document, kEarned, money, points, now, now),
                            enLogError, true);
        mvbll::BoundDML(db, sql, custName, code, document, kEarned, money, points, now, now);
        return mvbll::KeptWhenDone(unit, UpdateMemberScore(db, custName));
    });
}

// Writes the earned points of a customer again from the income entries and sales bills stored
// under that name. Spent and adjusted rows stay, as do rows of documents the history doesn't
// contain. Returns 2 when the customer is no member.
int CMemberBLL::AddScoreByHistoryDoc(CppSQLite3DB& db, CString custName)
{
    CString code;
    CString levelName;
    double discount = 1.0;
    if (IsVipMemberByCust(db, custName, code, levelName, discount) == 0)
        return 2;
    // Read once: each document is valued at the member's present level, whatever the level was on
    // its date.
    const int rate = GetLevelConversoin(db, levelName);
    return mvbll::MemberGuarded(u"AddScoreByHistoryDoc", -1, [&] {
        struct Entry {
            CString document;
            CString money;
            CString date;
        };
        std::vector<Entry> history;
        {
            // ?1 is bound once for both halves. UNION ALL keeps equal rows that a plain UNION
            // would merge, and the first half gives the columns their names, which ORDER BY uses.
            CppSQLite3Query rows = mvbll::BoundQuery(
                db,
                u"SELECT code, money, date FROM (SELECT AccountCode AS code, InAmount AS money, LastUpdateDate AS "
                u"date FROM Account WHERE IFNULL(AccountCode, '') <> '' AND CompanyName = ?1 AND AccountType = '收入' "
                u"UNION ALL SELECT BillCode, GetAmount, LastUpdateDate FROM SaleBills WHERE CompanyName = ?1 AND "
                u"BillType > 0) ORDER BY date",
                custName);
            // The history is copied to memory and the query closed by the end of the block, so no
            // read is open while the ledger is written.
            for (; !rows.eof(); rows.nextRow())
                history.push_back({rows.getStringField(0), rows.getStringField(1), rows.getStringField(2)});
        }
        // The whole rebuild or none of it: a document whose rows cannot be
        // removed fails it, rather than leaving a total short of that document.
        mvbll::CSavepoint unit(db, u"AddScoreByHistoryDoc");
        int written = 0;
        for (Entry& entry : history) {
            if (entry.money.IsEmpty())
                entry.money = u"0.0";
            // Removing before each insert makes the rebuild repeatable. If two entries carry the
            // same document, the later one by date replaces the earlier. Entries without a
            // document have nothing to look for and are just added.
            if (!entry.document.IsEmpty() && doCheckandDelDocMent(db, entry.document) != 0)
                return -1;
            // Both dates come from the document rather than from the clock, so GetScoreHistory
            // shows the points where they were earned.
            mvbll::BoundDML(db,
                            u"INSERT INTO VipScores(MemberName, MemberCode, ScoreDocument, ScoreStyle, Money, Scores, "
                            u"CreateDate, EffectDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                            custName, code, entry.document, kEarned, entry.money,
                            mvbll::PointsForMoney(entry.money, rate), entry.date, entry.date);
            ++written;
        }
        // Without any entry nothing was changed, so the stored total is left as it is and the
        // result is 0.
        return mvbll::KeptWhenDone(unit, written > 0 ? UpdateMemberScore(db, custName) : 0);
    });
}

// Books points a member spends. `points` is given as a positive number, because the total
// subtracts rows of this style: spending 30 out of 100 is stored as 30 and leaves 70.
int CMemberBLL::InsertScoreExpend(CppSQLite3DB& db, CString name, CString code, CString points, CString remark)
{
    return mvbll::MemberGuarded(u"InsertScoreExpend", -1, [&] {
        mvbll::CSavepoint unit(db, u"InsertScoreExpend");
        const CString now = m_sysBLL.GetTimeNowLong();
        mvbll::BoundDML(db,
                        u"INSERT INTO VipScores(MemberName, MemberCode, ScoreDocument, ScoreStyle, Scores, CreateDate, "
                        u"EffectDate, Remark) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        name, code, GeneratedDocument(u"DH", now), kSpent, points, now, now, remark);
        return mvbll::KeptWhenDone(unit, UpdateMemberScore(db, name));
    });
}

// Adds a correction to the ledger. `points` is the difference and not the new total: with 100
// points, "-20" leaves 80 and "20" gives 120. Returns 2 when nobody has that name.
int CMemberBLL::AddReSetScoreByName(CppSQLite3DB& db, CString name, CString points)
{
    return mvbll::MemberGuarded(u"AddReSetScoreByName", -1, [&] {
        CString code;
        CString levelName;
        double discount = 1.0;
        if (IsVipMemberByCust(db, name, code, levelName, discount) == 0)
            return 2;
        mvbll::CSavepoint unit(db, u"AddReSetScoreByName");
        const CString now = m_sysBLL.GetTimeNowLong();
        mvbll::BoundDML(db,
                        u"INSERT INTO VipScores(MemberName, MemberCode, ScoreDocument, ScoreStyle, Scores, CreateDate, "
                        u"EffectDate, Remark) VALUES (?, ?, ?, ?, ?, ?, ?, '')",
                        name, code, GeneratedDocument(u"TZ", now), kAdjusted, points, now, now);
        return mvbll::KeptWhenDone(unit, UpdateMemberScore(db, name));
    });
}

// Brings the ledger in line after a card's name or number changed. The card must already bear
// newName, since the total is written to the member of that name. Its own savepoint lies within
// the unit of the callers, which undo their card update if this fails.
int CMemberBLL::doReSetScorebByMemberUpdate(CppSQLite3DB& db, CString oldName, CString newName, CString code)
{
    return mvbll::MemberGuarded(u"doReSetScorebByMemberUpdate", -1, [&] {
        mvbll::CSavepoint unit(db, u"doReSetScorebByMemberUpdate");
        if (oldName == newName) {
            // With the name unchanged, only the card number on the rows needs to follow, and
            // earned points stay.
            mvbll::BoundDML(db, u"UPDATE VipScores SET MemberCode = ? WHERE MemberName = ?", code, newName);
        } else {
            // Spent and adjusted points follow the new name; earned ones are
            // rebuilt from the renamed customer's history when wanted.
            mvbll::BoundDML(db,
                            u"UPDATE VipScores SET MemberName = ?, MemberCode = ? WHERE MemberName = ? AND "
                            u"ScoreStyle <> 0",
                            newName, code, oldName);
            // After a rename only spent and adjusted rows count until AddScoreByHistoryDoc is run:
            // earned 100, spent 30 and adjusted 10 leave a total of -20.
            mvbll::BoundDML(db, u"DELETE FROM VipScores WHERE MemberName = ? AND ScoreStyle = 0", oldName);
        }
        return mvbll::KeptWhenDone(unit, UpdateMemberScore(db, newName));
    });
}

// Sets one rate for the whole level table. Points already booked keep their value until
// UpdateScoreByConversion is run for a member.
int CMemberBLL::UpDateConversion(CppSQLite3DB& db, CString conversion)
{
    return mvbll::MemberGuarded(u"UpDateConversion", -1, [&] {
        mvbll::BoundDML(db, u"UPDATE VipLevelSet SET Conversion = ?", conversion);
        return 0;
    });
}

// Values a member's earned rows again at the present rate of the given level, then renews the
// total. Spent and adjusted points don't depend on the rate and stay as they are.
int CMemberBLL::UpdateScoreByConversion(CppSQLite3DB& db, CString name, CString levelName)
{
    const int rate = GetLevelConversoin(db, levelName);
    return mvbll::MemberGuarded(u"UpdateScoreByConversion", -1, [&] {
        struct Earned {
            long long id;
            CString money;
        };
        // The rows are collected before the first update, because changing a table while a query
        // still walks through it can affect what that query returns.
        std::vector<Earned> rows;
        {
            CppSQLite3Query q = mvbll::BoundQuery(
                db, u"SELECT ID, Money FROM VipScores WHERE MemberName = ? AND ScoreStyle = 0 ORDER BY ID", name);
            for (; !q.eof(); q.nextRow())
                rows.push_back({q.getInt64Field(0), q.getStringField(1)});
        }
        mvbll::CSavepoint unit(db, u"UpdateScoreByConversion");
        for (const Earned& row : rows) {
            // Rows without an amount are valued as zero, as in AddScoreByHistoryDoc.
            const CString money = row.money.IsEmpty() ? CString(u"0.0") : row.money;
            mvbll::BoundDML(db, u"UPDATE VipScores SET Scores = ? WHERE ID = ?", mvbll::PointsForMoney(money, rate),
                            row.id);
        }
        return mvbll::KeptWhenDone(unit, rows.empty() ? 0 : UpdateMemberScore(db, name));
    });
}

// Deletes a document's ledger rows, whichever member they belong to, and leaves the total alone:
// the caller has to run UpdateMemberScore afterwards. Returns 0 also when there was nothing to
// delete.
int CMemberBLL::doCheckandDelDocMent(CppSQLite3DB& db, CString document)
{
    return mvbll::MemberGuarded(u"doCheckandDelDocMent", -1, [&] {
        // Rows without a document belong to no document: an empty one removes nothing.
        if (!document.IsEmpty())
            mvbll::BoundDML(db, u"DELETE FROM VipScores WHERE ScoreDocument = ?", document);
        return 0;
    });
}

// Doesn't touch the total on the card, as deleteMemberByName has already removed the card when it
// calls this.
int CMemberBLL::deleteScoreByName(CppSQLite3DB& db, CString name)
{
    return mvbll::MemberGuarded(u"deleteScoreByName", -1, [&] {
        mvbll::BoundDML(db, u"DELETE FROM VipScores WHERE MemberName = ?", name);
        return 0;
    });
}

// Takes back the points of a document and renews the total of the named member in one unit. With
// an empty document no row goes, but the total is still summed anew.
int CMemberBLL::deleteScoreByDocment(CppSQLite3DB& db, CString document, CString name)
{
    return mvbll::MemberGuarded(u"deleteScoreByDocment", -1, [&] {
        mvbll::CSavepoint unit(db, u"deleteScoreByDocment");
        const int removed = doCheckandDelDocMent(db, document);
        // A failed removal is passed on as it is and the total isn't summed, so the unit ends
        // undone.
        return mvbll::KeptWhenDone(unit, removed != 0 ? removed : UpdateMemberScore(db, name));
    });
}
