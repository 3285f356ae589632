// Products of the older layout (Products, with IsLocal 0 for the industry
// library's rows), their stock per warehouse (ProductStock), customer prices
// (CompPrice), pictures (ProductPictures), and the change log of the in-memory
// pick lists (ProdCache). Bill lines, ledger rows and customer prices keep
// copies of a product's name, code, type and unit, which the writers carry.
//
// Every member holds the database lock for its whole run and binds every value.
// Writers of several statements are one unit each: a failure leaves the file
// as it was. Members without a failure value let the wrapper's exception reach
// the caller. Some arguments are not used; they stay for the callers.
#pragma once

#include <platform/CString.h>

class CStringArray;
class CppSQLite3DB;
class CppSQLite3Query;

class CProductsBLL {
public:
    CProductsBLL() = default;
    virtual ~CProductsBLL() = default;
    CProductsBLL(const CProductsBLL&) = default;
    CProductsBLL& operator=(const CProductsBLL&) = default;

    // ---- Queries and pick lists (prodqueries.cmake) ----
    // Pick lists: at most 50 rows, with a column CompPrice (the wholesale price).
    // A type other than "-1" and "全部类别" lists that type's shop products.
    CppSQLite3Query GetProductForPop(CppSQLite3DB& db, CString key, bool net, CString typeName);
    // Empty query after a database error.
    CppSQLite3Query GetProductByPop(CppSQLite3DB& db, CString key, CString text, CString typeName, bool includeNet);
    CppSQLite3Query GetProductByCode(CppSQLite3DB& db, CString code);
    CppSQLite3Query GetProductByName(CppSQLite3DB& db, CString name);
    // By name and, when the code is not empty, code.
    CppSQLite3Query GetProductByNameCode(CppSQLite3DB& db, CString name, CString code);
    // By name or, when the code is not empty, code; then ordered by code.
    CppSQLite3Query GetProductByNameOrCode(CppSQLite3DB& db, CString name, CString code);
    CppSQLite3Query GetProductsByType(CppSQLite3DB& db, CString typeName, bool includeDisabled);
    // Empty query after a database error.
    CppSQLite3Query GetProductsByID(CppSQLite3DB& db, int id);
    CppSQLite3Query GetProductByInfo(CppSQLite3DB& db, CString key, int includeDisabled);
    // One page of the list; total, page (clamped to the page count) and page count go out.
    CppSQLite3Query GetProductByPage(CppSQLite3DB& db, CString key, int pageSize, int& total, int& page,
                                     int& pageCount, bool localOnly, bool includeDisabled);
    CppSQLite3Query GetProductsID(CppSQLite3DB& db, CString key, CString typeName);
    // Empty query after any failure.
    CppSQLite3Query GetAllProductsID(CppSQLite3DB& db);
    // Every shop product's name; after a database error the names read so far.
    void GetProductBySch(CppSQLite3DB& db, CString text, CStringArray& names);
    CppSQLite3Query GetCustProductType(CppSQLite3DB& db, CString text);
    CString GetProdNameByCode(CppSQLite3DB& db, CString code);
    // "%.08lf"; "0.00" for an empty stored stock.
    CString GetCurStockByID(CppSQLite3DB& db, int id);
    bool GetMultUnit(CppSQLite3DB& db, int id);

    // ---- Removal and status (removal.cmake) ----
    // True when no sales, purchase or order line uses the product; a failed count
    // counts as in use.
    bool IsDeletable(CppSQLite3DB& db, int id);
    // Removes the product with its stock rows, pictures, online links and, for a shop
    // product, its ledger rows and customer prices, as one unit. 1 done; 0 refused
    // (no such product, or in use), nothing written.
    int DeleteProducts(CppSQLite3DB& db, int id);
    // 1 when the product was enabled and is now disabled, else 0. The lists hear of it
    // (flag 3 for a shop product, 5 for a library one).
    int DisableProduct(CppSQLite3DB& db, int id);
    // Enables the product; always 1. A product that was disabled comes back into the
    // lists (flag 1).
    int EnableProduct(CppSQLite3DB& db, int id);
    // None of the four has a handler: a database error rolls the member back and
    // reaches the caller.

    // ---- Find-or-insert (prodadd.cmake) ----
    // Finds the product or creates it (unit, type, opening ledger row, list change);
    // a library product of the name is replaced by a shop product. Answers the
    // product's rows, or with listType the enabled shop products of its type; an
    // empty name is refused with an empty answer.
    CppSQLite3Query AddProducts(CppSQLite3DB& db, CString name, CString code, CString type, CString unit,
                                CString initStock, CString inPrice, CString price, CString wholesalePrice,
                                CString secUnit, CString coefficient, bool listType, CString remark, bool& existed);
    CppSQLite3Query AddProducts(CppSQLite3DB& db, CString name, CString code, CString unit, CString price);
    bool IsExists(CppSQLite3DB& db, CString name);
    // Another shop product than id with this name and code.
    bool IsExists(CppSQLite3DB& db, int id, CString name, CString code);
    bool IsExistsByCode(CppSQLite3DB& db, CString code);
    bool IsExistsNet(CppSQLite3DB& db, CString name, CString code);

