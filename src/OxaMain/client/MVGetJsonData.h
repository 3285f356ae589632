// The client of the local data service: one operation per command. Build one on
// the stack, call, let it go; it keeps no session of its own (the session id is
// read from the main window for every request), so any number may exist on any
// thread.
//
// Conventions of every command operation: TRUE exactly when the main window's
// gateway reports the exchange done (a failure has then been shown, unless the
// request carried "$flag" 1); a new record's id only on success; existence
// checks answer 1 yes, 0 no, -1 the request failed. An optional id goes out only
// when above 0, an optional text only when not empty; typed prices and amounts
// go out as reals read with wcstod.
#pragma once

#include "client/PrintVariableMap.h"
#include "client/TextRowTable.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CString.h>
#include <platform/Collections.h>

#include <json/value.h>

#include <string>

class ResultTable;

class CMVGetJsonData {
public:
    CMVGetJsonData();
    virtual ~CMVGetJsonData();

    // ---- common helpers ----
    // Text -> bytes of code page 936 for a JSON string (key or value).
    static std::string ToJsonString(const CString& text);
    static CString FromJsonString(std::string bytes);
    CString ReadFileCompressedBase64(CString strFile, unsigned int& nCompressedLength);
    static CString JoinFieldNames(const Json::Value& reply, const CString& strKey);
    static int GetFieldIndex(CString strList, CString strName);
    static void CleanInputText(CString& text);
    static CString Utf8TextMd5(CString text);
    // The lower-case hex MD5 of the text's UTF-8 bytes (the conversion's digests).
    static CString GetMd5Text(CString text) { return Utf8TextMd5(text); }

    // ---- sign-in and remembered login ----
    BOOL Login(CString strName, CString strPwd, int& nUserId, int& nIsAdmin, void* pUnused, CString& strSid,
               int nFlag);
    // Appends "name;password;flag" per remembered name; a password that cannot be unprotected reads as "".
    void LoadRememberedLogin(CStringArray& list, CString strFolder);
    BOOL SaveRememberedLogin(CString strName, CString strUnused, CString strKey, CString strValue,
                             CString strFolder);
    BOOL WriteSysSetting(CString strKey, CString strValue);

    // ---- options, key-value settings, SQL pass-through, records ----
    BOOL AccessKeyValue(int nMode, CString strKey, CString strValue, CString strRemark, CString& strRead);
    BOOL ReadKeyValue(CString strKey, Json::Value& reply);
    // Several named values in one request, in the order of keys ("" for a missing one).
    BOOL ReadKeyValues(const std::vector<CString>& keys, std::vector<CString>& values);
    BOOL LoadSystemOptions();
    BOOL SelectSql(CString strSql, Json::Value& reply);
    BOOL ExecSql(CString strSql, Json::Value& reply);
    BOOL ExecSqls(CString strUnused, Json::Value& reply, int nCount, const CStringArray& sqls);
    BOOL ReadRecord(CString strTable, int nId, CString strName, CString strColumns, Json::Value& reply);
    static void SetPrintVariable(CString strRow, CString strField, CString strValue, CString strType,
                                 PrintVariableMap& map);

    // ---- operators and rights ----
    // strName is empty when there is no active administrator (or the query failed).
    BOOL GetAdminUserName(CString& strName);
    // The list is emptied first, then holds "id;usr;is_mgr;auth;is_stop" per operator.
    BOOL QueryUsers(CStringArray& list);
    // TRUE also when no operator has the name: the five texts are then empty.
    BOOL FindUser(CString strName, CString& strId, CString& strUsr, CString& strIsMgr, CString& strAuth,
                  CString& strIsStop);
    BOOL QueryUserList(CString strFields, Json::Value& reply);
    BOOL SelectUsers(CString strUnused, CString strFragment, Json::Value& reply);
    BOOL GetUserFields(int& nIsStop, CString strName);
    BOOL RenameUser(CString strId, CString strNewName);
    // Both FALSE, sending nothing, when no operator has the name.
    BOOL SetUserStopped(CString strName);
    BOOL SetUserPassword(CString strName, CString strPwd);
    BOOL AddUser(CString strName, Json::Value& reply);
    BOOL DeleteUser(CString strId);
    BOOL CheckUserName(int& nFound, CString strName);
    // TRUE only when the service confirms the cleaned text as the operator's mail; shows nothing.
    BOOL CheckUserMail(CString strName, CString strMail);
    // The lost-password reset: the service sets strPwd only while strMail is the
    // operator's recorded mail; shows nothing.
    BOOL ResetUserPassword(CString strName, CString strMail, CString strPwd);
    // The service never hands a password out: strPwd becomes "" (none) or a mask.
    BOOL GetUserPassword(CString strName, CString& strPwd, CString& strMail);
    BOOL ReadUserAuth(CString& strAuth, CString& strIsMgr, CString strId);
    BOOL WriteUserAuth(CString strId, CString strAuth);

