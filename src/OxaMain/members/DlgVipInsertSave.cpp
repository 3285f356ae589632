// CDlgVipInsert: loading a member, stepping through the list, the look-ups of
// customer and level, saving with the points steps and the save buttons.
#include "members/DlgVipInsert.h"

#include "members/MemberCardRules.h"
#include "members/VipCardRequests.h"

#include "client/JsonAccess.h"
#include "framework/ControlTip.h"
#include "framework/Utils.h"

#include <MVBLL/SysBLL.h>

#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <stdexcept>
#include <string_view>

namespace {

// The id has to stay in this list although the card has no box for it: ReadRecord takes a record
// without an id as missing. A new column also has to be read and shown in GetMemberInfo, and to be
// saved it must pass through Texts, ReadTexts and MemberFields.
constexpr const char* kMemberFields = "id,company_id,cur_score,level_id,sex,code,linkman,mobile,qq,birthday,tel,fax,"
                                      "mail,addr ";

// Json::Value holds narrow strings, so wide text from the boxes is turned into UTF-8 before it
// goes into a request.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// One record of a table by id, through rec.r; null when it failed, is not JSON or
// holds no record (a member deleted meanwhile would otherwise blank the card).
Json::Value ReadRecord(const char* table, int nId, const char* flds, CString& strReply)
{
    Json::Value fields;
    fields["tbl"] = table;
    fields["id"] = nId;
    fields["flds"] = flds;
    CString strError;
    // The error text stays in here and the caller gets just a null value; strReply hands the raw
    // answer back so that the caller can log it.
    if (!vipcard::Send("rec.r", fields, strReply, strError))
        return Json::Value();
    Json::Value record = CUtils::ParseJsonData(strReply);
    if (JsonMember(record, "id").isNull())
        return Json::Value();
    return record;
}

} // namespace

// ---- loading and stepping ----

void CDlgVipInsert::GetMemberInfo()
{
    // Reads the member at m_nPosition first, then its company and level by the ids found in that
    // record. All three reads come before the first box is written, so a failed one leaves the
    // card as it was.
    CString strReply;
    const Json::Value member = ReadRecord("members", vipcard::IdAt(m_ids, m_nPosition), kMemberFields, strReply);
    if (member.isNull())
        return;
    int nCompanyId = 0;
    int nLevelId = 0;
    int nSex = 1;
    CString code, linkman, mobile, qq, birthday, tel, fax, mail, addr;
    // The values go into locals and not straight into the boxes, so an exception halfway through
    // cannot leave the card half filled.
    try {
        // The throw lands in the catch below, so a reply of the wrong shape is logged like a value
        // that fails to convert.
        if (!member.isObject())
            throw std::runtime_error("not a record");
        code = JsonText(JsonMember(member, "code"));
        nCompanyId = JsonInt(JsonMember(member, "company_id"));
        nLevelId = JsonInt(JsonMember(member, "level_id"));
        nSex = JsonInt(JsonMember(member, "sex"));
        linkman = JsonText(JsonMember(member, "linkman"));
        mobile = JsonText(JsonMember(member, "mobile"));
        qq = JsonText(JsonMember(member, "qq"));
        birthday = JsonText(JsonMember(member, "birthday"));
        tel = JsonText(JsonMember(member, "tel"));
        fax = JsonText(JsonMember(member, "fax"));
        mail = JsonText(JsonMember(member, "mail"));
        addr = JsonText(JsonMember(member, "addr"));
    } catch (...) {
        CSuperLog::WriteLog(CString(u"CDlgVipInsert::GetMemberInfo() 异常.") + strReply, 1, true);
        return;
    }
    CString strCompany;
    // The id is asked for along with the name because ReadRecord needs it to tell a found record
    // from a missing one.
    const Json::Value company = ReadRecord("companies", nCompanyId, "id,name ", strCompany);
    if (company.isNull())
        return;
    CString strLevel;
    const Json::Value level = ReadRecord("levels", nLevelId, "id,name ", strLevel);
    if (level.isNull())
        return;

    m_editCustomer.SetWindowTextW(JsonText(JsonMember(company, "name")));
    m_editSex.SetWindowTextW(vipcard::SexText(nSex));
    m_editCode.SetWindowTextW(code);
    m_editLinkman.SetWindowTextW(linkman);
    // m_birthday is set along with the date control because ReadTexts takes the birthday from this
    // member; without it a save would send an earlier date.
    m_birthday = CSysBLL().CString2COleDateTime(vipcard::StoredBirthday(birthday));
    m_dtBirthday.SetTime(m_birthday);
    m_editTel.SetWindowTextW(tel);
    m_editMobile.SetWindowTextW(mobile);
    m_editFax.SetWindowTextW(fax);
    m_editQQ.SetWindowTextW(qq);
    m_editMail.SetWindowTextW(mail);
    m_editAddr.SetWindowTextW(addr);
    const CString levelName = JsonText(JsonMember(level, "name"));
    m_editLevel.SetWindowTextW(levelName);
    // The message carries a pointer into the local levelName. SendMessage returns after the
    // handler has run, so the text is still alive while it is read; a posted message would arrive
    // after the string is gone.
    SendMessage(WM_PICK_RESULT, 2, reinterpret_cast<LPARAM>(levelName.GetString()));
}

