// CPrintDlg: the one window through which the program prints. It hosts the
// template control (1290) and, by its start mode, stays open as a small template
// editor or prints or previews once and closes before it is seen. Screens fill
// the public members and run it modally; the control calls back synchronously.
#pragma once

#include "client/PrintVariableMap.h"
#include "print/PrintFieldFeed.h"
#include "print/PrintSettingsFile.h"

#include <Widgetry/SkinBtn.h>

#include <platform/afxwin.h>
#include <platform/kits/Note.h>

#include <array>

class CPrintDlg : public CDialog, public CNoteEvents {
  public:
    enum { IDD = 178 };
    static constexpr int IDC_NOTE = 1290;
    static constexpr int IDC_CLOSE = 1194;
    static constexpr int IDC_MENU_FILE = 1579, IDC_MENU_EDIT = 1580, IDC_MENU_DRAW = 1581, IDC_MENU_OPERATE = 1582;
    static constexpr int IDC_SAVE = 1192, IDC_PRINT = 1440, IDC_PREVIEW = 1439, IDC_PRINTER_SETUP = 1584,
                         IDC_PAGE_SETUP = 1585, IDC_OTHER_SETTINGS = 1530, IDC_RESTORE_MENU = 2298;
    static constexpr int IDC_ALIGN_LEFT = 1591, IDC_ALIGN_RIGHT = 1592, IDC_ALIGN_TOP = 1593, IDC_ALIGN_BOTTOM = 1594,
                         IDC_SAME_HEIGHT = 1595, IDC_SAME_WIDTH = 1596, IDC_SAME_BOTH = 1597;
    static constexpr int IDC_DRAW_LINE = 1587, IDC_DRAW_RECT = 1588, IDC_DRAW_TEXT = 1589, IDC_PICTURE = 1590;
    static constexpr int IDC_RESTORE_STANDARD = 1874, IDC_USE_PRODUCT_CODE = 2120, IDC_USE_RECEIPT = 2119;
    // Menu items.
    static constexpr UINT ID_FILE_SAVE = 1200, ID_FILE_PRINTER_SETUP = 1201, ID_FILE_PAGE_SETUP = 1202,
                          ID_FILE_PREVIEW = 1203, ID_FILE_PRINT = 1204, ID_FILE_CLOSE = 1205,
                          ID_FILE_OTHER_SETTINGS = 1206;
    static constexpr UINT ID_EDIT_HEADER_FOOTER = 1210, ID_EDIT_PREPRINTED = 1211, ID_EDIT_PROPERTIES = 1212;
    static constexpr UINT ID_DRAW_LINE = 1220, ID_DRAW_RECT = 1221, ID_DRAW_TEXT = 1222, ID_DRAW_PICTURE = 1223;
    static constexpr UINT ID_OP_ALIGN_FIRST = 1230, ID_OP_SAME_FIRST = 1234;

    explicit CPrintDlg(CWnd* pParent = nullptr);
    ~CPrintDlg() override;

    // ---- set by the caller ----
    PrintVariableMap m_printVars;
    CString m_noteFileName;
    CString m_noteTypeName;
    CString m_title;
    int m_entryCount = 2;
    int m_copies = 1;
    int m_startMode = 0;
    int m_probeOnly = 0;
    // The folder the template folders and the settings files lie under (the program's).
    CString m_workPath;

    // ---- read after the run ----
    int m_rowsPerPage = 0;
    int m_initialised = 0;

    // ---- print options ----
    COLORREF m_textColor = 0;
    int m_skipBlankRows = 1;
    int m_marginWarning = 0;
    int m_printFixedText = 1;
    int m_printTable = 1;
    int m_originX = 0;
    int m_originY = 0;
    int m_orientation = NOTE_LANDSCAPE;
    CString m_otherPrintSet;
    NoteVariant m_printSetup;

    // ---- working state ----
    CString m_templatePath;
    CString m_altTemplatePath;
    bool m_modified = false;
    bool m_userEdited = false;
    bool m_restored = false;
    bool m_multiSelected = false;
    bool m_objectSelected = false;
    bool m_reprintAfterAdjust = false;

    CNote m_note;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Runs a button's or a menu item's command; false for an id that is none.
    bool RunCommand(UINT id);

    // ---- field feed ----
    void OnFieldValueRequest(const CString& field, long reserved, long row, CString& answer, long& reserved2);
    void LoadFieldList(const CString& noteType);
    void LoadSampleData();

    // ---- settings ----
    BOOL CheckSettingsFile(const CString& noteType);
    void ApplySettings();
    void CollectSettings();
    void SaveSettings(const CString& noteType, const CString& printSetup, int rowsPerPage, int copies, int originX,
                      int originY, const CString& otherPrintSet);
    void SetEditedFlag(const CString& noteType, int flag);
    void ApplyOptions();
    void OnOtherSettings();

    // ---- template and commands ----
    bool OpenTemplate(const CString& path);
    void RunStartMode();
    BOOL SaveTemplateFile();
    void OnSave();
    void OnCloseDesigner();
    void PrintWithSampleData();
    void PreviewWithSampleData();
    void OnPrinterSetup();
    void OnPageSetup();
    void InsertPicture();
    void RestoreStandardTemplate();
    void UseProductCodeTemplate();
    void UseReceiptTemplate();
    void UseSecondTemplate();
    void OnSelectionChange(short a, short b, short c, short d, short e, short f);
    void OnTextEvent(const CString&, double, const CString&, CString&) {}
    void LayoutControls();

    // The popup of a menu button: item ids in order, 0 for a separator, with
    // whether each is enabled (for the designer's state now).
    struct MenuItem {
        UINT id;
        const char16_t* text;
        bool enabled;
    };
    std::vector<MenuItem> MenuItems(int menuButton) const;

    // CNoteEvents: the control's events.
    void OnNoteFieldValue(const CString& field, long reserved, long row, CString& answer, long& reserved2) override;
    void OnNoteSelection(short a, short b, short c, short d, short e, short f) override;
    void OnNoteEvent(const CString& name, const NoteVariant& v, const NoteVariant& w, NoteVariant& answer) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnPaintPanel(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    CString SettingsFile(const CString& noteType) const;
    CString WorkFile(const CString& folder, const CString& fileName) const;
    void SetupButtons();
    void EnableAlignButtons(bool enable);
    void ShowMenu(int menuButton);
    void SwitchToAlternative(UINT command);
    void ApplyEntryCounts(int copies);
    void PrintOwnVariables();
    int Say(const char16_t* caption, const CString& text, int icon, int buttons);

    CSkinBtn m_btnClose;
    std::array<CSkinBtn, 4> m_btnMenus;
    std::array<CSkinBtn, 7> m_btnCommands;
    std::array<CSkinBtn, 11> m_btnTools;
    std::array<CSkinBtn, 3> m_btnHidden;
    bool m_hasScreenData = false; // the variables came from a screen, not the template centre
    CString m_unopenedPath;       // said once: the control could not open it
};
