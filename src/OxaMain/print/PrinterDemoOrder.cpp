// The order record and its exchanges with the template-order service.
#include "print/PrinterDemoOrder.h"

#include "print/PrintOrderService.h"

#include "client/JsonAccess.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <platform/CRuntime.h>
#include <platform/SuperLog.h>
#include <platform/Time.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr const char16_t* kDateFormat = u"%Y-%m-%d %H:%M:%S";
constexpr const char16_t* kRule = u"-----------------------";

// The local clock is read at each call, so OrderDate holds the moment the record was made or last
// reset, as text.
CString Now()
{
    return CTime::GetCurrentTime().Format(kDateFormat);
}

// The reply's members read as the result-set rules read them: a member of
// another type than the one asked for is an error, not a guess.
CString TextMember(const Json::Value& object, const char* key)
{
    const Json::Value& value = JsonMember(object, key);
    // A number is refused here too: a status sent as 2 instead of "2" throws, and QueryRemoteOrder
    // then answers 0.
    if (value.isNull() || value.isString() || value.isBool())
        return JsonText(value);
    throw std::invalid_argument(key);
}

int IntMember(const Json::Value& object, const char* key)
{
    const Json::Value& value = JsonMember(object, key);
    if (value.isNull() || value.isBool() || value.isInt())
        return JsonInt(value);
    if (value.isDouble()) {
        // A real is cut toward zero; it must lie within the int range.
        const double d = std::trunc(value.asDouble());
        // The range test comes before the cast, because casting a double outside the int range is
        // undefined. 12.9 gives 12 and -12.9 gives -12, while 3000000000 or a NaN fails the test
        // and reaches the throw below.
        if (d >= static_cast<double>(std::numeric_limits<int>::min()) &&
            d <= static_cast<double>(std::numeric_limits<int>::max()))
            return static_cast<int>(d);
    }
    throw std::invalid_argument(key);
}

void LogLine(const CString& strText)
{
    CSuperLog::WriteLog(strText, enLogError, true);
}

} // namespace

CPrinterDemoOrder::CPrinterDemoOrder() : OrderDate(Now())
{
    // Without a main window there is no account to take, and UserID stays empty.
    if (g_pMainDlg)
        UserID = g_pMainDlg->m_strCloudAccount;
}

CPrinterDemoOrder::~CPrinterDemoOrder() = default;

int CPrinterDemoOrder::Reset()
{
    OrderCode.Empty();
    // The constructor's account is not put back here: until the caller sets UserID again,
    // InsertOrder and LoadLastOrder work with an empty user.
    UserID.Empty();
    UpFiles.Empty();
    DownFiles.Empty();
    AuditRemark.Empty();
    UserRemark.Empty();
    UserMob.Empty();
    UserQQ.Empty();
    Status = 1;
    ItemCount = 0;
    ItemPrice = 0;
    Amount = 0;
    OrderDate = Now();
    return 1;
}

CString CPrinterDemoOrder::CreateOrderNumber()
{
    try {
        // OrderCode is assigned only after Request has returned, so an exception leaves the old
        // number in place and control falls through to the message box.
        OrderCode = print_order::Request(print_order::NewNumberAddress());
        return OrderCode;
    } catch (...) {
    }
    ShowMessageBox(nullptr, u"无法连接到服务器，请确认网络畅通", 96, 0, nullptr);
    return CString();
}

int CPrinterDemoOrder::QueryRemoteOrder()
{
    try {
        const CString strAddress = print_order::StateAddress(OrderCode);
        const CString strReply = print_order::Request(strAddress);
        const Json::Value reply = CUtils::ParseJsonData(strReply);
        const Json::Value& contents = JsonMember(reply, "contents");
        // Null contents are the one failure shown to the operator, with the address and the reply
        // logged between two rules. The other failures just answer 0.
        if (contents.isNull()) {
            LogLine(kRule);
            ShowMessageBox(nullptr, u"读取单据数据状态错误，请确认网络畅通！", 96, 0, nullptr);
            LogLine(strAddress);
            LogLine(strReply);
            LogLine(kRule);
            return 0;
        }
        if (!contents.isObject())
            return 0;
        const CString strStatus = TextMember(contents, "status");
        if (strStatus.IsEmpty())
            return 0;
        // Text that does not begin with a number becomes 0. That matches no branch below, so only
        // Status would change.
        const int nStatus = _wtoi(strStatus);

        // Everything is read before anything is kept: a member of the wrong type
        // leaves the record as it was.
        CPrinterDemoOrder read(*this);
        // These two states carry no price: only the remark is taken, and the count, price, level
        // and AuditInfo keep their earlier values.
        if (nStatus == 1 || nStatus == -1) {
            read.AuditRemark = TextMember(contents, "auditRemark");
        } else if (nStatus == 2 || nStatus == 3 || nStatus == 4) {
            read.ItemCount = IntMember(contents, "itemCount");
            read.ItemPrice = IntMember(contents, "itemPrice");
            // The product is formed in 64 bits so that it can be checked before it is narrowed.
            // 70000 items at 40000 make 2800000000, above the int limit of 2147483647, so the read
            // is given up with the record unchanged.
            const long long amount = static_cast<long long>(read.ItemCount) * read.ItemPrice;
            if (amount < std::numeric_limits<int>::min() || amount > std::numeric_limits<int>::max())
                throw std::out_of_range("amount");
            read.Amount = static_cast<int>(amount);
            // State 4 leaves ItemLevel as it was; in states 2 and 3 a null level becomes the
            // default text, spelled as it stands here.
            if (nStatus != 4) {
                const Json::Value& level = JsonMember(contents, "itemLevel");
                read.ItemLevel = level.isNull() ? CString(u"hight") : TextMember(contents, "itemLevel");
            }
            read.AuditRemark = TextMember(contents, "auditRemark");
            read.AuditInfo = TextMember(contents, "auditInfo");
        }
        read.Status = nStatus;
        *this = read;
        // The record already holds the new state when the row is written, so a failed save answers
        // 0 although the members have changed.
        return SaveStatus();
    } catch (...) {
    }
    return 0;
}

// The service is told first and the local row follows only on its consent. SaveStatus writes the
// Status member and not nStatus, so the caller must set Status before this call. There is no catch
// here: what Request throws reaches the caller.
int CPrinterDemoOrder::SetRemoteStatus(int nStatus)
{
    const CString strAddress = print_order::StatusAddress(OrderCode, nStatus);
    const CString strReply = print_order::Request(strAddress);
    // Only this exact text is consent; any other reply is logged with its address and answers 0.
    if (strReply == u"000")
        return SaveStatus();
    LogLine(u"--ClosePrintOrder Error-----------------------");
    LogLine(strAddress);
    LogLine(strReply);
    LogLine(u"-------------------------");
    return 0;
}