// Positions count from 1 to Count(). With three members a press at 2 moves to 3, and a press at 3
// changes nothing.
void CDlgVipInsert::OnNext()
{
    if (m_nPosition >= Count())
        return;
    ++m_nPosition;
    // The position has to move first, because GetMemberInfo takes no argument and picks the id to
    // load from m_nPosition.
    ShowStepButtons();
    GetMemberInfo();
}

// The lower end of the same range: a press at 2 moves to 1, and a press at 1 returns before
// anything is loaded.
void CDlgVipInsert::OnPrevious()
{
    if (m_nPosition <= 1)
        return;
    --m_nPosition;
    ShowStepButtons();
    GetMemberInfo();
}

// ---- look-ups ----

bool CDlgVipInsert::FindCustomerId(const CString& strName, int& nCompanyId)
{
    Json::Value fields;
    fields["tye"] = 1;
    fields["strcmp"] = Utf8(strName);
    fields["flds"] = "id,name";
    CString strReply;
    CString strError;
    if (!vipcard::Send("company.q", fields, strReply, strError))
        return false;
    // The query's rows are narrowed to the one for strName by CustomerIdNamed. An id of 0 or below
    // counts as not found, so nCompanyId may be used only when the result is true.
    nCompanyId = vipcard::CustomerIdNamed(CUtils::ParseJsonData(strReply), strName);
    return nCompanyId > 0;
}

bool CDlgVipInsert::FindLevel(const CString& strName, int& nLevelId, double& dDisc)
{
    // Asks for the discount together with the id, so one request fills both results; they are
    // meaningful only when true is returned.
    Json::Value fields;
    fields["strcmp"] = Utf8(strName);
    fields["flds"] = "id,name,disc";
    CString strReply;
    CString strError;
    if (!vipcard::Send("level.q", fields, strReply, strError))
        return false;
    return vipcard::FindLevelRow(CUtils::ParseJsonData(strReply), strName, nLevelId, dDisc);
}

void CDlgVipInsert::ShowDiscount(CString strDisc)
{
    // The percent text is set on the label and the fixed client area from (362, 260) to (444, 285)
    // is repainted without an erase. The rectangle is in pixels and has to follow the label if
    // that is moved.
    m_lblDiscountValue.SetWindowText(vipcard::DiscountPercent(strDisc));
    CRect area(362, 260, 444, 285);
    InvalidateRect(&area, FALSE);
}

// ---- saving ----