    // ---- Codes and checks (prodadd.cmake) ----
    // The last product's code counted up; empty when none follows.
    CString GetNewProductCode(CppSQLite3DB& db);
    CString GetProductCode(CppSQLite3DB& db, int id);
    // Whether the code may go with the name (an empty code always may).
    bool CheckProdCodeAndName(CppSQLite3DB& db, CString code, CString name);
    bool IsExistsNameOrCode(CppSQLite3DB& db, CString name, CString code);
    bool IsExistsCode(CppSQLite3DB& db, CString code);
    // Whether the product has ledger rows besides its opening row.
    bool IsHasBill(CppSQLite3DB& db, int id);
    // Ids as decimal texts. 1; 0 and nothing changed when an id is anything else.
    int ChangProdType(CppSQLite3DB& db, CString productId, CString typeId, CString typeName);

    // ---- Edit (prodedit.cmake) ----
    // 1 written, 2 refused: another shop product has the name and code.
    int UpdateProducts(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit,
                       CString curStock, CString inPrice, CString price, CString wholesalePrice, CString remark,
                       CString secUnit, CString coefficient);

    // ---- Pictures (prodedit.cmake) ----
    // Picture names are relative to the program folder.
    CppSQLite3Query GetProductPicture(CppSQLite3DB& db, CString name);
    // 1 stored; 0 for an empty or unsafe name, an unknown product, an unreadable file or a database error.
    int InsertProductPicture(CppSQLite3DB& db, CString name, CString fileName);
    int DeleteProductPicture(CppSQLite3DB& db, CString name);
    // Runs sql with the file's bytes bound to its one parameter; 0 when the file cannot be read.
    int InsertPictureToDataBase(CppSQLite3DB& db, CString path, CString sql);

    // ---- Stock and bill prices (prodedit.cmake) ----
    // 1, -1 after a database error.
    int AddProductsStock(CppSQLite3DB& db, int id, CString quantity, CString price);
    int DecProductsStock(CppSQLite3DB& db, int id, CString quantity, CString price);
    // Inserts or rewrites the product's row of the warehouse; false after a database error.
    bool AddStockProducts(CppSQLite3DB& db, CString name, CString warehouse, CString unit, CString initStock,
                          CString curStock, CString highLimit, CString lowLimit);
    // The warehouse row's stock less the quantity (a purchase passes it negated). By name:
    // the newest product of the name; the bill writers pass the line's product id, so two
    // products of one name never share a movement.
    bool AddStockProductsFromBill(CppSQLite3DB& db, CString name, CString warehouse, CString unit,
                                  CString initStock, CString quantity);
    bool AddStockProductsFromBill(CppSQLite3DB& db, int id, CString warehouse, CString unit, CString initStock,
                                  CString quantity);
    // The product's row of the bills' warehouse, less the quantity. 1.
    int DecStockProductsFromBill(CppSQLite3DB& db, int id, CString quantity);
    CppSQLite3Query GetStockProducts(CppSQLite3DB& db, int id);
    CppSQLite3Query GetWarehouseInfo(CppSQLite3DB& db, int type);
    // Bill kind 1 fills a missing retail (partner id 2 or less) or wholesale price,
    // kind 2 replaces the purchase price. 0 for an empty or near-zero price, else 1.
    int UpdateProductPrice(CppSQLite3DB& db, int id, int partnerId, int billKind, CString price);

    // ---- Customer prices (prodprices.cmake) ----
    // Rows changed, 0 when nothing was to be written, -1 on failure.
    int UpdateCompPrice(CppSQLite3DB& db, int compPriceId, CString customer, CString product, CString unit,
                        CString price, CString& msg, bool force);
    // 0 done, -1 failure (nothing kept).
    int UpdateAllCompPrice(CppSQLite3DB& db, CString product, CString unit, CString price, CString& msg);
    // Rows: customer code, customer name, price, (unused). Rows changed by the last row, -1 failure.
    int InsertCustPriceByProd(CppSQLite3DB& db, CString (*rows)[4], int count, CString product, CString unit,
                              CString& msg, int& failedRow);
    // Rows: product code, product name, unit, -, -, price, -. As above.
    int InsertCustPriceByCust(CppSQLite3DB& db, CString (*rows)[7], int count, CString customer, CString& msg,
                              int& failedRow);
    int DeleteCompPriceByID(CppSQLite3DB& db, int id);