    // ---- shop, industry and device ----
    BOOL ReadShopInfo(Json::Value& reply);
    BOOL UpdateShopInfo(CString strIndustry, CString strMode, CString strName, CString strAddr,
                        CString strContact, CString strQQ, CString strMail);
    BOOL GetDevice(CString strDeviceCode, CString strToken, CString strGuid);
    BOOL WriteSoftType(int nType);
    // Strings of the result are code page 936 bytes, as in a reply (read them with JsonText).
    BOOL ReadProdTypeFile(Json::Value& result);
    BOOL ParseJsonFile(CString strPath, Json::Value& result);

    // ---- customers, suppliers, accounts; categories, units; products; pictures ----
    // Companies: tye 1 customer, 2 supplier. Amount texts are read with wcstod.
    BOOL QueryCompanies(int nType, CString strCmp, CString strFields, Json::Value& reply);
    // The same, the rows read into table (client/ResultTable.h), the reply's other members into reply.
    BOOL QueryCompanies(int nType, CString strCmp, CString strFields, Json::Value& reply, ResultTable& table);
    // The name fragment matches name or pinyin literally (quotes, "%" and "_" included).
    BOOL SelectCompanies(int nType, int nIsStop, CString strFragment, CString strFields, Json::Value& reply);
    BOOL UpdateCompanyContact(int nId, CString strName, CString strPinyin, CString strLinkman, CString strTel,
                              CString strMobile);
    BOOL UpdateCompany(int nId, CString strName, CString strPinyin, CString strLinkman, CString strTel,
                       CString strMobile, CString strFax, CString strQQ, CString strMail, CString strAddr,
                       CString strPostcode, CString strCurAmt, CString strRemark);
    // TRUE only when the service answered a new "id" (in reply).
    BOOL AddCompany(int nType, CString strName, CString strPinyin, CString strLinkman, CString strTel,
                    CString strMobile, CString strFax, CString strQQ, CString strMail, CString strAddr,
                    CString strPostcode, CString strCurAmt, CString strRemark, Json::Value& reply);
    BOOL DeleteCompany(int nId);
    BOOL SetCompanyStopped(int nId, int nIsStop);
    BOOL SetCompanyType(int nId, int nType);
    // 1 the name is taken in nWantedType (a company of a type above 2 is moved to
    // nNewType first), 0 not, -1 a request failed.
    int FindCompanyByName(int nWantedType, CString strName, int nNewType);
    BOOL QueryAccounts(CString strFields, Json::Value& reply);
    BOOL AddAccount(CString strName, CString strPinyin, CString strBankName, CString strBankCode, double dCurAmt,
                    Json::Value& reply);
    BOOL UpdateAccount(int nId, CString strName, CString strPinyin, CString strBankName, CString strBankCode,
                       double dCurAmt);
    BOOL DeleteAccount(int nId);
    int FindAccountByName(CString strName);

    // Categories (a tree by "pid") and units (addressed by name).
    BOOL QueryProductTypes(CString strFields, Json::Value& reply);
    BOOL SelectProductType(int nId, CString strFields, Json::Value& reply);
    int ProductTypeExists(CString strName);
    BOOL AddProductType(int nPid, CString strName, CString strPinyin, Json::Value& reply);
    BOOL UpdateProductType(int nId, int nPid, CString strName, CString strPinyin);
    BOOL DeleteProductType(int nId);
    // Adds to *pCounter the categories above nId in a list whose first two
    // columns are id and pid; a loop in the list ends the walk.
    static void CountCategoryLevels(int nId, Json::Value list, int* pCounter);
    BOOL QueryUnits(CString strFields, CString strName, Json::Value& reply);
    // 1 a unit has the name, 0 none, -1 the request failed.
    int UnitExists(CString strName);
    BOOL AddUnit(CString strName);
    BOOL DeleteUnit(CString strName);

