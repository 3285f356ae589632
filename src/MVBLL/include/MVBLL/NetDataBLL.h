// The online-shop mirror of the older layout (net_tb* tables): mirrored orders
// with their items, refunds, products and their links to local products, the
// shop, the sender address, regions and delivery companies, and the orders and
// refunds turned into local sales bills (bill kinds "3" and "4").
//
// Every member holds the database lock for its whole run and binds every value.
// Writers of several statements are one unit each (a savepoint, nested in a
// caller's transaction). Members marked "uncaught" let the wrapper's exception
// reach the caller; the others answer their failure value after a database
// error, with the message or log line their comment names.
#pragma once

#include <MVBLL/BillLineRows.h>

#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Query;
class CStringArray;

class CNetDataBLL {
public:
    CNetDataBLL() = default;
    virtual ~CNetDataBLL() = default;
    CNetDataBLL(const CNetDataBLL&) = default;
    CNetDataBLL& operator=(const CNetDataBLL&) = default;

    // ---- Orders (NetOrders.cpp) ----
    // Replaces the order header[11] and its items (rows of 13 texts); the order
    // keeps the conversion markers of the row it replaces ("0" when new). 1, or -1
    // with "SaveOrderBill(),<error>,<statement>" (message and log).
    int SaveOrderBill(CppSQLite3DB& db, CStringArray& header, BillLineRows items, int itemCount, CString& message);
    // The order of header[4] (16 texts) and its items (rows of 14 texts, 13 read)
    // written afresh, markers kept. 0; -1 without items ("ERR: UpdateTBBillData()\r\n
    // DataRows is NULL") or after a database error (message and log).
    int UpdateTBBillData(CppSQLite3DB& db, CStringArray& header, BillLineRows items, int itemCount,
                         CString& message);
    // One order with its items, or (empty id) every order waiting for dispatch. Uncaught.
    void DeleteTBBills(CppSQLite3DB& db, CString tid);
    // Every order not converted (local_status not "1"), with its items. 0, or -1 (log).
    int DeleteOrderBill(CppSQLite3DB& db);
    // The delivery address and company of the order: the rows changed, or -1 (message and log).
    int UpdateReceiverAddr(CppSQLite3DB& db, CString name, CString mobile, CString zip, CString state, CString city,
                           CString district, CString address, CString companyCode, CString companyName,
                           CString outerId, CString tid, CString& message);
    // Orders waiting for dispatch; with a word, those whose id, buyer or an item's
    // title holds it (literally). Uncaught.
    CppSQLite3Query QueryTBBillMain(CppSQLite3DB& db, CString word);
    // The items of the order. Uncaught.
    CppSQLite3Query QueryTBBillItem(CppSQLite3DB& db, CString tid);
    CppSQLite3Query GetOrderBillByID(CppSQLite3DB& db, CString tid, CString& message);
    // The order's items waiting for dispatch, their number in count.
    CppSQLite3Query GetOrderBillItemByID(CppSQLite3DB& db, CString tid, long& count, CString& message);
    // The seller's items waiting for dispatch of orders not converted, each with
    // its order's columns; a list of order ids ("'1','2'") and a word (buyer or
    // title, literally) narrow them. Their number in count.
    CppSQLite3Query GetOrderBillsData(CppSQLite3DB& db, CString sellerNick, CString word, CString unused1,
                                      CString unused2, long& count, CString tidList, CString& message);
    // The latest creatdatetime: one row, none for an empty mirror.
    CppSQLite3Query GetLastDT(CppSQLite3DB& db);

