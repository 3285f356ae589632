// CAcctiveNoteAddDlg: the memo editor (dialog 292): the memo's text, its date
// (the date popup), hour and minute, and whether it reminds, how long before and
// how often. 保存 stores the record through the memo table and ends with IDOK
// only when it was stored. Files: AcctiveNoteAddDlg.cpp (window, set-up,
// layout), ...Pickers.cpp (the choosers), ...Save.cpp (saving, leaving, keys).
#pragma once

#include "framework/MonthSelDlg.h"
#include "framework/TypeInfo.h"

#include <MVBLL/AcctiveNoteInfo.h>
#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <vector>

class CCalendarDlg;

class CAcctiveNoteAddDlg : public CDialog {
  public:
    enum { IDD = 292 };
    static constexpr int IDC_CLOSE_BOX = 1194;
    static constexpr int IDC_CANCEL = 1890;
    static constexpr int IDC_SAVE = 2080;
    static constexpr int IDC_AHEAD_LABEL = 2284;
    static constexpr int IDC_FREQUENCY_LABEL = 2288;
    static constexpr int IDC_TIME_LABEL = 1022;
    static constexpr int IDC_CONTENT_LABEL = 1021;
    static constexpr int IDC_FREQUENCY = 2287;
    static constexpr int IDC_CONTENT = 1293;
    static constexpr int IDC_REMIND = 2283;
    static constexpr int IDC_HOUR = 1530;
    static constexpr int IDC_FREQUENCY_DROP = 2289;
    static constexpr int IDC_AHEAD_DROP = 2286;
    static constexpr int IDC_MINUTE = 1587;
    static constexpr int IDC_AHEAD = 2285;
    static constexpr int IDC_DATE = 2282;
    static constexpr int kMaxContent = 1000;

    explicit CAcctiveNoteAddDlg(CWnd* pParent = nullptr);
    ~CAcctiveNoteAddDlg() override;

    // The memo being edited; the caller sets it before the dialog runs.
    CAcctiveNoteInfo m_note;

    int SaveNote(CAcctiveNoteInfo note, CString& strError);
    CString ShownTip() const { return m_tip.GetShownText(); }
    CCalendarDlg* DatePopup() const { return m_pDatePopup; }
    CMonthSelDlg* HourPicker() const { return m_pHourPicker; }
    CMonthSelDlg* MinutePicker() const { return m_pMinutePicker; }
    CMonthSelDlg* AheadPicker() const { return m_pAheadPicker; }
    CMonthSelDlg* FrequencyPicker() const { return m_pFrequencyPicker; }

    // The handlers, as a click runs them.
    void OnDateButton();
    void OnHourButton();
    void OnMinuteButton();
    void OnAheadDrop();
    void OnFrequencyDrop();
    void OnRemindCheck();
    void OnSave();
    void OnCancelButton();
    void OnCloseButton();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocusAhead();
    afx_msg void OnSetFocusFrequency();
    afx_msg void OnSetFocusContent();
    DECLARE_MESSAGE_MAP()

  private:
    void InitSkins();
    void InitTimePickers();
    void InitChoicePickers();
    void ShowReminderControls(bool bShow);
    void HideDatePopup();
    CMonthSelDlg* MakePicker(std::vector<CTypeInfo*>& items, int nRow, CWnd& anchor);
    void FreePickers();
    void LayoutControls();

    CSkinBtn m_btnClose;
    CSkinButton m_btnCancel;
    CSkinButton m_btnSave;
    CMyStatic m_lblAhead;
    CMyStatic m_lblFrequency;
    CMyStatic m_lblTime;
    CMyStatic m_lblContent;
    CSkinEdit m_editFrequency;
    CSkinEdit m_editContent;
    CGrapChexBox m_chkRemind;
    CSkinBtn m_btnHour;
    CSkinBtn m_btnFrequencyDrop;
    CSkinBtn m_btnAheadDrop;
    CSkinBtn m_btnMinute;
    CSkinEdit m_editAhead;
    CSkinBtn m_btnDate;
    CString m_strWorkPath;
    CVantorWTS m_wts;
    CMonthSelDlg* m_pHourPicker = nullptr;
    CMonthSelDlg* m_pMinutePicker = nullptr;
    CMonthSelDlg* m_pAheadPicker = nullptr;
    CMonthSelDlg* m_pFrequencyPicker = nullptr;
    CCalendarDlg* m_pDatePopup = nullptr;
    std::vector<CTypeInfo*> m_hourItems;
    std::vector<CTypeInfo*> m_minuteItems;
    std::vector<CTypeInfo*> m_aheadItems;
    std::vector<CTypeInfo*> m_frequencyItems;
    CPPToolTip m_tip;
};
