// The product tests' store: a fresh older-layout file with its built-in rows
// (retail customer 1, default supplier 2, category 2 "其他类别", warehouse 1
// "默认仓库"), on both declarations of the number columns.
#pragma once

#include <MVBLL/Bound.h>
#include <MVBLL/ProductsBLL.h>

#include <BothNumberColumns.h>
#include <LogCapture.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>
#include <OlderLayoutSuite.h>

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

class ProductsSuite : public OlderLayoutSuite {
protected:
    // Columns of a product's row, as a SELECT list over Products, joined with "|".
    std::string ProductText(long long id, const CString& columns)
    {
        return Utf8(mvbll::BoundScalarText(
            db(), (u"SELECT " + columns + u" FROM Products WHERE ProductID = ?").GetString(), id));
    }
    int Count(const CString& sql) { return store.Scalar(sql); }

    LogCapture log;
    CProductsBLL products;
    CString msg;
};

// Shared by the query and the code tests; instantiated once, with the queries.
class LegacyProducts : public ProductsSuite {};

} // namespace oxa::test
