// The bill tests' store: a fresh older-layout file with its built-in rows
// (retail customer 1, default supplier 2, account 现金, category 2, warehouse
// 默认仓库, operator 1 admin), on both declarations of the number columns.
#pragma once

#include <MVBLL/BillLineRows.h>
#include <MVBLL/Bound.h>

#include <BothNumberColumns.h>
#include <Golden.h>
#include <LogCapture.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>
#include <OlderLayoutSuite.h>

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

class BillsSuite : public OlderLayoutSuite {
protected:
    int Count(const CString& sql) { return store.Scalar(sql); }

    LogCapture log;
    CString msg;
};

// Shared by the sales, purchase and order areas; instantiated once, with the sales tests.
class LegacyBillDelete : public BillsSuite {};

} // namespace oxa::test