    // Products. Number texts go out as reals; an init_prc of "NULL" is not sent.
    BOOL QueryProducts(int nTypeId, CString strCmp, CString strFields, Json::Value& reply);
    BOOL QueryProductsPaged(int nTypeId, CString strCmp, int nLimit, int nOffset, CString strFields,
                            Json::Value& reply);
    BOOL CountProducts(int nTypeId, CString strCmp, Json::Value& reply);
    BOOL ReadProduct(int nId, CString strCode, CString strName, CString strFields, Json::Value& reply);
    // *pNewId is set, and TRUE answered, only when the service answered a new id.
    BOOL AddProduct(CString strName, CString strCode, CString strPinyin, CString strUnit, CString strUnit2,
                    CString strRatio, int nTypeId, CString strPurPrc, CString strSalePrc, CString strTradePrc,
                    CString strCurStock, CString strMinStock, CString strMaxStock, CString strRemark,
                    CString strInitPrc, int nHasPic, int* pNewId, int nFlag, Json::Value& reply);
    BOOL UpdateProduct(int nId, CString strName, CString strCode, CString strPinyin, CString strUnit,
                       CString strUnit2, CString strRatio, int nTypeId, CString strPurPrc, CString strSalePrc,
                       CString strTradePrc, CString strCurStock, CString strMinStock, CString strMaxStock,
                       CString strRemark, CString strInitPrc, int nHasPic, int nFlag, Json::Value& reply);
    BOOL DeleteProduct(int nId, int nFlag, Json::Value& reply);
    BOOL SetProductStopped(int nId, int nIsStop);
    BOOL UpdateProductTradePrice(int nId, double dPrice);
    BOOL UpdateProductSalePrice(int nId, double dPrice);
    BOOL UpdateProductPurchasePrice(int nId, double dPrice);
    BOOL IsProductReferenced(int nId, Json::Value& reply);
    // 1 a live product has the name, 0 none, -1 the request failed.
    int GetProductIdByName(CString strName);
    int ProductNameInUse(CString strName);

    // Pictures: one row per product in "pics"; the older Base64 store in "pictures".
    BOOL QueryPictures(int nProductId, CString strFields, Json::Value& reply);
    BOOL AddPictureWithPath(int nProductId, CString strFolderId, CString strFileId, CString strFilePath,
                            CString strLocalPath);
    BOOL AddPicture(int nProductId, CString strFolderId, CString strFileId, CString strLocalPath);
    BOOL AddCloudPicture(int nProductId, CString strFolderId, CString strFileId);
    BOOL AddLocalPicture(int nProductId, CString strLocalPath);
    BOOL UpdatePicture(int nProductId, CString strFolderId, CString strFileId, CString strLocalPath);
    BOOL UpdatePicturePath(int nProductId, CString strFilePath);
    BOOL DeletePicture(int nProductId);
    // Kind 1 to download, 2 to upload, 2018 without a public address, any other
    // removed rows whose cloud file is still there.
    BOOL SelectPicturesToSync(int nKind, Json::Value& reply);
    // 1 when the service answered "rst" 1, else 0.
    int SetPictureCloudIds(int nId, CString strFolderId, CString strFileId, CString strLocalPath);
    int SetPictureFilePath(int nId, CString strFilePath);
    BOOL ReadProductPicture(int nProductId, int nType, Json::Value& reply, int nFlag);
    BOOL WriteProductPicture(CString strMaxPic, CString strMinPic, int nProductId);

protected:
    // The field blocks that an add and a change of the same record share.
    static void PutCompanyFields(Json::Value& request, const CString& strName, const CString& strPinyin,
                                 const CString& strLinkman, const CString& strTel, const CString& strMobile,
                                 const CString& strFax, const CString& strQQ, const CString& strMail,
                                 const CString& strAddr, const CString& strPostcode, const CString& strCurAmt,
                                 const CString& strRemark);
    static void PutAccountFields(Json::Value& request, const CString& strName, const CString& strPinyin,
                                 const CString& strBankName, const CString& strBankCode, double dCurAmt);
    static void PutProductFields(Json::Value& request, const CString& strName, const CString& strCode,
                                 const CString& strPinyin, const CString& strUnit, const CString& strUnit2,
                                 const CString& strRatio, int nTypeId, const CString& strPurPrc,
                                 const CString& strSalePrc, const CString& strTradePrc, const CString& strCurStock,
                                 const CString& strMinStock, const CString& strMaxStock, const CString& strRemark,
                                 const CString& strInitPrc, int nHasPic, int nFlag);
    // "pic.i" with the texts given (a null pointer leaves the field out).
    static BOOL InsertPicture(int nProductId, const CString* pFolderId, const CString* pFileId,
                              const CString* pFilePath, const CString* pLocalPath);
    int ExecPictureUpdate(const CString& strSql);

public:
    // ---- deliveries; customer prices; address book and members; purchase and sales bills ----
    // Deliveries of sales bills. A new record's id only when the service gave one.
    BOOL AddExpress(int nSaleId, CString strExpressNum, CString strExpressCmp, CString strCustomer,
                    CString strContact, CString strTel, CString strRemark, CString strTrackUrl, int nState,
                    int* pNewId, int nFlag, Json::Value& reply);
    BOOL ReadExpress(int nSaleId, CString strFlds, Json::Value& reply);
    BOOL UpdateExpress(int nId, int nSaleId, Json::Value& reply);

