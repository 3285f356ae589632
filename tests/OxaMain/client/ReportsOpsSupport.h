#pragma once
// Store contents made around the client (raw requests) and readers of the
// result sets the client hands back, for the tests of reports, maintenance and
// synchronisation.
#include "ClientHarness.h"

#include <platform/CString.h>

#include <json/value.h>

#include <string>

namespace oxa::test {

std::string Utf8(const CString& text);
// The texts of the boxes shown since the last call, for failure messages; empty when none.
std::string ShownTexts();
// Today as the screens write dates ("%Y-%m-%d").
CString Today();

// A product with an opening stock; its id, 0 when the service refused.
int AddProductRaw(const ClientHarness& harness, const std::string& name, double salePrice, double purchasePrice,
                  double openingStock);
// A sales bill of one line for customer 1 by operator 1 on the given day, paid
// into account 1 with payAmount; its id, 0 when refused.
int SaveSaleRaw(const ClientHarness& harness, int productId, double qty, double price, double payAmount,
                const CString& date);
// The first value of the first row of a raw "sele_sql" (null when there is none).
Json::Value RawScalar(const ClientHarness& harness, const std::string& sql);

// Result sets as the client hands them over (texts in code page 936).
int RowCount(const Json::Value& reply);
// The first row whose column reads as the text, -1 when none.
int FindRow(const Json::Value& reply, const CString& column, const CString& value);
const Json::Value& Cell(const Json::Value& reply, int row, const CString& column);

} // namespace oxa::test
