#include <MVBLL/ChangeTracking.h>

#include <OlderLayoutStore.h>
#include <PrintText.h>

#include <gtest/gtest.h>

namespace {

using oxa::test::OlderLayoutStore;

TEST(LegacyChangeTracking, EachDeletionQueuesOneRowWithItsCodeTextAndTime)
{
    OlderLayoutStore store;
    mvbll::QueueDeletions(store.db(), mvbll::QueueTable::SaleBillItems, {11, 12, 13});
    mvbll::QueueDeletion(store.db(), mvbll::QueueTable::PurBill, 5);
    EXPECT_EQ(store.ScalarText(u"SELECT group_concat(TableID || ':' || RecID || ':' || TableName, ' ') FROM "
                               u"(SELECT * FROM UpLoadList ORDER BY ID)"),
              CString(u"6:11:SaleBillItems 6:12:SaleBillItems 6:13:SaleBillItems 9:5:PurBill"));
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList WHERE CreateDate = LastUpdateDate AND "
                           u"length(CreateDate) = 19"),
              4);
    mvbll::QueueDeletions(store.db(), mvbll::QueueTable::Stocks, {});
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList"), 4);
}

} // namespace