    CppSQLite3Query GetCompPriceByName(CppSQLite3DB& db, CString product, CString customer);
    CppSQLite3Query GetCompPrice(CppSQLite3DB& db, CString key, CString customer);
    CppSQLite3Query GetCompPriceByUnit(CppSQLite3DB& db, CString key, CString customer, CString unit);
    CppSQLite3Query GetCustPriceList(CppSQLite3DB& db, CString customerKey, CString productKey);
    // Empty query after a database error.
    CppSQLite3Query GetCompPriceByID(CppSQLite3DB& db, int id);
    CppSQLite3Query GetCustPriceByCustAndProd(CppSQLite3DB& db, CString customer, CString product);
    CppSQLite3Query GetCompPriceByCompProd(CppSQLite3DB& db, CString product, CString customer);
    CppSQLite3Query GetCustProductByProdName(CppSQLite3DB& db, CString product, CString customer, bool includeNet);
    CppSQLite3Query GetCustProductByProdUnit(CppSQLite3DB& db, CString product, CString customer, CString unit);
    CppSQLite3Query GetCustProductByProdCode(CppSQLite3DB& db, CString code, CString customer, bool includeNet);

    // ---- List cache (prodqueries.cmake) ----
    // Mode 0 both lists, 1 the shop list, 2 the library list, 9 the first 50 shop
    // products; another mode reads nothing and keeps the change log.
    void GetProdListCache(CppSQLite3DB& db, CStringArray& shopList, CStringArray& netList, int mode);
    void GetProdListWithUnit(CppSQLite3DB& db, CStringArray& list, int unused);
    CppSQLite3Query GetProdListCachUpdate(CppSQLite3DB& db);
    void ClearProdListCache(CppSQLite3DB& db);

    // ---- List queries (prodqueries.cmake) ----
    // Shop products of the type and every type below it ("全部类别": every type; an
    // unknown type: none). With limits, one row per stock row of the product's name.
    CppSQLite3Query GetProductsByTypeID(CppSQLite3DB& db, CString typeName, CString text, bool inStock, long& count,
                                        int withLimits, int showInPrice);
    // 0 and 0 when nothing matches.
    void GetMaxMinProductID(CppSQLite3DB& db, int& maxId, int& minId, CString typeName, CString text);
    double GetCoffByName(CppSQLite3DB& db, CString name, CString secUnit);

    // ---- Library products (prodadd.cmake) ----
    void AddSysNetProducts(CppSQLite3DB& db, CString name, CString code, CString type, CString unit, CString stock,
                           CString inPrice, CString netPrice, bool check);
    int UpdateSysNetProducts(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit,
                             CString curStock, CString inPrice, CString price);
    // 1 taken over as a shop product, 0 refused as a duplicate.
    int AddProductsNet(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit,
                       CString stock, CString inPrice, CString price, bool& duplicate);
    // 1 taken over, 0 deleted as a duplicate.
    int AddProductsNetFromImport(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit,
                                 CString stock, CString inPrice, CString price, bool& duplicate,
                                 bool writeListChanges);
    bool IsImportedNetProducts(CppSQLite3DB& db);
    bool HaveNetData(CppSQLite3DB& db);
    bool HaveLocalData(CppSQLite3DB& db);
    CppSQLite3Query GetNetProducts(CppSQLite3DB& db, CString typeName, CString text, long& count);
    int SetNetProductsLocal(CppSQLite3DB& db, int id, int isLocal);
    void UpdateNetPrice(CppSQLite3DB& db, CString name, CString netPrice);

    // ---- Stock warnings and product print rows (warnings.cmake) ----
    // Warehouse stock rows outside their limits: kind 1 over, 2 under (and every
    // negative stock), any other both. Empty query and the message after a failure.
    CppSQLite3Query GetCustProductForWaring(CppSQLite3DB& db, CString& msg, int kind);
    // The rows of the combined kind; 0 after a failure.
    int GetCustProductForWaringCount(CppSQLite3DB& db);
    // Stages the store header (entry 0) and the products of the list (entries 1...)
    // as one unit; count: the products staged, 0 after a failure with nothing staged.
    void InsertPrintProdData(CppSQLite3DB& db, CString key, CString typeName, bool inStock, CString billType,
                             int unused, long& count);

private:
    // The write of an edit, carried into every copy. 1.
    int CommonUpdate(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit,
                     CString curStock, CString inPrice, CString price, CString wholesalePrice, CString remark,
                     CString secUnit, CString coefficient);
};