    // Customer prices, one per customer, product and unit kind (1 main unit, else the second).
    BOOL QueryCustomerPriceExact(int nCompanyId, int nProductId, int nUtye, Json::Value& reply);
    BOOL QueryCustomerPricesFuzzy(CString strCompanyText, CString strProductText, Json::Value& reply);
    BOOL WriteCustomerPrice(int nCompanyId, int nProductId, int nUtye, double dPrc, int nFlag);
    BOOL DeleteCustomerPrice(int nId);
    BOOL SelectCustomerPrices(int nCompanyId, int nProductId, Json::Value& reply);
    int CustomerPriceExists(CString strCompanyText, CString strProductText);

    // SMS address book, member levels and members. nIsChoice other than 0/1 lists all.
    BOOL AddContact(int nGrpId, CString strName, CString strPinyin, CString strMobile, Json::Value& reply);
    BOOL QueryContacts(int nGrpId, CString strSearch, int nIsChoice, CString strFlds, Json::Value& reply);
    BOOL AddContactGroup(CString strName, CString strPinyin, Json::Value& reply);
    BOOL QueryContactGroups(CString strFlds, Json::Value& reply);
    int ContactGroupExists(CString strName);
    BOOL AddMemberLevel(CString strName, CString strDisc, Json::Value& reply);
    BOOL QueryMemberLevels(CString strFlds, Json::Value& reply);
    int MemberLevelExists(CString strName);
    BOOL AddMember(int nCompanyId, int nLevelId, int nSex, CString strCode, CString strLinkman, CString strMobile,
                   CString strTel, CString strBirthday, CString strFax, CString strQQ, CString strMail,
                   CString strAddr, CString strRemark, Json::Value& reply);
    BOOL QueryMembers(CString strFlds, CString strSearch, Json::Value& reply);

