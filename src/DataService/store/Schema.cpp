/*
 * Brings a store's tables and indexes up to the layout this program expects. The layout is a list
 * of numbered steps in kMigrations; MigrateStore reads the highest number recorded in vers and
 * hands each later step to ApplyMigration, which runs it and records its number in one
 * transaction. A store without a vers table counts as fresh and is also seeded during step 1.
 * Because every step commits on its own, a failure keeps the steps before it, and the next call
 * resumes at the one that failed.
 */
#include "store/Schema.h"
#include "store/BuiltInMerge.h"

#include "books/BooksRepair.h"
#include "store/SqlText.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace msbd {
namespace {

// Every column has a default and no table has foreign keys or triggers: the
// old-data conversion inserts old ids and only some columns, and the client
// deletes whole tables in any order. Derived values (balances, stock) stay
// recomputable instead of being kept by triggers. IF NOT EXISTS lets a file that
// holds some tables but no version marker be completed rather than refused. A
// second insert of a kvs key replaces the row: the conversion inserts keys such
// as "OnlineUser" that the store may hold already.
constexpr std::string_view kLayout1 = R"SQL(
CREATE TABLE IF NOT EXISTS vers (
  id INTEGER PRIMARY KEY,
  ver INTEGER DEFAULT 0,
  applied_at TEXT DEFAULT ''
);

CREATE TABLE IF NOT EXISTS kvs (
  k TEXT NOT NULL DEFAULT '' PRIMARY KEY ON CONFLICT REPLACE,
  v TEXT DEFAULT '',
  remark TEXT DEFAULT ''
);

CREATE TABLE IF NOT EXISTS sysinfo (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT '',
  addr TEXT DEFAULT '',
  contact TEXT DEFAULT '',
  tel TEXT DEFAULT '',
  mode TEXT DEFAULT '',
  industry TEXT DEFAULT '',
  mail TEXT DEFAULT '',
  qq TEXT DEFAULT '',
  guid TEXT DEFAULT '',
  ptype INTEGER DEFAULT 0,
  netid TEXT DEFAULT '',
  device_code TEXT DEFAULT '',
  token TEXT DEFAULT '',
  soft_type INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT ''
);

CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY,
  usr TEXT DEFAULT '',
  pwd TEXT DEFAULT '',
  is_mgr INTEGER DEFAULT 0,
  auth TEXT DEFAULT '',
  contact TEXT DEFAULT '',
  mail TEXT DEFAULT '',
  is_stop INTEGER DEFAULT 0,
  is_del INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS users_usr ON users(usr);

CREATE TABLE IF NOT EXISTS billcodes (
  bt TEXT DEFAULT '',
  pre TEXT DEFAULT '',
  yyyymm TEXT DEFAULT '',
  seq INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS billcodes_bt ON billcodes(bt, yyyymm);

CREATE TABLE IF NOT EXISTS punits (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT '',
  pinyin TEXT DEFAULT '',
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS punits_name ON punits(name);

CREATE TABLE IF NOT EXISTS ptypes (
  id INTEGER PRIMARY KEY,
  pid INTEGER DEFAULT 0,
  name TEXT DEFAULT '',
  pinyin TEXT DEFAULT '',
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT '',
  pid_sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ptypes_pid ON ptypes(pid);
CREATE INDEX IF NOT EXISTS ptypes_name ON ptypes(name);

CREATE TABLE IF NOT EXISTS projects (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT '',
  pinyin TEXT DEFAULT '',
  tye INTEGER DEFAULT 0,
  subtye INTEGER DEFAULT 0,
  is_profit INTEGER DEFAULT 0,
  is_stop INTEGER DEFAULT 0,
  is_del INTEGER DEFAULT 0,
  is_sys INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS projects_name ON projects(name);

CREATE TABLE IF NOT EXISTS products (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT '',
  code TEXT DEFAULT '',
  pinyin TEXT DEFAULT '',
  unit TEXT DEFAULT '',
  unit2 TEXT DEFAULT '',
  ratio REAL DEFAULT 0.0,
  ptype_id INTEGER DEFAULT 0,
  pur_prc REAL DEFAULT 0.0,
  sale_prc REAL DEFAULT 0.0,
  trade_prc REAL DEFAULT 0.0,
  cur_stock REAL DEFAULT 0.0,
  min_stock REAL DEFAULT 0.0,
  max_stock REAL DEFAULT 0.0,
  init_stock REAL DEFAULT 0.0,
  init_prc REAL DEFAULT 0.0,
  init_amt REAL DEFAULT 0.0,
  has_pic INTEGER DEFAULT 0,
  remark TEXT DEFAULT '',
  is_stop INTEGER DEFAULT 0,
  is_del INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS products_ptype ON products(ptype_id);
CREATE INDEX IF NOT EXISTS products_code ON products(code);
CREATE INDEX IF NOT EXISTS products_name ON products(name);

CREATE TABLE IF NOT EXISTS pics (
  id INTEGER PRIMARY KEY,
  product_id INTEGER DEFAULT 0,
  folder_id TEXT DEFAULT '',
  file_id TEXT DEFAULT '',
  local_path TEXT DEFAULT '',
  file_path TEXT DEFAULT '',
  is_del INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS pics_product ON pics(product_id);

CREATE TABLE IF NOT EXISTS pictures (
  product_id INTEGER DEFAULT 0,
  max_pic TEXT DEFAULT '',
  min_pic TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS pictures_product ON pictures(product_id);

CREATE TABLE IF NOT EXISTS grps (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT '',
  pinyin TEXT DEFAULT '',
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS grps_name ON grps(name);

CREATE TABLE IF NOT EXISTS linkmans (
  id INTEGER PRIMARY KEY,
  grp_id INTEGER DEFAULT 0,
  name TEXT DEFAULT '',
  pinyin TEXT DEFAULT '',
  mobile TEXT DEFAULT '',
  is_choice INTEGER DEFAULT 0,
  is_del INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS linkmans_grp ON linkmans(grp_id);
CREATE INDEX IF NOT EXISTS linkmans_name ON linkmans(name);

CREATE TABLE IF NOT EXISTS companies (
  id INTEGER PRIMARY KEY,
  tye INTEGER DEFAULT 0,
  name TEXT DEFAULT '',
  pinyin TEXT DEFAULT '',
  linkman TEXT DEFAULT '',
  grp_id INTEGER DEFAULT 0,
  tel TEXT DEFAULT '',
  mobile TEXT DEFAULT '',
  fax TEXT DEFAULT '',
  qq TEXT DEFAULT '',
  mail TEXT DEFAULT '',
  addr TEXT DEFAULT '',
  postcode TEXT DEFAULT '',
  init_amt REAL DEFAULT 0.0,
  cur_amt REAL DEFAULT 0.0,
  remark TEXT DEFAULT '',
  is_stop INTEGER DEFAULT 0,
  is_del INTEGER DEFAULT 0,
  is_sys INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS companies_tye ON companies(tye);
CREATE INDEX IF NOT EXISTS companies_name ON companies(name);

CREATE TABLE IF NOT EXISTS accts (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT '',
  pinyin TEXT DEFAULT '',
  bank_name TEXT DEFAULT '',
  bank_code TEXT DEFAULT '',
  init_amt REAL DEFAULT 0.0,
  cur_amt REAL DEFAULT 0.0,
  remark TEXT DEFAULT '',
  is_stop INTEGER DEFAULT 0,
  is_del INTEGER DEFAULT 0,
  is_sys INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS accts_name ON accts(name);

CREATE TABLE IF NOT EXISTS comprcs (
  id INTEGER PRIMARY KEY,
  company_id INTEGER DEFAULT 0,
  product_id INTEGER DEFAULT 0,
  utye INTEGER DEFAULT 0,
  prc REAL DEFAULT 0.0,
  is_del INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS comprcs_company ON comprcs(company_id, product_id);
CREATE INDEX IF NOT EXISTS comprcs_product ON comprcs(product_id);

CREATE TABLE IF NOT EXISTS levels (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT '',
  disc REAL DEFAULT 0.0,
  yuan REAL DEFAULT 0.0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS levels_name ON levels(name);

CREATE TABLE IF NOT EXISTS members (
  id INTEGER PRIMARY KEY,
  company_id INTEGER DEFAULT 0,
  level_id INTEGER DEFAULT 0,
  code TEXT DEFAULT '',
  linkman TEXT DEFAULT '',
  birthday TEXT DEFAULT '',
  sex INTEGER DEFAULT 0,
  tel TEXT DEFAULT '',
  mobile TEXT DEFAULT '',
  fax TEXT DEFAULT '',
  qq TEXT DEFAULT '',
  mail TEXT DEFAULT '',
  addr TEXT DEFAULT '',
  cur_score REAL DEFAULT 0.0,
  remark TEXT DEFAULT '',
  is_del INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS members_company ON members(company_id);
CREATE INDEX IF NOT EXISTS members_level ON members(level_id);
CREATE INDEX IF NOT EXISTS members_code ON members(code);

CREATE TABLE IF NOT EXISTS scores (
  id INTEGER PRIMARY KEY,
  member_id INTEGER DEFAULT 0,
  amt REAL DEFAULT 0.0,
  score REAL DEFAULT 0.0,
  tye INTEGER DEFAULT 0,
  remark TEXT DEFAULT '',
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT '',
  sale_id INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS scores_member ON scores(member_id);
CREATE INDEX IF NOT EXISTS scores_sale ON scores(sale_id);

CREATE TABLE IF NOT EXISTS sales (
  id INTEGER PRIMARY KEY,
  opt_on TEXT DEFAULT '',
  code TEXT DEFAULT '',
  tye INTEGER DEFAULT 0,
  bill_amt REAL DEFAULT 0.0,
  disc_amt REAL DEFAULT 0.0,
  disc REAL DEFAULT 0.0,
  pay_amt REAL DEFAULT 0.0,
  owe_amt REAL DEFAULT 0.0,
  remark TEXT DEFAULT '',
  company_id INTEGER DEFAULT 0,
  acct_id INTEGER DEFAULT 0,
  user_id INTEGER DEFAULT 0,
  sorder_id INTEGER DEFAULT 0,
  trade_type INTEGER DEFAULT 0,
  trade_src INTEGER DEFAULT 0,
  is_del INTEGER DEFAULT 0,
  is_calc INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS sales_opt_on ON sales(opt_on);
CREATE INDEX IF NOT EXISTS sales_code ON sales(code);
CREATE INDEX IF NOT EXISTS sales_company ON sales(company_id);
CREATE INDEX IF NOT EXISTS sales_sorder ON sales(sorder_id);

CREATE TABLE IF NOT EXISTS saleitems (
  id INTEGER PRIMARY KEY,
  sale_id INTEGER DEFAULT 0,
  product_id INTEGER DEFAULT 0,
  utye INTEGER DEFAULT 0,
  ratio REAL DEFAULT 0.0,
  oprc REAL DEFAULT 0.0,
  disc REAL DEFAULT 0.0,
  prc REAL DEFAULT 0.0,
  qty REAL DEFAULT 0.0,
  amt REAL DEFAULT 0.0,
  mprc REAL DEFAULT 0.0,
  mqty REAL DEFAULT 0.0,
  remark TEXT DEFAULT '',
  is_del INTEGER DEFAULT 0,
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS saleitems_sale ON saleitems(sale_id);
CREATE INDEX IF NOT EXISTS saleitems_product ON saleitems(product_id);

CREATE TABLE IF NOT EXISTS purs (
  id INTEGER PRIMARY KEY,
  opt_on TEXT DEFAULT '',
  code TEXT DEFAULT '',
  tye INTEGER DEFAULT 0,
  bill_amt REAL DEFAULT 0.0,
  disc_amt REAL DEFAULT 0.0,
  disc REAL DEFAULT 0.0,
  pay_amt REAL DEFAULT 0.0,
  owe_amt REAL DEFAULT 0.0,
  remark TEXT DEFAULT '',
  company_id INTEGER DEFAULT 0,
  acct_id INTEGER DEFAULT 0,
  trade_type INTEGER DEFAULT 0,
  trade_src INTEGER DEFAULT 0,
  is_del INTEGER DEFAULT 0,
  is_calc INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS purs_opt_on ON purs(opt_on);
CREATE INDEX IF NOT EXISTS purs_code ON purs(code);
CREATE INDEX IF NOT EXISTS purs_company ON purs(company_id);

CREATE TABLE IF NOT EXISTS puritems (
  id INTEGER PRIMARY KEY,
  pur_id INTEGER DEFAULT 0,
  product_id INTEGER DEFAULT 0,
  utye INTEGER DEFAULT 0,
  ratio REAL DEFAULT 0.0,
  oprc REAL DEFAULT 0.0,
  disc REAL DEFAULT 0.0,
  prc REAL DEFAULT 0.0,
  qty REAL DEFAULT 0.0,
  amt REAL DEFAULT 0.0,
  mprc REAL DEFAULT 0.0,
  mqty REAL DEFAULT 0.0,
  remark TEXT DEFAULT '',
  is_del INTEGER DEFAULT 0,
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS puritems_pur ON puritems(pur_id);
CREATE INDEX IF NOT EXISTS puritems_product ON puritems(product_id);

CREATE TABLE IF NOT EXISTS sorders (
  id INTEGER PRIMARY KEY,
  opt_on TEXT DEFAULT '',
  code TEXT DEFAULT '',
  state INTEGER DEFAULT 0,
  company_id INTEGER DEFAULT 0,
  bill_amt REAL DEFAULT 0.0,
  pay_amt REAL DEFAULT 0.0,
  acct_id INTEGER DEFAULT 0,
  remark TEXT DEFAULT '',
  is_del INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS sorders_opt_on ON sorders(opt_on);
CREATE INDEX IF NOT EXISTS sorders_code ON sorders(code);
CREATE INDEX IF NOT EXISTS sorders_company ON sorders(company_id);

CREATE TABLE IF NOT EXISTS sorderitems (
  id INTEGER PRIMARY KEY,
  sorder_id INTEGER DEFAULT 0,
  product_id INTEGER DEFAULT 0,
  utye INTEGER DEFAULT 0,
  ratio REAL DEFAULT 0.0,
  prc REAL DEFAULT 0.0,
  qty REAL DEFAULT 0.0,
  amt REAL DEFAULT 0.0,
  remark TEXT DEFAULT '',
  mqty REAL DEFAULT 0.0,
  pay_mqty REAL DEFAULT 0.0,
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS sorderitems_sorder ON sorderitems(sorder_id);
CREATE INDEX IF NOT EXISTS sorderitems_product ON sorderitems(product_id);

CREATE TABLE IF NOT EXISTS stocks (
  id INTEGER PRIMARY KEY,
  seq INTEGER DEFAULT 0,
  opt_on TEXT DEFAULT '',
  tye INTEGER DEFAULT 0,
  code TEXT DEFAULT '',
  product_id INTEGER DEFAULT 0,
  company_id INTEGER DEFAULT 0,
  in_qty REAL DEFAULT 0.0,
  in_prc REAL DEFAULT 0.0,
  in_amt REAL DEFAULT 0.0,
  out_qty REAL DEFAULT 0.0,
  out_prc REAL DEFAULT 0.0,
  out_amt REAL DEFAULT 0.0,
  cost_prc REAL DEFAULT 0.0,
  cost_amt REAL DEFAULT 0.0,
  last_qty REAL DEFAULT 0.0,
  last_prc REAL DEFAULT 0.0,
  last_amt REAL DEFAULT 0.0,
  is_calc INTEGER DEFAULT 0,
  bill_id INTEGER DEFAULT 0,
  item_id INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS stocks_product ON stocks(product_id, opt_on);
CREATE INDEX IF NOT EXISTS stocks_opt_on ON stocks(opt_on);
CREATE INDEX IF NOT EXISTS stocks_bill ON stocks(tye, bill_id);
CREATE INDEX IF NOT EXISTS stocks_company ON stocks(company_id);

CREATE TABLE IF NOT EXISTS funds (
  id INTEGER PRIMARY KEY,
  md TEXT DEFAULT '',
  opt_on TEXT DEFAULT '',
  code TEXT DEFAULT '',
  company_id INTEGER DEFAULT 0,
  acct_id INTEGER DEFAULT 0,
  project_id INTEGER DEFAULT 0,
  tye INTEGER DEFAULT 0,
  in_amt REAL DEFAULT 0.0,
  out_amt REAL DEFAULT 0.0,
  remark TEXT DEFAULT '',
  trade_type INTEGER DEFAULT 0,
  trade_src INTEGER DEFAULT 0,
  is_del INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT '',
  sync_g TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS funds_md ON funds(md);
CREATE INDEX IF NOT EXISTS funds_opt_on ON funds(opt_on);
CREATE INDEX IF NOT EXISTS funds_code ON funds(code);
CREATE INDEX IF NOT EXISTS funds_company ON funds(company_id);
CREATE INDEX IF NOT EXISTS funds_acct ON funds(acct_id);
CREATE INDEX IF NOT EXISTS funds_project ON funds(project_id);

CREATE TABLE IF NOT EXISTS expresses (
  id INTEGER PRIMARY KEY,
  sale_id INTEGER DEFAULT 0,
  express_num TEXT DEFAULT '',
  express_cmp TEXT DEFAULT '',
  customer TEXT DEFAULT '',
  contact TEXT DEFAULT '',
  tel TEXT DEFAULT '',
  remark TEXT DEFAULT '',
  track_url TEXT DEFAULT '',
  state INTEGER DEFAULT 0,
  create_at TEXT DEFAULT '',
  revise_at TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS expresses_sale ON expresses(sale_id);

CREATE TABLE IF NOT EXISTS x_ActiveNotes (
  ActiveNoteID INTEGER PRIMARY KEY,
  ActiveNoteTime TEXT DEFAULT '',
  ActiveContent TEXT DEFAULT '',
  ActiveNoteType INTEGER DEFAULT 0,
  IsActive INTEGER DEFAULT 0,
  IsLost INTEGER DEFAULT 0,
  IsCancel INTEGER DEFAULT 0,
  IsSystem INTEGER DEFAULT 0,
  WeekDay INTEGER DEFAULT 0,
  Aheadtime INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  IsRead INTEGER DEFAULT 0,
  UserName TEXT DEFAULT '',
  CreateDate TEXT DEFAULT '',
  row_id TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS x_ActiveNotes_user ON x_ActiveNotes(UserName, ActiveNoteTime);

CREATE TABLE IF NOT EXISTS x_OperateInfo (
  UseDate TEXT DEFAULT '',
  FunNo TEXT DEFAULT '',
  UseTimes INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS x_OperateInfo_date ON x_OperateInfo(UseDate, FunNo);

CREATE TABLE IF NOT EXISTS x_PrintOrder (
  ID INTEGER PRIMARY KEY,
  OrderCode TEXT DEFAULT '',
  OrderDate TEXT DEFAULT '',
  OrderType TEXT DEFAULT '',
  UserID TEXT DEFAULT '',
  UserMob TEXT DEFAULT '',
  UserQQ TEXT DEFAULT '',
  ItemCount INTEGER DEFAULT 0,
  ItemPrice INTEGER DEFAULT 0,
  Amount INTEGER DEFAULT 0,
  UpFiles TEXT DEFAULT '',
  DownFiles TEXT DEFAULT '',
  AuditInfo TEXT DEFAULT '',
  UserRemark TEXT DEFAULT '',
  AuditRemark TEXT DEFAULT '',
  IsUse INTEGER DEFAULT 0,
  Status INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS x_PrintOrder_code ON x_PrintOrder(OrderCode);

CREATE TABLE IF NOT EXISTS x_MsgTempOrder (
  ID INTEGER PRIMARY KEY,
  OrderCode TEXT DEFAULT '',
  OrderDate TEXT DEFAULT '',
  OrderType TEXT DEFAULT '',
  UserID TEXT DEFAULT '',
  MsgTempTitle TEXT DEFAULT '',
  MsgTempTxt TEXT DEFAULT '',
  AuditInfo TEXT DEFAULT '',
  AuditRemark TEXT DEFAULT '',
  Status INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS x_MsgTempOrder_code ON x_MsgTempOrder(OrderCode);

CREATE TABLE IF NOT EXISTS x_BroadCastOrder (
  ID INTEGER PRIMARY KEY,
  OrderCode TEXT DEFAULT '',
  OrderDate TEXT DEFAULT '',
  OrderType TEXT DEFAULT '',
  UserID TEXT DEFAULT '',
  Title TEXT DEFAULT '',
  UserMob TEXT DEFAULT '',
  UserQQ TEXT DEFAULT '',
  WebSite TEXT DEFAULT '',
  Contact TEXT DEFAULT '',
  StartDate TEXT DEFAULT '',
  EndDate TEXT DEFAULT '',
  Days INTEGER DEFAULT 0,
  Content TEXT DEFAULT '',
  AuditStartDate TEXT DEFAULT '',
  AuditEndDate TEXT DEFAULT '',
  ImgFile TEXT DEFAULT '',
  DownFiles TEXT DEFAULT '',
  AuditInfo TEXT DEFAULT '',
  UserRemark TEXT DEFAULT '',
  AuditRemark TEXT DEFAULT '',
  ItemCount INTEGER DEFAULT 0,
  ItemPrice INTEGER DEFAULT 0,
  Amount INTEGER DEFAULT 0,
  Status INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS x_BroadCastOrder_code ON x_BroadCastOrder(OrderCode);

CREATE TABLE IF NOT EXISTS x_SMSTemplet (
  id INTEGER PRIMARY KEY,
  Tittle TEXT DEFAULT '',
  Content TEXT DEFAULT '',
  NStyle INTEGER DEFAULT 0
);

CREATE TABLE IF NOT EXISTS net_tbbillmain (
  seller_nick TEXT DEFAULT '',
  buyer_nick TEXT DEFAULT '',
  title TEXT DEFAULT '',
  created TEXT DEFAULT '',
  tid TEXT DEFAULT '',
  seller_rate TEXT DEFAULT '',
  buyer_rate TEXT DEFAULT '',
  status TEXT DEFAULT '',
  payment TEXT DEFAULT '',
  total_fee TEXT DEFAULT '',
  post_fee TEXT DEFAULT '',
  pay_time TEXT DEFAULT '',
  consign_time TEXT DEFAULT '',
  buyer_memo TEXT DEFAULT '',
  receiver_name TEXT DEFAULT '',
  receiver_state TEXT DEFAULT '',
  receiver_city TEXT DEFAULT '',
  receiver_district TEXT DEFAULT '',
  receiver_address TEXT DEFAULT '',
  receiver_zip TEXT DEFAULT '',
  receiver_mobile TEXT DEFAULT '',
  receiver_phone TEXT DEFAULT '',
  alipay_no TEXT DEFAULT '',
  buyer_message TEXT DEFAULT '',
  creatdatetime TEXT DEFAULT '',
  local_status TEXT DEFAULT '',
  seller_memo TEXT DEFAULT '',
  companycode TEXT DEFAULT '',
  companyname TEXT DEFAULT '',
  outerid TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS net_tbbillmain_tid ON net_tbbillmain(tid);

CREATE TABLE IF NOT EXISTS net_tbbillitem (
  oid TEXT DEFAULT '',
  num_iid TEXT DEFAULT '',
  title TEXT DEFAULT '',
  price TEXT DEFAULT '',
  num TEXT DEFAULT '',
  total_fee TEXT DEFAULT '',
  payment TEXT DEFAULT '',
  sku_id TEXT DEFAULT '',
  sku_properties_name TEXT DEFAULT '',
  status TEXT DEFAULT '',
  cid TEXT DEFAULT '',
  tid TEXT DEFAULT '',
  local_prodid TEXT DEFAULT '',
  outer_id TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS net_tbbillitem_tid ON net_tbbillitem(tid);

CREATE TABLE IF NOT EXISTS net_tblogst (
  id INTEGER PRIMARY KEY,
  code TEXT DEFAULT '',
  name TEXT DEFAULT ''
);

CREATE TABLE IF NOT EXISTS net_tbcity (
  id INTEGER PRIMARY KEY,
  name TEXT DEFAULT '',
  parent_id INTEGER DEFAULT 0,
  type INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS net_tbcity_parent ON net_tbcity(parent_id);

CREATE TABLE IF NOT EXISTS net_tbaddress (
  sender_name TEXT DEFAULT '',
  sender_mobile TEXT DEFAULT '',
  sender_phone TEXT DEFAULT '',
  sender_zip TEXT DEFAULT '',
  sender_state TEXT DEFAULT '',
  sender_city TEXT DEFAULT '',
  sender_district TEXT DEFAULT '',
  sender_address TEXT DEFAULT '',
  lastupdate TEXT DEFAULT ''
);

CREATE TABLE IF NOT EXISTS net_tbprod (
  num_iid TEXT DEFAULT '',
  title TEXT DEFAULT '',
  remark TEXT DEFAULT '',
  price TEXT DEFAULT '',
  cid TEXT DEFAULT '',
  seller_cids TEXT DEFAULT '',
  props TEXT DEFAULT '',
  outer_id TEXT DEFAULT '',
  list_time TEXT DEFAULT '',
  delist_time TEXT DEFAULT '',
  approve_status TEXT DEFAULT '',
  post_fee TEXT DEFAULT '',
  express_fee TEXT DEFAULT '',
  ems_fee TEXT DEFAULT '',
  has_invoice TEXT DEFAULT '',
  has_warranty TEXT DEFAULT '',
  sku_id TEXT DEFAULT '',
  sku_outer_id TEXT DEFAULT '',
  sku_val TEXT DEFAULT '',
  last_update TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS net_tbprod_num_iid ON net_tbprod(num_iid);

CREATE TABLE IF NOT EXISTS net_tbprodtlx (
  id INTEGER PRIMARY KEY,
  num_iid TEXT DEFAULT '',
  product_id INTEGER DEFAULT 0,
  sku_id TEXT DEFAULT '',
  pictureIsdownload INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS net_tbprodtlx_num_iid ON net_tbprodtlx(num_iid);
CREATE INDEX IF NOT EXISTS net_tbprodtlx_product ON net_tbprodtlx(product_id);

CREATE TABLE IF NOT EXISTS net_tbrefund (
  refund_id TEXT DEFAULT '',
  sid TEXT DEFAULT '',
  refund_fee TEXT DEFAULT '',
  remark TEXT DEFAULT '',
  payment TEXT DEFAULT '',
  status TEXT DEFAULT '',
  reason TEXT DEFAULT '',
  good_status TEXT DEFAULT '',
  order_status TEXT DEFAULT '',
  modified TEXT DEFAULT '',
  has_good_return TEXT DEFAULT '',
  title TEXT DEFAULT '',
  num TEXT DEFAULT '',
  created TEXT DEFAULT '',
  company_name TEXT DEFAULT '',
  oid TEXT DEFAULT '',
  total_fee TEXT DEFAULT '',
  num_iid TEXT DEFAULT '',
  sku_id TEXT DEFAULT '',
  sku_val TEXT DEFAULT '',
  tid TEXT DEFAULT '',
  seller_nick TEXT DEFAULT '',
  buyer_nick TEXT DEFAULT '',
  price TEXT DEFAULT '',
  address TEXT DEFAULT '',
  alipay_no TEXT DEFAULT '',
  local_prodid TEXT DEFAULT '',
  outer_id TEXT DEFAULT '',
  local_status TEXT DEFAULT '',
  local_billcode TEXT DEFAULT '',
  local_date TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS net_tbrefund_refund ON net_tbrefund(refund_id);
)SQL";

// A step of the layout: its SQL, then (where the rows must be brought along) its run, in
// the same transaction.
struct Migration {
    // Numbers must be unique, rise down the table and start above 0. MigrateStore skips a row
    // whose number isn't above the one reached, and CurrentSchemaVersion takes the last row's
    // number as the highest. A row given a number that is already recorded in a store would never
    // run there.
    int version;
    // May hold several statements separated by semicolons, which go to a single Exec, or be empty
    // when the step only changes rows, as in step 7. The view doesn't own its text; the literals
    // in the table live as long as the program.
    std::string_view sql;
    // Runs after sql, so it can count on the step's new tables and indexes: RepairBooks in step 6
    // starts with stocks_ledger already built. It returns false to undo the whole step and can put
    // a reason in error, which ApplyMigration always passes as a valid pointer. It must not begin
    // or commit a transaction itself, because SQLite doesn't nest them and an early COMMIT would
    // separate its changes from the version row.
    bool (*run)(Database& db, std::string* error) = nullptr;
};

// Append a row for each change of the layout; a store opened at an older
// version runs every row after its own, in order.
constexpr Migration kMigrations[] = {
    {1, kLayout1},
    // The ledger finds a product's last row without sorting the day's rows.
    {2, "CREATE INDEX IF NOT EXISTS stocks_order ON stocks(product_id, opt_on, tye, id);"},
    // The stock statistics: a period's sums come from the index alone and a product's
    // opening row is two seeks. The first replaces stocks_product, whose columns it
    // leads with, so a ledger row still goes into as many indexes as before.
    {3, "DROP INDEX IF EXISTS stocks_product;"
        "CREATE INDEX IF NOT EXISTS stocks_period"
        " ON stocks(product_id, opt_on, seq, tye, in_qty, in_amt, out_qty, cost_amt);"
        "CREATE INDEX IF NOT EXISTS stocks_opening ON stocks(product_id, seq) WHERE tye = 1;"},
    // The order list by state (执行中 over a long period): the state's orders of the period
    // straight from the index, newest first, without passing the others.
    {4, "CREATE INDEX IF NOT EXISTS sorders_state ON sorders(state, opt_on);"},
    // The sales and purchase statistics and their detail of every product: the period's
    // bills give their lines from the index alone. Each replaces the index by bill it leads with, so a line still goes into
    // as many indexes as before.
    {5, "DROP INDEX IF EXISTS saleitems_sale;"
        "CREATE INDEX IF NOT EXISTS saleitems_lines ON saleitems(sale_id, is_del, product_id, utye, qty, prc, amt, mqty);"
        "DROP INDEX IF EXISTS puritems_pur;"
        "CREATE INDEX IF NOT EXISTS puritems_lines ON puritems(pur_id, is_del, product_id, utye, qty, prc, amt, mqty);"},
    // Money in whole cents and the ledger of a day in booking order: the amounts are rounded,
    // the balances re-derived from their rows and every product costed again.
    {6, "DROP INDEX IF EXISTS stocks_order;"
        "CREATE INDEX IF NOT EXISTS stocks_ledger ON stocks(product_id, opt_on, create_at, id);",
     RepairBooks},
    // Built-in rows once: a clear after a conversion added a second 零散供应商 (and the
    // like) beside the converted one; one is kept and takes the others' rows.
    {7, "", MergeBuiltInDuplicates},
};

// Runs one migration in its own transaction; a failure leaves the store as it was.
bool ApplyMigration(Database& db, const Migration& migration, bool seed, std::string* error)
{
    // The success test further down includes db.Failed(), so an error left over from earlier work
    // would make a step fail that had itself gone through.
    db.ClearError();
    // IMMEDIATE takes SQLite's write lock at once. If another connection is writing, the step is
    // refused here, before anything has changed, and not halfway through at its first write. BEGIN
    // also fails inside an open transaction, so callers must not hold one when they call
    // MigrateStore.
    if (!db.Exec("BEGIN IMMEDIATE")) {
        if (error)
            *error = db.Error();
        // There is nothing to roll back on this path, since no transaction was opened. The message
        // is copied out first, because clearing the error would lose it.
        db.ClearError();
        return false;
    }
    // Holds the reason given by the step's run function, apart from the database's own error. A
    // run can refuse for a cause of its own while no SQL statement has failed, and the caller
    // still gets to see why.
    std::string stepError;
    // The order of this chain is part of the design, and the first false stops it. The SQL goes
    // first because step 1 creates the vers table that the INSERT needs, and run comes next to
    // work on the new layout. The version row is written in the same transaction, so a store can't
    // carry the number without the change, or the change without the number. Seeding needs the
    // tables of step 1. db.Failed() then catches a recorded error that no return value reported,
    // and COMMIT comes last, so that nothing is kept unless everything before it held.
    bool ok = (migration.sql.empty() || db.Exec(migration.sql))
              && (migration.run == nullptr || migration.run(db, &stepError))
              && db.Run("INSERT INTO vers(ver, applied_at) VALUES(?, ?)", migration.version, NowStamp())
              && (!seed || SeedFreshStore(db)) && !db.Failed() && db.Exec("COMMIT");
    // error is left untouched on success, so a caller should judge by the return value and not by
    // whether the text is empty.
    if (ok)
        return true;
    // error may be null for a caller that wants only the result; the clean-up below runs in both
    // cases.
    if (error) {
        // The database's message is preferred, because when SQL fails inside run it names the
        // actual cause; stepError is used when the database has none, and a fixed text when both
        // are empty. For step 6 the caller reads "数据库升级到版本 6 失败：" followed by the reason. It has
        // to be put together before the ClearError below, which discards db.Error().
        const std::string reason = !db.Error().empty() ? db.Error() : stepError;
        *error = "数据库升级到版本 " + std::to_string(migration.version) + " 失败："
                 + (reason.empty() ? std::string("未知错误") : reason);
    }
    db.ClearError();
    // SQLite's schema changes are transactional, so this takes back created and dropped indexes
    // along with the changed rows, the version row and the seed. It is needed after a failed
    // COMMIT as well: when the database is busy, SQLite leaves the transaction open, and the next
    // BEGIN would fail on it.
    db.Exec("ROLLBACK");
    // After some errors, such as a full disk, SQLite may already have rolled back by itself, and
    // the ROLLBACK above then fails for want of a transaction. That error says nothing about the
    // step, so it is cleared and not left for the next user of db to find.
    db.ClearError();
    return false;
}

}  // namespace

// Looks the name up in SQLite's own catalogue, so it works on a store that has no tables yet. The
// comparison is case-sensitive, although SQLite treats table names as case-insensitive elsewhere:
// pass the name as its CREATE TABLE spells it, "x_PrintOrder" and not "x_printorder". A query that
// gives no value also counts as no table, so a caller for whom the difference matters has to ask
// db.Failed() afterwards, as MigrateStore does.
bool HasTable(Database& db, const char* name)
{
    // The type filter keeps an index or a view of the same name from counting as a table. The name
    // is bound as a parameter, so it needs no quoting.
    return db.QueryInt("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?", name).value_or(0) > 0;
}

// Reads the number of the last row of kMigrations, now 7, so adding a step raises it without a
// second constant to maintain. This holds only while the rows stay in ascending order. It tells
// what the program's layout is, not what a given store has reached; that is recorded in the
// store's vers table.
int CurrentSchemaVersion()
{
    return std::prev(std::end(kMigrations))->version;
}

// Runs the missing steps in order and stops at the first that fails, with the reason in error when
// that isn't null. A store at version 3 runs 4, 5, 6 and 7; if 6 fails it stays at 5, and the next
// call begins with 6 again. A store already at the last version, or at a higher one, runs nothing
// and gives true.
bool MigrateStore(Database& db, std::string* error)
{
    // Starts from a clean error state, so that the db.Failed() test below speaks only of the two
    // queries made here.
    db.ClearError();
    // Fresh means only that vers is missing; other tables may exist, and step 1 then adds those
    // that are lacking. This has to be asked before the loop, because step 1 creates vers and the
    // answer would change.
    const bool fresh = !HasTable(db, "vers");
    std::int64_t reached = 0;
    // vers holds one row for each applied step, not a single current number, hence the max: a
    // store brought from nothing to the present layout has rows 1 to 7 and gives 7. On a fresh
    // store the query is left out, since it would fail on the missing table and look like a broken
    // store to the test below. A vers table without rows leads to 0, so all the steps run, but
    // without the seed.
    if (!fresh)
        reached = db.QueryInt("SELECT max(ver) FROM vers").value_or(0);
    // Without this test a store that couldn't be read would pass for a fresh one, since both
    // queries fall back to 0, and the steps would begin from 1 with seeding switched on.
    if (db.Failed()) {
        if (error)
            *error = db.Error();
        // The error has been handed to the caller, so it is cleared here as in ApplyMigration:
        // whichever way the function fails, db is left without a pending error.
        db.ClearError();
        return false;
    }
    // Later steps build on earlier ones, so even a fresh store goes through all of them and not
    // straight to a final layout. Its stocks table gets stocks_product from step 1 and
    // stocks_order from step 2; step 3 drops the first in favour of stocks_period, and step 6 the
    // second in favour of stocks_ledger. Changing the SQL of a step that stores have already run
    // has no effect on those stores; a change of layout needs a new row.
    for (const Migration& migration : kMigrations) {
        // The skip is needed even though the steps are written with IF EXISTS and IF NOT EXISTS.
        // Running step 1 again on a store at version 7 would bring back stocks_product,
        // saleitems_sale and puritems_pur, which steps 3 and 5 dropped, and each line written
        // would then go into more indexes.
        if (migration.version <= reached)
            continue;
        // fresh stays true for the whole loop, so the version test is what limits seeding to step
        // 1. The seeded rows are therefore in place when the later steps run, and RepairBooks and
        // MergeBuiltInDuplicates work over them as over the rows of an older store. A store that
        // already had vers is never seeded here, whatever its version.
        if (!ApplyMigration(db, migration, fresh && migration.version == 1, error))
            return false;
        // Reached only after the step's COMMIT, so the variable keeps pace with what vers holds.
        // It also means that a second row with the same number would be passed over.
        reached = migration.version;
    }
    return true;
}

}  // namespace msbd