CDlgVipInsert::Texts CDlgVipInsert::ReadTexts()
{
    Texts t;
    // Pairs each box with the text it fills, so a further box needs one more entry here and one in
    // the clean-up list below.
    const std::pair<CWnd*, CString*> boxes[] = {
        {&m_editCustomer, &t.customer}, {&m_editSex, &t.sex},     {&m_editCode, &t.code}, {&m_editLinkman, &t.linkman},
        {&m_editMobile, &t.mobile},     {&m_editTel, &t.tel},     {&m_editFax, &t.fax},   {&m_editQQ, &t.qq},
        {&m_editMail, &t.mail},         {&m_editLevel, &t.level}, {&m_editAddr, &t.addr},
    };
    for (const auto& [box, text] : boxes)
        box->GetWindowText(*text);
    // The birthday has no text box; it comes from m_birthday and joins the other texts before
    // GetSafeString is run over them.
    t.birthday = CSysBLL().COleDateTime2CString(m_birthday);
    for (CString* text : {&t.customer, &t.sex, &t.code, &t.linkman, &t.mobile, &t.tel, &t.birthday, &t.fax, &t.qq,
                          &t.mail, &t.level, &t.addr})
        CSysBLL::GetSafeString(*text);
    return t;
}

Json::Value CDlgVipInsert::MemberFields(const Texts& t, int nLevelId) const
{
    // Holds the fields that adding and changing have in common. SaveMember puts in the one that
    // differs: company_id for a new member, id for an existing one.
    Json::Value fields;
    fields["level_id"] = nLevelId;
    fields["sex"] = vipcard::SexCode(t.sex);
    fields["code"] = Utf8(t.code);
    fields["linkman"] = Utf8(t.linkman);
    fields["mobile"] = Utf8(t.mobile);
    fields["tel"] = Utf8(t.tel);
    fields["birthday"] = Utf8(t.birthday);
    fields["fax"] = Utf8(t.fax);
    fields["qq"] = Utf8(t.qq);
    fields["mail"] = Utf8(t.mail);
    fields["addr"] = Utf8(t.addr);
    fields["remark"] = "";
    return fields;
}

void CDlgVipInsert::ShowFieldTip(CWnd& field, const CString& strText)
{
    // Without a tip window there is nothing to show on; the caller still moves the focus to the
    // field in question.
    if (m_tip.GetSafeHwnd() == nullptr)
        return;
    m_tip.SetDirection(PPTOOLTIP_BOTTOM_RIGHT);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tip.SetCallbackHyperlink(m_hWnd, 0);
    ShowTipAtControl(m_tip, &field, TipCorner::TopLeft, CPoint(5, 5), strText);
}

void CDlgVipInsert::ShowRequestError(const CString& strError)
{
    vipcard::Tell(this, strError);
    // Whatever the request was, the focus goes to the code box with its whole text selected, so
    // typing replaces it.
    m_editCode.SetFocus();
    m_editCode.SetSel(0, -1);
}

