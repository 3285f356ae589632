// The settlement account a bill names, shared by the sales, purchase and order writers.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;

namespace mvbll::bills {

// Creates the account when missing (opening balance 0), moves its balance by
// change as the account class takes it (money received goes in negated, money
// paid as it is) and puts its id into acctId (0 without a row). An empty name
// is no account. False with the account class's message, or one of ours when it
// leaves none; the caller's unit then rolls back.
bool SettleBillAccount(CppSQLite3DB& db, const CString& name, double change, int& acctId, CString& message);

} // namespace mvbll::bills