    // Purchase and sales bills. The lines are rows of nine texts: product_id, utye,
    // ratio, oprc, disc, prc, qty, amt, remark. A save hands back the bill's id
    // only when the service gave one; the argument orders are the screens'.
    BOOL QueryPurchaseBills(CString strFrom, CString strTo, CString strSearch, Json::Value& reply);
    BOOL QuerySaleBills(CString strFrom, CString strTo, CString strSearch, Json::Value& reply);
    // strBillIds: "12,15,20".
    BOOL ReadPurchaseItems(CString strBillIds, Json::Value& reply);
    BOOL ReadSaleItems(CString strBillIds, Json::Value& reply);
    BOOL ReadPurchaseBill(int nId, Json::Value& reply);
    BOOL ReadSaleBill(int nId, Json::Value& reply);
    BOOL DeletePurchaseBill(int nId);
    BOOL DeleteSaleBill(int nId);
    // strBillType: XSD, JHD, XSDD, SKD, FKD or ZKD.
    BOOL PrepareBillCode(CString strBillType, CString strDate, CString& strCode);
    BOOL AddPurchaseBill(CString strDate, int nKind, double dBillAmt, double dDiscAmt, double dDisc, double dPayAmt,
                         CString strRemark, int nCompanyId, int nAcctId, CString strCode, const TextRowTable& lines,
                         int nLineCount, CString& strNewId, Json::Value& reply);
    BOOL UpdatePurchaseBill(int nId, CString strDate, int nKind, double dBillAmt, double dDiscAmt, double dDisc,
                            double dPayAmt, CString strRemark, int nCompanyId, int nAcctId, CString strCode,
                            const TextRowTable& lines, int nLineCount, CString& strNewId, Json::Value& reply);
    BOOL AddSaleBill(CString strDate, CString strCode, int nKind, double dBillAmt, double dDiscAmt, double dDisc,
                     double dPayAmt, CString strRemark, int nCompanyId, int nAcctId, int nUserId, int nSorderId,
                     const TextRowTable& lines, int nLineCount, CString& strNewId, Json::Value& reply);
    // The same bill made from a mirrored row (the online shop's refund): the service
    // stores it only together with that row marked converted, and refuses a row marked before.
    BOOL AddSaleBill(CString strDate, CString strCode, int nKind, double dBillAmt, double dDiscAmt, double dDisc,
                     double dPayAmt, CString strRemark, int nCompanyId, int nAcctId, int nUserId, int nSorderId,
                     const TextRowTable& lines, int nLineCount, CString strMarkTable, CString strMarkKey,
                     CString& strNewId, Json::Value& reply);
    BOOL UpdateSaleBill(int nId, CString strCode, CString strDate, int nKind, double dBillAmt, double dDiscAmt,
                        double dDisc, double dPayAmt, CString strRemark, int nCompanyId, int nAcctId, int nUserId,
                        int nSorderId, const TextRowTable& lines, int nLineCount, CString& strNewId,
                        Json::Value& reply);
    BOOL ReadCustomerDiscount(int nCompanyId, double& dDisc, CString& strLevelName);
    // ---- sale orders; receipts, payments, fund flow; income, expense, transfers, items ----
    // Sale orders. States: 0 in progress, 1 completed, 2 closed; the filter 3 asks for all.
    // Order lines: product id, unit kind, ratio, price, quantity, amount, note, delivered quantity.
    BOOL QuerySaleOrders(CString strFrom, CString strTo, CString strSearch, int nState, Json::Value& reply);
    // The same, the rows read into table, the reply's other members into reply.
    BOOL QuerySaleOrders(CString strFrom, CString strTo, CString strSearch, int nState, Json::Value& reply,
                         ResultTable& table);
    // TRUE, and the id as "%d" into strNewId, only when the service confirmed the order's id.
    BOOL AddSaleOrder(CString strDate, double dBillAmt, double dPayAmt, CString strRemark, int nCompanyId,
                      int nAcctId, const TextRowTable& lines, int nLineCount, CString& strNewId, Json::Value& reply);
    BOOL UpdateSaleOrder(int nId, CString strDate, double dBillAmt, double dPayAmt, CString strRemark,
                         int nCompanyId, int nAcctId, const TextRowTable& lines, int nLineCount, CString& strNewId,
                         Json::Value& reply);
    BOOL DeleteSaleOrder(int nId);
    BOOL ReadSaleOrder(int nId, Json::Value& reply);
    BOOL SetSaleOrderState(int nId, int nState);
    BOOL ReadSaleOrderToExecute(int nId, Json::Value& reply);
    // Live sales bills were made from the order: 1 yes, 0 no, -1 the request failed.
    int OrderHasSales(int nOrderId);