// Mode 0 adds a member, any other value changes the one at m_nPosition. The checks run from cheap
// to costly: empty boxes, then the customer and the level by request, then the save and last the
// points steps, which need the member's id.
int CDlgVipInsert::SaveMember(int nMode)
{
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.HideTooltip(); // a tip of the last try does not stand for this one
    const Texts t = ReadTexts();
    const vipcard::Missing missing = vipcard::FirstMissing(t.customer, t.mobile, t.level);
    if (missing != vipcard::Missing::None) {
        CWnd& field = missing == vipcard::Missing::Customer ? static_cast<CWnd&>(m_editCustomer)
                      : missing == vipcard::Missing::Mobile ? static_cast<CWnd&>(m_editMobile)
                                                            : static_cast<CWnd&>(m_editLevel);
        ShowFieldTip(field, vipcard::MissingTip(missing));
        field.SetFocus();
        return kStopped;
    }
    int nCompanyId = 0;
    // The customer is looked up when changing too, so an unknown name stops the save there as
    // well, although only adding sends the id.
    if (!FindCustomerId(t.customer, nCompanyId)) {
        ShowFieldTip(m_editCustomer, vipcard::kNoCustomer);
        m_editCustomer.SetFocus();
        m_editCustomer.SetSel(0, -1);
        return kStopped;
    }
    // A level no level bears any more (renamed or deleted meanwhile) would be stored as some other level.
    int nLevelId = 0;
    // FindLevel fills this along with the id; the save itself sends just the level's id.
    double dDisc = 1.0;
    if (!FindLevel(t.level, nLevelId, dDisc)) {
        ShowFieldTip(m_editLevel, vipcard::kNoLevel);
        m_editLevel.SetFocus();
        return kStopped;
    }

    Json::Value fields = MemberFields(t, nLevelId);
    const bool adding = nMode == 0;
    if (adding)
        fields["company_id"] = nCompanyId;
    else
        fields["id"] = vipcard::IdAt(m_ids, m_nPosition);
    CString strReply;
    CString strError;
    if (!vipcard::Send(adding ? "member.i" : "member.u", fields, strReply, strError)) {
        ShowRequestError(strError);
        return kStopped;
    }
    int nMemberId = vipcard::IdAt(m_ids, m_nPosition);
    if (adding) {
        const Json::Value reply = CUtils::ParseJsonData(strReply);
        // Without a readable reply the new member's id is unknown, and the points steps cannot be
        // sent for it.
        if (reply.isNull())
            return kStopped;
        nMemberId = JsonInt(JsonMember(reply, "id"));
    }
    return RunPointsSteps(nMemberId) ? kSaved : kStopped;
}

// Sends the ticked points commands in the order PointsCommands gives them and stops at the first
// failure, so later ones are not sent.
bool CDlgVipInsert::RunPointsSteps(int nMemberId)
{
    const bool adjust = m_chkAdjust.GetCheck() != 0;
    for (const char* cmd : vipcard::PointsCommands(adjust, m_chkImport.GetCheck() != 0, m_chkRefresh.GetCheck() != 0)) {
        Json::Value fields;
        fields["id"] = nMemberId;
        // The string_view compares the characters; a plain comparison of two const char pointers
        // would compare addresses.
        const bool adjusting = std::string_view(cmd) == "member.score.adjust";
        if (adjusting) {
            CString points;
            m_editPoints.GetWindowText(points);
            fields["score"] = Json::Int64(vipcard::PointsOf(points));
        }
        CString strReply;
        CString strError;
        bool ok = false;
        try {
            ok = vipcard::Send(cmd, fields, strReply, strError);
        } catch (...) {
            // Points that may not have been booked are not reported as saved.
            ok = false;
            strError = vipcard::kPointsFailed;
        }
        if (!ok) {
            ShowRequestError(strError);
            return false;
        }
        // The reset follows directly on the adjustment and not on the whole run, so if a later
        // command fails, the next save leaves out the points already booked.
        if (adjusting) {
            // Applied once: a second save must not add the same points again.
            m_chkAdjust.SetCheck(0);
            m_editPoints.SetWindowTextW(u"0");
        }
    }
    return true;
}

void CDlgVipInsert::ClearFields()
{
    // Empties the text boxes alone; the birthday, the points box and the check boxes are not
    // touched here.
    for (CWnd* box :
         std::initializer_list<CWnd*>{&m_editTel, &m_editSex, &m_editQQ, &m_editCustomer, &m_editMobile, &m_editLevel,
                                      &m_editFax, &m_editMail, &m_editLinkman, &m_editCode, &m_editAddr})
        box->SetWindowText(u"");
}

void CDlgVipInsert::OnSaveNew()
{
    // The boxes are cleared only after a full success, so a refused member can be corrected
    // without typing everything again.
    if (SaveMember(0) != kSaved)
        return;
    ShowStatus(vipcard::kSaved);
    ClearFields();
}

void CDlgVipInsert::OnSave()
{
    if (SaveMember(1) == kSaved)
        ShowStatus(vipcard::kChanged);
}