    // ---- Product links and mirrored products (NetProducts.cpp) ----
    // The products of the name; an existing one disabled is enabled again, none
    // is created (type 2, its opening row) as one unit. Empty query on a failure.
    CppSQLite3Query AddNetProd(CppSQLite3DB& db, CString code, CString name);
    // The local ProductID for an online product: by its link, by the outer id as
    // a product code (no link written), or a product found or made by name and
    // linked. "0" when none. Uncaught.
    CString GetLocalProdID(CppSQLite3DB& db, CString numIid, CString outerId, CString skuId, CString title,
                           CString skuText);
    // The linked local product's id, code and name; false without one.
    bool GetLocalProdBySkuID(CppSQLite3DB& db, CString numIid, CString skuId, CString& prodId, CString& code,
                             CString& name);
    // Links the online product (one SKU, or the whole) to the product found or made
    // by code and name, replacing its links. 0, or -1 (message the error, log).
    int UpdateTBProdTLX(CppSQLite3DB& db, CString numIid, CString skuId, CString unused, CString code, CString name,
                        CString& message);
    // The picture flag on every link of the product: 1, or 0 after a database error.
    int UpdateTBProdTLXField(CppSQLite3DB& db, CString numIid, int flag);
    // The named column of the linked mirrored product's picture query (PicUrl).
    CString GetProdToTLX(CppSQLite3DB& db, CString numIid, CString skuId, CString column);
    // The linked local products, or the products of the code as suggestions.
    CppSQLite3Query GetTPProdToTLX(CppSQLite3DB& db, CString numIid, CString skuId, CString code);
    // Replaces the mirrored product (20 texts) as one unit: 1 stored, 0 nothing
    // given, -1 an empty product id or a database error (log).
    int UpdateTBProdData(CppSQLite3DB& db, CStringArray& product, CString unused);
    // Every item of the order has a link (true also without items). Uncaught.
    bool IsCanDeliver(CppSQLite3DB& db, CString tid);

    // ---- Orders and refunds into sales bills (NetBills.cpp) ----
    // The order as a sales bill of kind "3" (customer 淘宝网客户, user taobao_order)
    // and its marker, in one unit. 0 converted (billCode handed back); -2 refused
    // (already converted, or the bill writer refused: its message to the log);
    // -1 a database error (log).
    int InsertTBBillToSaleBill(CppSQLite3DB& db, CString& billCode, CString accountName, CString billDate,
                               CString billAmount, CString dueAmount, CString discountPercent, CString getAmount,
                               CString remark, BillLineRows lines, int lineCount, CString unused, CString tid);
    // The same for a refund, kind "4"; a bill the writer refuses also shows its message.
    int InsertRefundToSaleBill(CppSQLite3DB& db, CString billCode, CString accountName, CString billDate,
                               CString billAmount, CString dueAmount, CString discountPercent, CString getAmount,
                               CString remark, BillLineRows lines, int lineCount, CString unused,
                               CString refundId);
    // Replaces the mirrored refund (27 texts): 1 stored, 0 already converted (kept), -1 (log).
    int UpdateTBRefund(CppSQLite3DB& db, CStringArray& refund, CString unused);
    // The refund's row(s). Uncaught.
    CppSQLite3Query GetRefundByID(CppSQLite3DB& db, CString refundId);

    // ---- Shop, sender address, regions, delivery companies (NetShop.cpp) ----
    // The shop row (15 texts) replaced, the sender address seeded when there is
    // none, as one unit. 0; -1 for an empty shop id ("数据内容为空！") or an error.
    int UpdateTBShopInfoData(CppSQLite3DB& db, CStringArray& shop, CString& message);
    // The store's name and address (cleaned) on every SystemInfo row: 0, or -1.
    int UpdataTBShopInfoData(CppSQLite3DB& db, CString storeName, CString storeAddress);
    CppSQLite3Query GetSenderAddr(CppSQLite3DB& db);
    CppSQLite3Query GetSellerInfo(CppSQLite3DB& db, CString unused, CString& message);
    // Inserts the one sender address, or changes it (lastupdate kept).
    void UpdateSenderAddr(CppSQLite3DB& db, CString name, CString mobile, CString zip, CString state, CString city,
                          CString district, CString address);
    // The child regions of the named one (of region "1" when the name is not stored).
    CppSQLite3Query GetCityInfo(CppSQLite3DB& db, CString name, CString& message);
    // The district's id under the city, else under the province.
    CppSQLite3Query GetCityInfoByName(CppSQLite3DB& db, CString province, CString city, CString district,
                                      CString& message);
    CppSQLite3Query GetDeliveryComInfo(CppSQLite3DB& db, CString name, CString& message);
    CppSQLite3Query GetCompanyInfo(CppSQLite3DB& db, CString& message);
    // The delivery companies replaced by the rows (code, id, name), as one unit: 0, or -1.
    int UpdateCompany(CppSQLite3DB& db, BillLineRows rows, int count, CString& message);
    // The companies whose id is not stored yet: 0, or -1.
    int InsertCompany(CppSQLite3DB& db, BillLineRows rows, int count, CString& message);
};