    // Receipts (kind 3) and payments (kind 4), addressed by the service's text key "md".
    // Lines: account id, amount. A new bill answers TRUE only with the key in reply.
    BOOL QueryPayments(CString strFrom, CString strTo, int nKind, CString strSearch, Json::Value& reply);
    BOOL WritePayment(CString strDate, int nKind, CString strCode, CString strRemark, int nCompanyId,
                      const TextRowTable& lines, int nLineCount, Json::Value& reply);
    BOOL UpdatePayment(CString strMd, CString strDate, int nKind, CString strCode, CString strRemark,
                       int nCompanyId, const TextRowTable& lines, int nLineCount, Json::Value& reply);
    BOOL ReadPayment(int nKind, CString strMd, Json::Value& reply);
    BOOL DeletePayment(CString strMd);
    BOOL QueryFundFlow(CString strFrom, CString strTo, int nAcctId, Json::Value& reply);

    // Income and expense entries (by id), transfers (by "md"), income and expense items.
    // The adds answer TRUE only with the new id (entries, items) or key (transfers) in reply.
    BOOL AddIncomeExpense(int nProjectId, CString strDate, int nCompanyId, int nAcctId, CString strAmt,
                          CString strRemark, Json::Value& reply);
    BOOL UpdateIncomeExpense(int nId, int nProjectId, CString strDate, int nCompanyId, int nAcctId, CString strAmt,
                             CString strRemark);
    BOOL DeleteIncomeExpense(int nId);
    // The account the money enters comes before the one it leaves.
    BOOL AddTransfer(CString strDate, int nAcctIdTo, int nAcctIdFrom, CString strAmt, CString strRemark,
                     Json::Value& reply);
    BOOL UpdateTransfer(CString strMd, CString strDate, int nAcctIdTo, int nAcctIdFrom, CString strAmt,
                        CString strRemark);
    BOOL DeleteTransfer(CString strMd);
    BOOL ReadTransfer(CString strMd, Json::Value& reply);
    // Kind 1 income, 2 expense, 0 or less all; an empty field list asks for the service's columns.
    BOOL QueryProjects(int nKind, CString strFields, Json::Value& reply);
    // 1 an item of either kind has exactly this name, 0 none, -1 the query failed.
    int ProjectNameExists(CString strName);
    BOOL AddProject(CString strName, CString strPinyin, int nKind, int nIsProfit, Json::Value& reply);
    BOOL UpdateProject(int nId, CString strName, CString strPinyin, int nKind, int nIsProfit, Json::Value& reply);
    BOOL DeleteProject(int nId);
    // ---- reports and stock recalculation; data maintenance and session end; synchronisation, task progress ----
    BOOL ReadNetId(Json::Value& reply);  // "sync.netid.r": the bound network account ("netid"); failures are shown
    // Reports hand the whole reply (its "flds"/"rows") to the caller. Dates go out
    // as given, also when empty; a partner "as text" goes out only when not empty.
    BOOL ReportPurchaseStat(CString strFrom, CString strTo, CString strCompanyId, CString strSearch,
                            Json::Value& reply);
    BOOL ReportSaleStat(CString strFrom, CString strTo, CString strCompanyId, CString strSearch, Json::Value& reply);
    BOOL ReportPurchaseStatDetail(int nProductId, CString strFrom, CString strTo, CString strCompanyId,
                                  CString strSearch, Json::Value& reply);
    BOOL ReportSaleStatDetail(int nProductId, CString strFrom, CString strTo, CString strCompanyId,
                              CString strSearch, Json::Value& reply);
    // The detail lines of every product of the filter in one request, each with its
    // "product_id", products in the summary's order. Sent with "$flag" 1: a service that
    // refuses it (an older one) shows nothing, the caller asks product by product instead.
    BOOL ReportPurchaseStatDetailAll(CString strFrom, CString strTo, CString strCompanyId, CString strSearch,
                                     Json::Value& reply);
    BOOL ReportSaleStatDetailAll(CString strFrom, CString strTo, CString strCompanyId, CString strSearch,
                                 Json::Value& reply);
    // The same four, the lines read into table (client/ResultTable.h) and the reply's other
    // members into reply: the reading for replies of any length.
    BOOL ReportPurchaseStatDetail(int nProductId, CString strFrom, CString strTo, CString strCompanyId,
                                  CString strSearch, Json::Value& reply, ResultTable& table);
    BOOL ReportSaleStatDetail(int nProductId, CString strFrom, CString strTo, CString strCompanyId,
                              CString strSearch, Json::Value& reply, ResultTable& table);
    BOOL ReportPurchaseStatDetailAll(CString strFrom, CString strTo, CString strCompanyId, CString strSearch,
                                     Json::Value& reply, ResultTable& table);
    BOOL ReportSaleStatDetailAll(CString strFrom, CString strTo, CString strCompanyId, CString strSearch,
                                 Json::Value& reply, ResultTable& table);
    // nProjectId -1 stands for every item.
    BOOL ReportInOutStat(int nType, int nProjectId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL ReportInOutStatDetail(int nType, int nProjectId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL ReportStockAlarm(int nType, Json::Value& reply);
    // The number of products out of their stock bounds (both kinds), in "cnt".
    BOOL CountStockAlarms(Json::Value& reply);
    BOOL ReportReceivableStat(int nCompanyId, CString strFrom, CString strTo, CString strSearch, Json::Value& reply);
    BOOL ReportPayableStat(int nCompanyId, CString strFrom, CString strTo, CString strSearch, Json::Value& reply);
    BOOL ReportReceivableStatDetail(int nCompanyId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL ReportPayableStatDetail(int nCompanyId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL QueryProductPrices(CString strSearch, Json::Value& reply);
    // One page of the same: nLimit rows from nOffset on, the number of matches in "cnt".
    BOOL QueryProductPricesPage(CString strSearch, int nOffset, int nLimit, Json::Value& reply);
    BOOL ReportSalesmanStat(int nUserId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL ReportFundStat(CString strFrom, CString strTo, Json::Value& reply);
    BOOL ReportFundStatDetail(int nProjectId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL ReportCustomerProfit(int nCompanyId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL ReportCustomerProfitDetail(int nCompanyId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL ReportProductProfit(int nPtypeId, int nProductId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL ReportProductProfitDetail(int nProductId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL ReportStockStat(int nPtypeId, int nProductId, CString strFrom, CString strTo, CString strSearch,
                         Json::Value& reply);
    BOOL ReportStockStatDetail(int nProductId, CString strFrom, CString strTo, Json::Value& reply);
    BOOL RecalcProductStock(int nProductId);
    // A long task: the reply carries "task_id" and "qty" (products to do); follow it
    // with GetSyncTaskProgress until "remark" counts up to "qty" or the poll fails.
    BOOL RecalcAllProducts(Json::Value& reply);
    BOOL ResetStockCalc();

    // The backup is made by the service and then copied to strDestPath (replaced).
    // nClearAll 1: the copy as "data.clear" with clear_all 1 would leave the
    // store (the store itself untouched): what the old-data conversion fills.
    BOOL BackupData(CString strDestPath, Json::Value& reply, int nClearAll = 0);
    BOOL ClearData(int nClearAll, Json::Value& reply);
    BOOL CarryForwardData(Json::Value& reply);
    // nFlag 1: a refusal is not shown; its "msg" comes back in the reply.
    BOOL CopyBackupForRestore(CString strBackupPath, Json::Value& reply, int nFlag = 0);
    BOOL UpdateRestoredData(Json::Value& reply);
    BOOL RestoreData(CString strData, Json::Value& reply);
    BOOL RestoreDataFromSqls(const CStringArray& sqls, Json::Value& reply);
    // At exit: "sys.logout", then "sys.quit", posted on this thread; TRUE when both went out.
    BOOL LogoutOrQuit();

    // Synchronisation: every command but "sync.netid.r" reports no failure itself ("$flag" 1).
    BOOL BindNetId(CString strNetId, Json::Value& reply);
    BOOL QueryCloudShops(CString strFields, Json::Value& reply);
    BOOL BindCloudShop(CString strGuid, Json::Value& reply);
    BOOL SyncDataIncremental(Json::Value& reply);
    BOOL SyncDataDiff(Json::Value& reply);
    BOOL DownloadReplaceData(Json::Value& reply);
    BOOL ReadLastSyncTime(Json::Value& reply);
    BOOL ReadShopBindState(Json::Value& reply);
    BOOL ReadSyncState(Json::Value& reply);
    BOOL BindAccountToNetId(CString strMail, CString strUser, CString strPwd, CString strMobile, Json::Value& reply);
    BOOL UpdateShopNetId(int nShopType, CString strNetId);
    // Progress of a long task: "prog" (100 = done) and "remark". A task that ended
    // without finishing answers "rst" -1, so FALSE ends a poll loop too.
    BOOL GetSyncTaskProgress(CString strTaskId, Json::Value& reply);
    BOOL GetTaskProgress(CString strTaskId, Json::Value& reply);
    BOOL GetTaskProgressAsPc(CString strTaskId, Json::Value& reply);
    BOOL HasOldStockTables();

protected:
    // Shared request shapes of the reports and synchronisation commands.
    // With a table, the reply's result set goes there (Exec).
    static BOOL SendBillStat(Json::Value request, const CString& strFrom, const CString& strTo,
                             const CString& strCompanyId, const CString& strSearch, Json::Value& reply,
                             ResultTable* table = nullptr);
    static BOOL SendWithPeriod(Json::Value request, const CString& strFrom, const CString& strTo,
                               Json::Value& reply, ResultTable* table = nullptr);
    // The detail request of one product (0: every line) or, with bAll, of every product in one.
    static Json::Value StatDetailRequest(const char16_t* cmd, int nProductId, bool bAll);
    static BOOL SendFlagged(Json::Value request, Json::Value& reply);
    static Json::Value TaskProgressRequest(const CString& strTaskId);
    // TRUE when the store holds the table (a failed check counts as absent).
    BOOL HasStoreTable(const CString& strTable);

public:
    // ---- operations the screens ask for beyond the families above ----
    // TRUE only when the service confirms the password is the operator's current one;
    // otherwise pstrRefusal, when given, gets the service's reason (a wrong password,
    // the pause after repeated wrong tries, a failed request).
    BOOL CheckPassword(CString strName, CString strPwd, CString* pstrRefusal = nullptr);

    // ---- memos ----
    // Answers the reminder of one memo (bRead 0 ignore, 1 read). A once memo is
    // closed (ignored: cancelled, read: read); a repeating one gets its next
    // occurrence as a new memo and the answered one is marked read. 0 when there is
    // no such memo, -1 when the store refused or the memo repeats in no known way
    // (nothing changes; logged, never shown), else 1.
    int AnswerMemoReminder(int nId, int bRead);
    // Answers every entry of a due list ("id~content~moment") in order; the first
    // failure is logged and ends the run. The last answer, or 0 for an empty list.
    int AnswerDueMemoReminders(const CStringArray& arrDue, int bRead);

protected:
    // The request frame: "cmd", "ver" and the session id of the main window.
    static Json::Value NewRequest(const char16_t* cmd, int ver = 1);
    // "cmd" and "ver" only (sys.login, sys.user.q, sys.ping).
    static Json::Value NewRequestWithoutSid(const char16_t* cmd, int ver = 1);
    static void PutText(Json::Value& request, const char* key, const CString& text);
    static void PutTextIfAny(Json::Value& request, const char* key, const CString& text);
    static void PutIdIfPositive(Json::Value& request, const char* key, int id);
    // A typed number ("12.5") as a JSON real, read with wcstod.
    static void PutTypedReal(Json::Value& request, const char* key, const CString& typed);
    // Through the main window's gateway; TRUE when the exchange is done. With a table,
    // the reply's result set is read into it (CClientHost::ExecTableRequest).
    static BOOL Exec(const Json::Value& request, Json::Value& reply, ResultTable* table = nullptr);
    // A check the service answers for the operator (password, mail): the value
    // under key, cleaned first when asked (a mail; a password goes as typed);
    // TRUE only for "rst" 1, FALSE for a cleaned value that is empty. A refusal
    // gives the service's message to pstrRefusal when given.
    BOOL ServiceConfirms(const char16_t* cmd, const CString& strName, const char* key, CString strValue, bool clean,
                         CString* pstrRefusal = nullptr);
    // The whole content of a file of less than 4 GiB; false when it cannot be opened or read.
    static bool ReadFileBytes(const CString& path, std::string& bytes);

    CVantorWTS m_wts;
};
