-- The built-in rows of the older layout that the writers rely on.
-- Run after older_layout.sql on an empty file.

-- The retail customer and the default supplier: the bills' partners when none is named.
INSERT INTO Companies (CompanyID, CompanyCode, CompanyName, SearchCode, CompanyType, IsSystem)
VALUES (1, 'KH0001', '零售客户', 'LSKH', 1, 1);
INSERT INTO Companies (CompanyID, CompanyCode, CompanyName, SearchCode, CompanyType, IsSystem)
VALUES (2, 'GYS0001', '零散供应商', 'LSGYS', 2, 1);

-- The cash account.
INSERT INTO SettleAcct (SettleAcctID, SettleAcctName, SearchCode, SettleAcctType, IsSystem, UserID, CreateDate, LastUpdateDate)
VALUES (1, '现金', 'XJ', 1, 1, 0, '2000-01-01 00:00:00', '2000-01-01 00:00:00');

-- The items of the bills' day entries (type 1) and of receipts and payments (type 2).
INSERT INTO Project (ProjectID, ProjectName, SearchCode, ProjectType, AccountType, IsSystem, UserID, UserName, CreateDate, LastUpdateDate)
VALUES (1, '销售收入', 'XSSR', 1, '收入', 1, '0', '', '2000-01-01 00:00:00', '2000-01-01 00:00:00');
INSERT INTO Project (ProjectID, ProjectName, SearchCode, ProjectType, AccountType, IsSystem, UserID, UserName, CreateDate, LastUpdateDate)
VALUES (2, '进货支出', 'JHZC', 1, '支出', 1, '0', '', '2000-01-01 00:00:00', '2000-01-01 00:00:00');
INSERT INTO Project (ProjectID, ProjectName, SearchCode, ProjectType, AccountType, IsSystem, UserID, UserName, CreateDate, LastUpdateDate)
VALUES (3, '收订金/欠款', 'SDJ/QK', 2, '收入', 1, '0', '', '2000-01-01 00:00:00', '2000-01-01 00:00:00');
INSERT INTO Project (ProjectID, ProjectName, SearchCode, ProjectType, AccountType, IsSystem, UserID, UserName, CreateDate, LastUpdateDate)
VALUES (4, '付订金/欠款', 'FDJ/QK', 2, '支出', 1, '0', '', '2000-01-01 00:00:00', '2000-01-01 00:00:00');

-- The root of the product categories and the default category below it.
INSERT INTO AdvancedBaseData (ID, BaseName, SearchCode, BaseType, ParentID, Level, UserID, UserName, CreateDate, LastUpdateDate, Remark)
VALUES (1, '全部类别', 'QBLB', 1, 0, 0, '0', '', '2000-01-01 00:00:00', '2000-01-01 00:00:00', '');
INSERT INTO AdvancedBaseData (ID, BaseName, SearchCode, BaseType, ParentID, Level, UserID, UserName, CreateDate, LastUpdateDate, Remark)
VALUES (2, '其他类别', 'QTLB', 1, 1, 1, '0', '', '2000-01-01 00:00:00', '2000-01-01 00:00:00', '自定义类别');

-- The default warehouse.
INSERT INTO Warehouse (WarehouseID, WarehouseCode, WarehouseName, WarehouseType)
VALUES (1, 'CK0001', '默认仓库', 1);

-- The administrator, without a password.
INSERT INTO "User" (ID, UserName, Password, Sex, Birthday, Tel, Email, Emotion, HeadPic, CreateDate, IsDisable, IsAdmin)
VALUES (1, 'admin', '', '', '', '', '', '', '', '2000-01-01', 0, 1);

-- The shop's system information row, before an industry is chosen.
INSERT INTO SystemInfo (ID, CompanyName, StoreAddress, Contact, Industry, OperMode, Version, Field1, SafeEmail, SysGUID, IsIncludeNet, CreateDate, LastUpdateDate)
VALUES (1, '', '', '', '', '', '1.0.0.1', '', '', '', 0, '2000-01-01', '2000-01-01');
