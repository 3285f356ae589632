// The sales bill tests' steps: a bill case's call made on CSaleBLL, and the
// whole file as text for the "nothing written" checks.
#pragma once

#include "BillGolden.h"
#include "WholeFile.h"

#include <OlderLayoutStore.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace oxa::test {

// The shop every sales case starts from (bills/sales/shop.golden): data sync on,
// the "XSD" counter at 4 in March 2024, products 可乐 (瓶, second unit 箱 of 12)
// and 饼干 (包), customer 张三 (id 3).
void LoadSaleShop(CppSQLite3DB& db);

// CSaleBLL::InsertBill with the case's [@call] (code, account, date, customer,
// billAmount, due, discount, get, remark, count, user, type) and its lines;
// what the case leaves out is empty, the count that of its lines, the user
// admin, the type 1.
int SaveSale(CppSQLite3DB& db, const BillCase& c, CString& msg);
// CSaleBLL::UpdateBillByID of the bill with the same arguments.
int ChangeSale(CppSQLite3DB& db, int saleId, const BillCase& c, CString& msg);

// Saves the case bills/sales/<name>.golden on a fresh shop and checks its
// answer ([@call] "result": "new" unless given, "message": empty unless given)
// and the tables after it; a case without [@expect] must leave the file as it was.
void ExpectSaleCase(NumberColumns numbers, const std::string& name);

} // namespace oxa::test
