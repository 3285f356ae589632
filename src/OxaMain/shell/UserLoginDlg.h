// The operator sign-in that the main window runs before any other work with the
// store: pick an active operator, type the password (hidden for one without a
// password), sign in to the local data service. IDOK means signed in; the four
// session values below are then filled. Besides: the remembered last user and
// passwords, a fading carousel of up to four pictures with links, hiding in the
// notification area.
#pragma once

#include "framework/DialogTray.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinComboBox.h>
#include <Widgetry/SkinEdit.h>

#include <platform/Collections.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/ui/Picture.h>

class CSkinImage;

class CUserLoginDlg : public CDialog {
public:
    enum { IDD = 169 };
    static constexpr int IDC_PASSWORD = 1365;
    static constexpr int IDC_USER = 1366;
    static constexpr int IDC_USER_LABEL = 1367;
    static constexpr int IDC_PASSWORD_LABEL = 1368;
    static constexpr int IDC_CHANGE_PASSWORD = 1192;
    static constexpr int IDC_CLOSE_BUTTON = 1194;
    static constexpr int IDC_TO_TRAY = 1403;
    static constexpr int IDC_LOGIN = 1407;
    static constexpr int IDC_CANCEL_LOGIN = 1408;
    static constexpr int IDC_REMEMBER = 1459;
    static constexpr int IDC_LOST_PASSWORD = 1684;
    static constexpr int IDC_RENAME = 1828;
    static constexpr UINT WM_TIP_LINK = 1005;     // a link of the tooltip was clicked
    static constexpr UINT WM_TRAY_NOTIFY = 2039;  // the notification-area icon
    static constexpr UINT ID_TRAY_SHOW = 2111;
    static constexpr UINT ID_TRAY_EXIT = 2112;
    static constexpr int kMaxPictures = 4;

    explicit CUserLoginDlg(CWnd* pParent = nullptr);
    ~CUserLoginDlg() override;

    // The session, valid after IDOK.
    CString m_strUserName;
    CString m_strUserId;  // decimal text
    int m_bIsAdmin = 0;
    CString m_strSid;

    // The carousel as it stands.
    int PictureCount() const { return m_nPictureCount; }
    int CurrentPicture() const { return m_nCurPicture; }
    bool CarouselRunning() const { return m_bCarouselTimer; }
    bool TrayIconShown() const { return m_tray.IconShown(); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;      // Enter through the dialog manager: the sign-in
    void OnCancel() override;  // Escape: as the close button

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- initialisation and the operator list ----
    void SetupControls();
    void CreateTooltip();
    // The active operators; the list is written as [UserInfo] UserName.
    void LoadOperators(CStringArray& names);
    void FillUserList(const CStringArray& activeNames, const CString& lastUser);
    void LoadPictures();

    // ---- choosing a user, the password check, the sign-in ----
    afx_msg void OnSelchangeUser();
    void CheckPasswordField();  // timer 2
    afx_msg void OnButtonLogin();
    void ShowFieldTip(const CString& text);
    void ShowDatabaseNotClosedTip();
    void ShowPasswordControls(BOOL bShow);
    void MoveLoginButton(int x, int y);
    CString ChosenName();

    // ---- the carousel ----
    void SavePictureIndex();
    void AdvancePicture();
    void StartCarouselTimer();
    void StopCarouselTimers();
    // The picture whose dot is under the point, -1 when none.
    int DotAt(CPoint point) const;
    CRect DotRect(int nDot) const;  // nDot 1 = the rightmost
    void OpenPictureLink();
    void DrawWindow(CDC* pDC);

    // ---- the notification area and leaving ----
    afx_msg void OnButtonToTray();
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTrayCommand(UINT nID);
    afx_msg void OnClose();  // the close button 1194, Escape and the tray's 退出

    // ---- the other buttons and messages ----
    afx_msg void OnButtonCancelLogin();
    afx_msg void OnLostPassword();
    afx_msg void OnChangePassword();
    afx_msg void OnRename();
    afx_msg void OnRemember();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnTipLink(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPasswordChange();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CSkinComboBox m_cmbUser;
    CSkinEdit m_edtPassword;
    CGrapChexBox m_chkRemember;
    CSkinButton m_btnLogin;
    CSkinButton m_btnCancelLogin;
    CSkinBtn m_btnLostPassword;
    CSkinBtn m_btnClose;
    CSkinBtn m_btnToTray;
    CSkinBtn m_btnChangePassword;
    CSkinBtn m_btnRename;
    CMyStatic m_lblUser;
    CMyStatic m_lblPassword;

    CStringArray m_arrRemembered;  // "name;password;flag"
    int m_nLoginResult = 0;
    int m_nSelectedIndex = -1;
    bool m_bCapsWarned = false;

    platform::ui::Picture m_pictures[kMaxPictures];
    int m_nPictureCount = 0;
    int m_nCurPicture = 0;
    int m_nPrevPicture = 0;
    int m_nFadeLevel = 0;
    bool m_bCarouselTimer = false;
    CRect m_rcPicture{-1, 0, 326, 280};
    CPoint m_ptDots{310, 250};
    CSkinImage* m_pRightPanel = nullptr;  // owned by the skin cache
    platform::ui::Picture m_dotSprite;    // cells of 13 x 13: a column per picture, a row per state

    CFont m_font;
    CPPToolTip m_tooltip;
    CDialogTray m_tray;
    BYTE m_regionCorners[4][3][3] = {};  // the key-coloured corner pixels the region was cut from
    CSize m_szRegion{0, 0};
    bool m_bRegionSet = false;
};
