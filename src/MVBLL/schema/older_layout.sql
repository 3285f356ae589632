-- The older store layout: every table and column the library and the conversion use.
-- Keys are INTEGER PRIMARY KEY AUTOINCREMENT, so sqlite_sequence keeps one row per table
-- that has had a row. Integers and flags are INTEGER; quantities, prices and amounts
-- NUMERIC (the library writes them as "%.08lf" texts); texts TEXT; pictures BLOB.
-- Send flags (IsSend ...): 0 new or changed since the last upload, 1 sent.

-- ---------------------------------------------------------------- system information

-- The shop's one row of system information.
CREATE TABLE SystemInfo (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyName TEXT,
    StoreAddress TEXT,
    Contact TEXT,
    Industry TEXT DEFAULT '',
    OperMode TEXT,
    Version TEXT DEFAULT '1.0.0.1',
    Field1 TEXT,                -- download flag of the industry product library
    Field2 TEXT,
    Field3 TEXT,                -- account-safety QQ number
    Field4 TEXT,                -- SMS signature
    Field5 TEXT,                -- cloud-disk account
    SafeEmail TEXT,
    SysGUID TEXT,
    IsIncludeNet INTEGER DEFAULT 0,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    IsSend INTEGER DEFAULT 0
);

-- Name-value settings; integer settings are read from the text.
CREATE TABLE SysSetting (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    SettingType TEXT,
    SettingVal TEXT
);
CREATE INDEX IX_SysSetting_Type ON SysSetting(SettingType);

-- The projects of the store check-up; ProjectType above and below 200 are two families.
CREATE TABLE StoreTest (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ProjectName TEXT,
    ProjectType INTEGER
);

-- ---------------------------------------------------------------- operators and rights

