/*
 * Runs a command body between BEGIN and COMMIT or ROLLBACK on a leased connection, and folds
 * failures of the store, a statement or the commit into the returned Outcome.
 */
#include "commands/Transaction.h"

#include "store/StorePool.h"

namespace msbd {

Outcome RunInTransaction(StorePool& store, bool write, const std::function<Outcome(Database&)>& body)
{
    if (write && store.Damaged())
        return Outcome::Fail(kDamagedStoreMessage);
    auto lease = store.Acquire(write);
    if (!lease->Valid())
        return Outcome::Fail("无法打开数据库");
    Database& db = **lease;
    // Drops any earlier error, so Failed() below speaks only of this body.
    db.ClearError();
    if (!db.Exec(write ? "BEGIN IMMEDIATE" : "BEGIN")) {
        std::string error = db.Error();
        db.ClearError();
        return Outcome::Fail("数据库忙，请稍后再试：" + error);
    }
    Outcome outcome;
    try {
        outcome = body(db);
    } catch (...) {
        db.ClearError();
        db.Exec("ROLLBACK");
        throw;
    }
    // Bodies such as UserRename return Ok after a failed statement; this turns it into a failure.
    if (outcome.ok() && db.Failed())
        outcome = Outcome::Fail("数据库操作失败：" + db.Error());
    db.ClearError();
    if (outcome.ok() && !db.Exec("COMMIT")) {
        outcome = Outcome::Fail("数据库保存失败：" + db.Error());
        db.ClearError();
    }
    if (!outcome.ok()) {
        db.Exec("ROLLBACK");
        db.ClearError();
    }
    return outcome;
}

}  // namespace msbd