-- Operators.
CREATE TABLE "User" (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserName TEXT,
    Password TEXT,
    Sex TEXT,
    Birthday TEXT,
    Tel TEXT,
    Email TEXT,
    Emotion TEXT,
    HeadPic TEXT,               -- the picture's path, relative to the program folder inside it
    CreateDate TEXT,
    IsDisable INTEGER DEFAULT 0,
    IsAdmin INTEGER DEFAULT 0,
    IsRemPwd INTEGER DEFAULT 0,
    IsDelete INTEGER DEFAULT 0,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_User_UserName ON "User"(UserName);

-- The privilege tree; ResCode is a four-digit text, ParentResCode empty at the top.
CREATE TABLE Resource (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ResCode TEXT,
    ResName TEXT,
    ParentResCode TEXT DEFAULT '',
    Level INTEGER DEFAULT 0,
    OrderID INTEGER DEFAULT 0,
    IsLeaf INTEGER DEFAULT 0,
    FObjectOrderID INTEGER DEFAULT 0,
    Remark TEXT
);
CREATE INDEX IX_Resource_ResCode ON Resource(ResCode);
CREATE INDEX IX_Resource_Parent ON Resource(ParentResCode);

-- One row per right held: the operator key, then the right's code (no key of its own).
CREATE TABLE UserResource (
    UserName TEXT,
    ResCode TEXT
);
CREATE INDEX IX_UserResource_User ON UserResource(UserName, ResCode);

-- The rights document of an operator, stored whole in ResCode.
CREATE TABLE UserResourceNew (
    UserName TEXT,
    ResCode TEXT
);
CREATE INDEX IX_UserResourceNew_User ON UserResourceNew(UserName);

-- Keywords typed into searches and how often each was saved.
CREATE TABLE SearchHistory (
    Keyword TEXT,
    Hits INTEGER DEFAULT 0
);
CREATE INDEX IX_SearchHistory_Keyword ON SearchHistory(Keyword);

-- The shop's online account.
CREATE TABLE OnlineUser1 (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserName TEXT,
    Password TEXT,
    Email TEXT,
    UserNumber TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    IsDisable INTEGER DEFAULT 0
);

-- Online accounts bound to a local operator (written by name, read by id).
CREATE TABLE OnlineUser (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserName TEXT,
    Password TEXT,
    Email TEXT,
    UserNumber TEXT,
    LocUserID TEXT,
    LocUserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    IsDisable INTEGER DEFAULT 0
);
CREATE INDEX IX_OnlineUser_LocName ON OnlineUser(LocUserName);
CREATE INDEX IX_OnlineUser_LocID ON OnlineUser(LocUserID);

-- ---------------------------------------------------------------- journals and numbering

-- Deleted rows waiting to be sent; TableID is the table's code (1 "User" ... 13; 9 is named "PurBill").
CREATE TABLE UpLoadList (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TableID INTEGER,
    RecID INTEGER,
    TableName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    IsSend INTEGER DEFAULT 0
);

-- The change journal that synchronisation reads: one row per changed record.
CREATE TABLE OperateData (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TName TEXT,
    CName TEXT,
    CValue TEXT,
    OType TEXT                  -- "A" added, "U" updated, "D" deleted
);
CREATE INDEX IX_OperateData_Key ON OperateData(TName, CName, CValue);

-- How often each function was used per period (YYYY/MM or YYYY/MM/DD).
CREATE TABLE OperateInfo (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    UseDate TEXT,
    FunNo TEXT,
    UseTimes INTEGER DEFAULT 0
);
CREATE INDEX IX_OperateInfo_Period ON OperateInfo(UseDate, FunNo);

-- The last bill number per bill kind and month (YearMonth six digits).
CREATE TABLE BillCode (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    BillType TEXT,
    PreCode TEXT,
    YearMonth TEXT,
    LastNO INTEGER DEFAULT 0
);
CREATE INDEX IX_BillCode_Kind ON BillCode(BillType, YearMonth);

-- ---------------------------------------------------------------- memos, apps and reminders

-- Memos, one row per occurrence.
CREATE TABLE ActiveNotes (
    ActiveNoteID INTEGER PRIMARY KEY AUTOINCREMENT,
    ActiveNoteTime TEXT,        -- "%Y-%m-%d %H:%M"
    ActiveContent TEXT,
    ActiveNoteType INTEGER DEFAULT 0,
    IsActive INTEGER DEFAULT 0,
    IsLost INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0,
    WeekDay INTEGER DEFAULT 0,  -- 1 Sunday ... 7 Saturday
    Aheadtime INTEGER DEFAULT 0,
    Frequency INTEGER DEFAULT 0,
    IsRead INTEGER DEFAULT 0,
    UserName TEXT,
    CreateDate TEXT,
    ActiveNoteDate TEXT,
    ActiveNote TEXT,
    IsSystem INTEGER DEFAULT 0
);
CREATE INDEX IX_ActiveNotes_User ON ActiveNotes(UserName, ActiveNoteTime);

-- The apps of the app centre; the catalogue's values are stored as given.
CREATE TABLE Func (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FuncCode TEXT,
    FuncName TEXT,
    FuncType TEXT,
    "Desc" TEXT,
    SmallIcon TEXT,
    BigIcon TEXT,
    FuncStyle TEXT,
    FuncURL TEXT,
    Width INTEGER,
    Height INTEGER,
    ResCode TEXT,
    IsNormal INTEGER DEFAULT 1,
    IsNetStore INTEGER DEFAULT 0,
    IsApply INTEGER DEFAULT 0,
    IsUse INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    Price NUMERIC DEFAULT 0,
    ReleaseDate TEXT,
    StartDate TEXT,
    ExpireDate TEXT,
    LimitVersion TEXT,
    IsRecommend INTEGER DEFAULT 0,
    TotalUsers INTEGER DEFAULT 0,
    TotalComments INTEGER DEFAULT 0,
    Rating NUMERIC DEFAULT 0,
    Version TEXT,
    Remark TEXT,
    Store_Id TEXT DEFAULT '',
    ShelfId TEXT DEFAULT '',
    ProductType TEXT DEFAULT '',
    ProductId TEXT DEFAULT '',
    ProductCode TEXT DEFAULT '',
    OrderUrl TEXT DEFAULT '',
    StoreUrl TEXT DEFAULT '',
    PriceLabel TEXT DEFAULT '',
    FuncSite TEXT DEFAULT '',
    FuncId TEXT
);
CREATE INDEX IX_Func_Code ON Func(FuncCode);
CREATE INDEX IX_Func_Name ON Func(FuncName);

-- The store-manager summary, one row per day.
CREATE TABLE StoreMgrInfo (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    UpdateTime TEXT,
    StoreInfo TEXT,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_StoreMgrInfo_Day ON StoreMgrInfo(UpdateTime);

-- Store reminder kinds.
CREATE TABLE StoreRemind (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    RemindSortID INTEGER,
    RemindDoneType INTEGER DEFAULT 0,
    RemindDetailDone TEXT
);
CREATE INDEX IX_StoreRemind_Sort ON StoreRemind(RemindSortID);

-- Store reminder results that the reminder and notice windows show and mark.
CREATE TABLE StoreRemindResult (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    RemindName TEXT,
    RemindSortID INTEGER,
    ResultType INTEGER DEFAULT 0,
    ResultDoneDateType INTEGER DEFAULT 0,
    ResultDoneDate TEXT,
    IsHavePopup INTEGER DEFAULT 0,
    IsClick INTEGER DEFAULT 0,
    IsPopup INTEGER DEFAULT 0,
    IsIgnore INTEGER DEFAULT 0,
    IgnoreDate TEXT
);
CREATE INDEX IX_StoreRemindResult_Name ON StoreRemindResult(RemindName);

-- SMS templates (the column is spelled tittle).
CREATE TABLE SMSTemplet (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    tittle TEXT
);

-- ---------------------------------------------------------------- printing

-- Print-template types with their print setup; also the memo types.
CREATE TABLE NoteType (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    FCode TEXT,
    FNoteTypeName TEXT,
    FPrintSetup TEXT,
    FEntrysPerNote INTEGER DEFAULT 0,
    FLeft INTEGER DEFAULT 0,
    FTop INTEGER DEFAULT 0,
    OtherPrintSet TEXT,
    FIsEdited INTEGER DEFAULT 0,
    FOrderNO INTEGER DEFAULT 0
);
CREATE INDEX IX_NoteType_Name ON NoteType(FNoteTypeName);

-- The print keywords of each template type (FNoteType is the type's FCode).
CREATE TABLE NoteCitation (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    FNoteType TEXT,
    FCode TEXT,
    FCitationName TEXT,
    FIsMoney INTEGER DEFAULT 0
);
CREATE INDEX IX_NoteCitation_Type ON NoteCitation(FNoteType);

-- Print values staged before printing (EntryNo -1 for header values).
CREATE TABLE SysPrintData (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    RecordNo INTEGER,           -- the copy; written only by some reports, empty otherwise
    EntryNo INTEGER DEFAULT 0,
    KeyWordName TEXT,
    KeyWordValue,               -- no affinity: a text stays text, the "RowNo" entry number an integer
    BillType TEXT,
    KeyWordType TEXT
);
CREATE INDEX IX_SysPrintData_Key ON SysPrintData(BillType, KeyWordName);

-- Test print values, of the same form.
CREATE TABLE SysPrintTestData (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    RecordNo INTEGER DEFAULT 0,
    EntryNo INTEGER DEFAULT 0,
    KeyWordName TEXT,
    KeyWordValue TEXT,
    BillType TEXT,
    KeyWordType TEXT
);
CREATE INDEX IX_SysPrintTestData_Key ON SysPrintTestData(BillType, KeyWordName);

-- ---------------------------------------------------------------- base data and industries

-- Flat base data; BaseType 2 are the product units.
CREATE TABLE BaseData (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    BaseName TEXT,
    SearchCode TEXT,
    BaseType INTEGER,
    UserID TEXT,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    Remark TEXT,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_BaseData_Name ON BaseData(BaseType, BaseName);

-- The tree of base data; BaseType 1 are the product categories under entry 1.
CREATE TABLE AdvancedBaseData (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    BaseName TEXT,
    SearchCode TEXT,
    BaseType INTEGER,
    ParentID INTEGER DEFAULT 0,
    Level INTEGER DEFAULT 0,
    UserID TEXT,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    Remark TEXT,                -- "自定义类别" marks the default category
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_AdvancedBaseData_Name ON AdvancedBaseData(BaseType, BaseName);
CREATE INDEX IX_AdvancedBaseData_Parent ON AdvancedBaseData(ParentID);

-- The system's list of industry product types (a tree).
CREATE TABLE SystemProdType (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ParentID INTEGER DEFAULT 0,
    TypeName TEXT,
    SearchCode TEXT
);
CREATE INDEX IX_SystemProdType_Parent ON SystemProdType(ParentID);
CREATE INDEX IX_SystemProdType_Name ON SystemProdType(TypeName);

-- The industry product types the shop chose (IsImport 1 once imported).
CREATE TABLE UserSelProdType (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TypeName TEXT,
    Industry TEXT,
    IsImport INTEGER DEFAULT 0,
    CreateDate TEXT,
    LastUpdateDate TEXT
);
CREATE INDEX IX_UserSelProdType_Industry ON UserSelProdType(Industry, TypeName);

-- ---------------------------------------------------------------- products and stock

-- Warehouses; the default one is the first row of WarehouseType 1.
CREATE TABLE Warehouse (
    WarehouseID INTEGER PRIMARY KEY AUTOINCREMENT,
    WarehouseCode TEXT,
    WarehouseName TEXT,
    WarehouseType INTEGER DEFAULT 1,
    IsSend INTEGER DEFAULT 0
);

-- Products; IsLocal 0 marks a product of the industry library.
CREATE TABLE Products (
    ProductID INTEGER PRIMARY KEY AUTOINCREMENT,
    ProductName TEXT,
    ProductCode TEXT,
    SearchCode TEXT,
    TypeID INTEGER DEFAULT 0,
    TypeName TEXT,
    UnitID INTEGER DEFAULT 0,
    UnitName TEXT,
    SecUnitID INTEGER DEFAULT 0,
    SecUnitName TEXT,
    ShowUnitName TEXT,
    Coefficient NUMERIC,        -- second unit to main unit
    ServerID INTEGER DEFAULT 0,
    InPrice NUMERIC DEFAULT 0,  -- purchase price
    Price NUMERIC DEFAULT 0,    -- retail price
    OutPrice NUMERIC DEFAULT 0,
    WholesalePrice NUMERIC DEFAULT 0,
    NetPrice NUMERIC DEFAULT 0, -- price in the industry library
    InitStock NUMERIC DEFAULT 0,
    InitAmount NUMERIC DEFAULT 0, -- value of the opening stock
    CurStock NUMERIC DEFAULT 0,
    LowLimit NUMERIC DEFAULT 0, -- not in every earlier file: the conversion asks first
    HighLimit NUMERIC DEFAULT 0,
    IsLocal INTEGER DEFAULT 1,
    IsDisable INTEGER DEFAULT 0,
    IsDelete INTEGER DEFAULT 0,
    SyncState INTEGER DEFAULT 0,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    Remark TEXT,
    MinPicture BLOB,            -- the small picture; the large one is in ProductPictures
    IsSend INTEGER DEFAULT 0,
    IsSend_CurStock INTEGER DEFAULT 0
);
CREATE INDEX IX_Products_Name ON Products(ProductName);
CREATE INDEX IX_Products_Type ON Products(TypeID);
CREATE INDEX IX_Products_Code ON Products(ProductCode);

-- Stock per product and warehouse, with the warning limits.
CREATE TABLE ProductStock (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    ProductID INTEGER,
    ProductName TEXT,
    ProductCode TEXT,
    SearchCode TEXT,
    WarehouseID INTEGER,
    WarehouseName TEXT,
    WarehouseCode TEXT,
    UnitID INTEGER DEFAULT 0,
    UnitName TEXT,
    InitStock NUMERIC DEFAULT 0,
    CurStock NUMERIC DEFAULT 0,
    HighLimit NUMERIC DEFAULT 0,
    LowLimit NUMERIC DEFAULT 0,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_ProductStock_Product ON ProductStock(ProductID);
CREATE INDEX IX_ProductStock_Name ON ProductStock(ProductName, WarehouseName);

-- The stock ledger; BillType '期初' marks a product's opening row.
CREATE TABLE Stocks (
    StockID INTEGER PRIMARY KEY AUTOINCREMENT,
    SortID INTEGER,             -- ledger order of a product's rows; the cost run renumbers them 1, 3, 5 ...
    ProductID INTEGER,
    ProductName TEXT,
    ProductCode TEXT,
    SearchCode TEXT,
    TypeID INTEGER DEFAULT 0,
    TypeName TEXT,
    UnitID INTEGER DEFAULT 0,
    UnitName TEXT,
    SecUnitName TEXT,
    ShowUnitName TEXT,
    BillType TEXT,
    BillDate TEXT,
    BillCode TEXT,
    BillItemID INTEGER,         -- the bill line's SaleItemID or PurItemID
    CompanyID INTEGER DEFAULT 0,
    CompanyCode TEXT,
    CompanyName TEXT,
    InCount NUMERIC DEFAULT 0,
    InPrice NUMERIC DEFAULT 0,
    InAmount NUMERIC DEFAULT 0,
    OutCount NUMERIC DEFAULT 0,
    SalePrice NUMERIC DEFAULT 0, -- the sales line's price and amount after the bill discount
    SaleAmount NUMERIC DEFAULT 0,
    OutPrice NUMERIC DEFAULT 0, -- cost of what went out, set by the cost run
    OutAmount NUMERIC DEFAULT 0,
    LastCount NUMERIC DEFAULT 0,
    LastPrice NUMERIC DEFAULT 0,
    LastAmount NUMERIC DEFAULT 0,
    IsSystem INTEGER DEFAULT 0,
    IsVirtual INTEGER DEFAULT 0, -- 1 on a purchase carried back by a cost run (its virtual rows: IsSystem 2)
    IsCale INTEGER DEFAULT 0,
    IsCale2 INTEGER DEFAULT 0,
    SyncState INTEGER DEFAULT 0,
    UserID INTEGER DEFAULT 0,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_Stocks_Product ON Stocks(ProductID, StockID);
CREATE INDEX IX_Stocks_Name ON Stocks(ProductName);
-- The cost run walks a product's rows by SortID, or by date, kind and bill before it numbers them.
CREATE INDEX IX_Stocks_Sort ON Stocks(ProductID, SortID);
CREATE INDEX IX_Stocks_Date ON Stocks(ProductID, BillDate, BillType, BillCode);
CREATE INDEX IX_Stocks_Bill ON Stocks(BillCode, BillItemID);

-- Special prices per partner and product.
CREATE TABLE CompPrice (
    CompPriceID INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyID INTEGER,
    CompanyName TEXT,
    CompanyCode TEXT,
    CompSearchCode TEXT,
    ProductID INTEGER DEFAULT 0,
    ProductCode TEXT,
    ProdSearchCode TEXT,
    SearchCode TEXT,            -- the product's, written when a product changes
    ProductName TEXT,
    TypeID INTEGER DEFAULT 0,
    TypeName TEXT,
    UnitID INTEGER DEFAULT 0,
    UnitName TEXT,
    Price NUMERIC DEFAULT 0,
    LastUpdateDate TEXT
);
CREATE INDEX IX_CompPrice_Type ON CompPrice(TypeID);
-- One row per customer, product and unit name.
CREATE INDEX IX_CompPrice_Names ON CompPrice(CompanyName, ProductName, UnitName);
CREATE INDEX IX_CompPrice_Product ON CompPrice(ProductID);
CREATE INDEX IX_CompPrice_Company ON CompPrice(CompanyID);

-- The change log of the in-memory product lists: Flag 1 added, 2 changed, 3 deleted,
-- 5 left the library list; the values are "search code|name|type name" entries.
CREATE TABLE ProdCache (
    Flag INTEGER,
    UpdateValue TEXT,
    OldValue TEXT
);

-- One picture row per product, keyed by the product's name (a stored picture replaces the row).
CREATE TABLE ProductPictures (
    ProductID INTEGER,
    ProductName TEXT UNIQUE,
    ProductCode TEXT,
    SearchCode TEXT,
    PictureMaxName TEXT,        -- file names of the large and the small picture
    PictureMinName TEXT,
    Picture BLOB                -- the large picture
);
CREATE INDEX IX_ProductPictures_Product ON ProductPictures(ProductID);

-- ---------------------------------------------------------------- partners, accounts and items

-- Customers (type 1), suppliers (type 2) and other partners (above 2).
CREATE TABLE Companies (
    CompanyID INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyCode TEXT,
    CompanyName TEXT,
    SearchCode TEXT,
    FullName TEXT,
    CompanyType INTEGER,
    Contact TEXT,
    Mobile TEXT,
    Tel TEXT,
    Fax TEXT,
    QQ TEXT,
    Email TEXT,
    Address TEXT,
    PostCode TEXT,
    InitAmount NUMERIC DEFAULT 0,
    CurAmount NUMERIC DEFAULT 0,
    IsBoth INTEGER DEFAULT 0,
    UserID INTEGER DEFAULT 0,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    Remark TEXT,
    ContactGroup TEXT,          -- the address-book group's name; empty for none
    IsSelect INTEGER DEFAULT 0,
    IsSystem INTEGER DEFAULT 0,
    IsDisable INTEGER DEFAULT 0,
    IsDelete INTEGER DEFAULT 0,
    IsSend INTEGER DEFAULT 0,
    IsSend_CurAmount INTEGER DEFAULT 0
);
CREATE INDEX IX_Companies_Type ON Companies(CompanyType);
CREATE INDEX IX_Companies_Name ON Companies(CompanyName);
CREATE INDEX IX_Companies_Code ON Companies(CompanyCode);
CREATE INDEX IX_Companies_Group ON Companies(ContactGroup);

-- Settlement accounts (cash, bank) with their balances.
CREATE TABLE SettleAcct (
    SettleAcctID INTEGER PRIMARY KEY AUTOINCREMENT,
    SettleAcctName TEXT,
    SearchCode TEXT,
    BankName TEXT,
    BankNo TEXT,
    SettleAcctType INTEGER DEFAULT 1,
    InitAmount NUMERIC DEFAULT 0,
    CurAmount NUMERIC DEFAULT 0,
    IsDisable INTEGER DEFAULT 0,
    IsDelete INTEGER DEFAULT 0,
    IsSystem INTEGER DEFAULT 0,
    UserID INTEGER DEFAULT 0,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    Remark TEXT,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_SettleAcct_Name ON SettleAcct(SettleAcctName);

-- Income and expense items; AccountType "收入" marks income.
CREATE TABLE Project (
    ProjectID INTEGER PRIMARY KEY AUTOINCREMENT,
    ProjectName TEXT,
    SearchCode TEXT,
    ProjectType INTEGER DEFAULT 0,
    AccountType TEXT,
    IsProfit INTEGER DEFAULT 0,
    IsDisable INTEGER DEFAULT 0,
    IsDelete INTEGER DEFAULT 0,
    IsSystem INTEGER DEFAULT 0,
    SyncState INTEGER DEFAULT 0,
    UserID TEXT,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_Project_Name ON Project(ProjectName);

-- The money journal: one row per booking; the rows of one entry share AccountID.
-- ProjectType: 1 day entry of bills, 2 receipt or payment, 3 item entry,
-- 4 opening entry of a settlement account, 7 fund transfer.
CREATE TABLE Account (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    AccountID INTEGER,
    AccountDate TEXT,
    AccountCode TEXT,
    CompanyID INTEGER DEFAULT 0,
    CompanyCode TEXT,
    CompanyName TEXT,
    SettleAcctID INTEGER DEFAULT 0,
    SettleAcctName TEXT,
    ProjectID INTEGER DEFAULT 0,
    ProjectName TEXT,
    ProjectType INTEGER DEFAULT 0,
    AccountType TEXT,
    InAmount NUMERIC DEFAULT 0,
    OutAmount NUMERIC DEFAULT 0,
    AccountDesp TEXT,
    IsSystem INTEGER DEFAULT 0,
    IsDelete INTEGER DEFAULT 0,
    SyncState INTEGER DEFAULT 0,
    UserID TEXT,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    Remark TEXT,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_Account_Entry ON Account(AccountID);
CREATE INDEX IX_Account_Date ON Account(AccountDate);
CREATE INDEX IX_Account_Project ON Account(ProjectID);
CREATE INDEX IX_Account_Company ON Account(CompanyID);
CREATE INDEX IX_Account_Code ON Account(AccountCode);

-- Month sums of income and expense per settlement account.
CREATE TABLE AccountMonth (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    "Month" TEXT,
    SettleAcctName TEXT,
    SettleAcctID INTEGER DEFAULT 0,
    InAmount NUMERIC DEFAULT 0,
    OutAmount NUMERIC DEFAULT 0,
    Balance NUMERIC DEFAULT 0,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_AccountMonth_Acct ON AccountMonth(SettleAcctName);

-- ---------------------------------------------------------------- bills

-- Sales bills; BillType 0 is a customer's opening bill.
CREATE TABLE SaleBills (
    SaleID INTEGER PRIMARY KEY AUTOINCREMENT,
    BillCode TEXT,
    BillType INTEGER,
    BillDate TEXT,
    CompanyID INTEGER DEFAULT 0,
    CompanyCode TEXT,
    CompanyName TEXT,
    SettleAcctID INTEGER DEFAULT 0,
    SettleAcctName TEXT,
    BillAmount NUMERIC DEFAULT 0,
    DisCountRate NUMERIC DEFAULT 1,
    DiscountAmount NUMERIC DEFAULT 0,
    GetAmount NUMERIC DEFAULT 0,
    OweAmount NUMERIC DEFAULT 0,
    UserID INTEGER DEFAULT 0,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    Remark TEXT,
    SaleOrderID INTEGER DEFAULT 0, -- the sale order the bill delivers, 0 for none
    SaleOrderCode TEXT,
    IsSystem INTEGER DEFAULT 0,
    IsDelete INTEGER DEFAULT 0,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_SaleBills_Company ON SaleBills(CompanyID);
CREATE INDEX IX_SaleBills_Date ON SaleBills(BillDate);
CREATE INDEX IX_SaleBills_Code ON SaleBills(BillCode);
CREATE INDEX IX_SaleBills_Order ON SaleBills(SaleOrderID);

-- Lines of the sales bills.
CREATE TABLE SaleBillItems (
    SaleItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    SaleID INTEGER,
    BillCode TEXT,
    ProductID INTEGER,
    ProductName TEXT,
    ProductCode TEXT,
    SearchCode TEXT,
    TypeID INTEGER DEFAULT 0,
    TypeName TEXT,
    UnitID INTEGER DEFAULT 0,
    UnitName TEXT,
    SecUnitName TEXT,
    ShowUnitID INTEGER DEFAULT 0,
    ShowUnitName TEXT,
    ItemCount NUMERIC DEFAULT 0, -- in the base unit
    Price NUMERIC DEFAULT 0,
    Amount NUMERIC DEFAULT 0,
    Coefficient TEXT,           -- base units per entered unit, as the line gave it
    ShowItemCount NUMERIC DEFAULT 0, -- quantity and price in the unit entered
    ShowPrice NUMERIC DEFAULT 0,
    OriginalPrice NUMERIC DEFAULT 0, -- before the line discount
    DisRate NUMERIC DEFAULT 1,
    Remark TEXT,
    UserID INTEGER DEFAULT 0,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_SaleBillItems_Bill ON SaleBillItems(SaleID);
CREATE INDEX IX_SaleBillItems_Product ON SaleBillItems(ProductID);
CREATE INDEX IX_SaleBillItems_Code ON SaleBillItems(BillCode);

-- Purchase bills; BillType 0 is a supplier's opening bill.
CREATE TABLE PurBills (
    PurID INTEGER PRIMARY KEY AUTOINCREMENT,
    BillCode TEXT,
    BillType INTEGER,
    BillDate TEXT,
    CompanyID INTEGER DEFAULT 0,
    CompanyCode TEXT,
    CompanyName TEXT,
    SettleAcctID INTEGER DEFAULT 0,
    SettleAcctName TEXT,
    BillAmount NUMERIC DEFAULT 0,
    DisCountRate NUMERIC DEFAULT 1,
    DiscountAmount NUMERIC DEFAULT 0,
    GetAmount NUMERIC DEFAULT 0,
    OweAmount NUMERIC DEFAULT 0,
    UserID INTEGER DEFAULT 0,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    Remark TEXT,
    IsSystem INTEGER DEFAULT 0,
    IsDelete INTEGER DEFAULT 0,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_PurBills_Company ON PurBills(CompanyID);
CREATE INDEX IX_PurBills_Date ON PurBills(BillDate);
CREATE INDEX IX_PurBills_Code ON PurBills(BillCode);

-- Lines of the purchase bills.
CREATE TABLE PurBillItems (
    PurItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    PurID INTEGER,
    BillCode TEXT,
    ProductID INTEGER,
    ProductName TEXT,
    ProductCode TEXT,
    SearchCode TEXT,
    TypeID INTEGER DEFAULT 0,
    TypeName TEXT,
    UnitID INTEGER DEFAULT 0,
    UnitName TEXT,
    SecUnitName TEXT,
    ShowUnitID INTEGER DEFAULT 0,
    ShowUnitName TEXT,
    ItemCount NUMERIC DEFAULT 0, -- in the base unit
    Price NUMERIC DEFAULT 0,
    Amount NUMERIC DEFAULT 0,
    Coefficient TEXT,           -- base units per entered unit, as the line gave it
    ShowItemCount NUMERIC DEFAULT 0, -- quantity and price in the unit entered
    ShowPrice NUMERIC DEFAULT 0,
    OriginalPrice NUMERIC DEFAULT 0, -- before the line discount
    DisRate NUMERIC DEFAULT 1,
    Remark TEXT,
    UserID INTEGER DEFAULT 0,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_PurBillItems_Bill ON PurBillItems(PurID);
CREATE INDEX IX_PurBillItems_Product ON PurBillItems(ProductID);
CREATE INDEX IX_PurBillItems_Code ON PurBillItems(BillCode);

-- Sale orders; BillState 0 in progress, 1 completed, 2 closed.
CREATE TABLE SaleOrderBills (
    SaleOrderID INTEGER PRIMARY KEY AUTOINCREMENT,
    BillCode TEXT,
    BillType INTEGER,
    BillDate TEXT,
    CompanyID INTEGER DEFAULT 0,
    CompanyCode TEXT,
    CompanyName TEXT,
    SettleAcctID INTEGER DEFAULT 0,
    SettleAcctName TEXT,
    BillAmount NUMERIC DEFAULT 0,
    GetAmount NUMERIC DEFAULT 0,
    BillState INTEGER DEFAULT 0,
    UserID INTEGER DEFAULT 0,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    Remark TEXT,
    IsSystem INTEGER DEFAULT 0,
    IsDelete INTEGER DEFAULT 0
);
CREATE INDEX IX_SaleOrderBills_Code ON SaleOrderBills(BillCode);
CREATE INDEX IX_SaleOrderBills_Date ON SaleOrderBills(BillDate);
CREATE INDEX IX_SaleOrderBills_Company ON SaleOrderBills(CompanyID);

-- Lines of the sale orders with what has been delivered of them.
CREATE TABLE SaleOrderBillItems (
    SaleOrderItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    SaleOrderID INTEGER,
    BillCode TEXT,
    ProductID INTEGER,
    ProductName TEXT,
    ProductCode TEXT,
    SearchCode TEXT,
    TypeID INTEGER DEFAULT 0,
    TypeName TEXT,
    UnitID INTEGER DEFAULT 0,
    UnitName TEXT,
    SecUnitName TEXT,
    ShowUnitID INTEGER DEFAULT 0,
    ShowUnitName TEXT,
    ItemCount NUMERIC DEFAULT 0, -- in the base unit
    Price NUMERIC DEFAULT 0,
    Amount NUMERIC DEFAULT 0,
    Coefficient NUMERIC,        -- base units per shown unit
    ShowItemCount NUMERIC DEFAULT 0, -- quantity and price in the unit entered
    ShowPrice NUMERIC DEFAULT 0,
    Remark TEXT,
    UserID INTEGER DEFAULT 0,
    UserName TEXT,
    CreateDate TEXT,
    LastUpdateDate TEXT,
    FnshItemCount NUMERIC DEFAULT 0,
    ItemState INTEGER DEFAULT 0,
    IsSend INTEGER DEFAULT 0
);
CREATE INDEX IX_SaleOrderBillItems_Bill ON SaleOrderBillItems(SaleOrderID);
CREATE INDEX IX_SaleOrderBillItems_Code ON SaleOrderBillItems(BillCode);
CREATE INDEX IX_SaleOrderBillItems_Product ON SaleOrderBillItems(ProductID);

-- ---------------------------------------------------------------- members

-- VIP members; MemberName is also the customer's name and the key of the points rows.
CREATE TABLE VipMember (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyID INTEGER DEFAULT 0,
    MemberName TEXT,
    MemberCode TEXT,            -- card number
    SearchCode TEXT,
    Contact TEXT,
    Tel TEXT,
    Mobile TEXT,
    Fax TEXT,
    QQ TEXT,
    Email TEXT,
    Address TEXT,
    Birthday TEXT,
    Sex INTEGER DEFAULT 0,      -- 0 male, 1 otherwise
    VipLevel INTEGER DEFAULT 0,
    LevelName TEXT,
    VipCore NUMERIC DEFAULT 0,  -- the points total
    VipBitmap TEXT,
    CreateDate TEXT,
    ActiveDate TEXT,
    LastUpdateDate TEXT,
    Remark TEXT
);
CREATE INDEX IX_VipMember_Name ON VipMember(MemberName);
CREATE INDEX IX_VipMember_Code ON VipMember(MemberCode);
CREATE INDEX IX_VipMember_Company ON VipMember(CompanyID);

-- Member levels; the one with the smallest ID is the default.
CREATE TABLE VipLevelSet (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Level INTEGER DEFAULT 0,
    LevelName TEXT,
    discount NUMERIC DEFAULT 1, -- price factor
    Conversion INTEGER,         -- yuan per point
    TotalScores TEXT,
    CreateDate TEXT,
    Remark TEXT
);
CREATE INDEX IX_VipLevelSet_Name ON VipLevelSet(LevelName);

-- One row per change of a member's points; ScoreStyle 0 earned, 1 spent, 2 adjusted.
CREATE TABLE VipScores (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    MemberName TEXT,
    MemberCode TEXT,
    ScoreDocument TEXT,         -- bill or entry code; "DH..." spent, "TZ..." adjusted
    ScoreStyle INTEGER DEFAULT 0,
    Money TEXT,                 -- the document's money as the caller gave it
    Scores NUMERIC DEFAULT 0,
    CreateDate TEXT,
    EffectDate TEXT,
    Remark TEXT
);
CREATE INDEX IX_VipScores_Member ON VipScores(MemberName, ScoreStyle);
CREATE INDEX IX_VipScores_Document ON VipScores(ScoreDocument);

-- ---------------------------------------------------------------- online shop
-- The mirror of the online shop: every value is written as text (the marketplace's numbers
-- included), so a column holds exactly what its writer passed. The markers local_status,
-- local_billcode and local_date have no default: an order stored without them reads NULL.

-- Mirrored orders, one per order id (tid).
CREATE TABLE net_tbbillmain (
    seller_nick TEXT,
    buyer_nick TEXT,
    title TEXT,
    created TEXT,
    tid TEXT,
    seller_rate TEXT,
    buyer_rate TEXT,
    status TEXT,                -- WAIT_SELLER_SEND_GOODS: waiting for dispatch
    payment TEXT,
    total_fee TEXT,
    post_fee TEXT,
    pay_time TEXT,
    consign_time TEXT,
    buyer_memo TEXT,
    buyer_message TEXT,
    receiver_name TEXT,
    receiver_state TEXT,
    receiver_city TEXT,
    receiver_district TEXT,
    receiver_address TEXT,
    receiver_zip TEXT,
    receiver_mobile TEXT,
    receiver_phone TEXT,
    alipay_no TEXT,
    creatdatetime TEXT,         -- stored at, "%Y-%m-%d %H:%M"
    local_status TEXT,          -- "1" once turned into a local sales bill
    local_billcode TEXT,
    local_date TEXT,
    companycode TEXT,
    companyname TEXT,
    outerid TEXT
);
CREATE INDEX IX_net_tbbillmain_Tid ON net_tbbillmain(tid);

-- The items of the mirrored orders, by tid.
CREATE TABLE net_tbbillitem (
    oid TEXT,
    num_iid TEXT,
    title TEXT,
    price TEXT,
    num TEXT,
    total_fee TEXT,
    payment TEXT,
    sku_id TEXT,
    sku_properties_name TEXT,
    status TEXT,
    cid TEXT,
    tid TEXT,
    local_prodid TEXT,
    outer_id TEXT,
    outer_iid TEXT,
    item_memo TEXT
);
CREATE INDEX IX_net_tbbillitem_Tid ON net_tbbillitem(tid);

-- Mirrored online products, one row per product or per SKU.
CREATE TABLE net_tbprod (
    num_iid TEXT,
    title TEXT,
    "desc" TEXT,
    price TEXT,
    cid TEXT,
    seller_cids TEXT,
    props TEXT,
    outer_id TEXT,
    list_time TEXT,
    delist_time TEXT,
    approve_status TEXT,
    post_fee TEXT,
    express_fee TEXT,
    ems_fee TEXT,
    has_invoice TEXT,
    has_warranty TEXT,
    sku_id TEXT,
    sku_outer_id TEXT,
    sku_val TEXT,
    last_update TEXT,
    prod_picture TEXT
);
CREATE INDEX IX_net_tbprod_Item ON net_tbprod(num_iid, sku_id);


-- Links between an online product (and SKU; empty for the whole product) and a local product.
-- Every value is written as text.
CREATE TABLE net_tbprodtlx (
    num_iid TEXT,
    prodid TEXT,                -- the local ProductID
    sku_id TEXT,
    pictureIsdownload INTEGER DEFAULT 0
);
CREATE INDEX IX_net_tbprodtlx_Item ON net_tbprodtlx(num_iid, sku_id);
CREATE INDEX IX_net_tbprodtlx_Product ON net_tbprodtlx(prodid);

-- Mirrored refunds, one per refund id.
CREATE TABLE net_tbrefund (
    refund_id TEXT,
    sid TEXT,
    refund_fee TEXT,
    "desc" TEXT,
    payment TEXT,
    status TEXT,
    reason TEXT,
    good_status TEXT,
    order_status TEXT,
    modified TEXT,
    has_good_return TEXT,
    title TEXT,
    num TEXT,
    created TEXT,
    company_name TEXT,
    oid TEXT,
    total_fee TEXT,
    num_iid TEXT,
    sku_id TEXT,
    sku_val TEXT,
    tid TEXT,
    seller_nick TEXT,
    buyer_nick TEXT,
    price TEXT,
    address TEXT,
    alipay_no TEXT,
    local_prodid TEXT,
    outer_id TEXT,
    local_status TEXT,          -- "1" once turned into a local sales bill
    local_billcode TEXT,
    local_date TEXT
);
CREATE INDEX IX_net_tbrefund_Refund ON net_tbrefund(refund_id);

-- The shop itself, one row.
CREATE TABLE net_tbshop (
    sid TEXT,
    cid TEXT,
    nick TEXT,
    title TEXT,
    "desc" TEXT,
    bulletin TEXT,
    country TEXT,
    state TEXT,
    city TEXT,
    district TEXT,
    address TEXT,
    zip TEXT,
    pic_path TEXT,
    created TEXT,
    modified TEXT
);

-- The seller's sender address, used as one row.
CREATE TABLE net_tbaddress (
    sender_name TEXT,
    sender_mobile TEXT,
    sender_zip TEXT,
    sender_state TEXT,
    sender_city TEXT,
    sender_district TEXT,
    sender_address TEXT,
    lastupdate TEXT
);

-- The marketplace's regions: provinces under region 1, cities and districts under their parent.
CREATE TABLE net_tbcity (
    id TEXT,
    name TEXT,
    parent_id TEXT,
    type TEXT,
    zip TEXT
);
CREATE INDEX IX_net_tbcity_Name ON net_tbcity(name, parent_id);
CREATE INDEX IX_net_tbcity_Parent ON net_tbcity(parent_id);

-- The marketplace's delivery companies, by their id.
CREATE TABLE net_tblogst (
    id TEXT,
    code TEXT,
    name TEXT
);
CREATE INDEX IX_net_tblogst_Id ON net_tblogst(id);
