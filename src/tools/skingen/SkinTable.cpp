// The table of skin pictures. One line per file under Skin2; names are looked up without regard to case,
// so each name appears once. Where the screens do not fix a picture's size, the line says "size guessed".
#include "SkinTable.h"

namespace skingen {
namespace {

using enum Kind;
using enum Tone;
using enum State;
using enum Glyph;
using enum Edge;

// path, width, height, kind, tone, state, glyph, label, n, corners, edge
constexpr SkinEntry kTable[] = {
    // Message box pictures, drawn left of the text with magenta transparent.
    {"info.bmp", 48, 48, Icon, Blue, Normal, Info, nullptr, 0, AllCorners},
    {"question.bmp", 48, 48, Icon, Blue, Normal, Question, nullptr, 0, AllCorners},
    {"warning.bmp", 48, 48, Icon, Orange, Normal, Warning, nullptr, 0, AllCorners},
    {"pass.bmp", 48, 48, Icon, Green, Normal, Pass, nullptr, 0, AllCorners},

    // The skinned window: nine-sliced background (margins 25, 40, 10, 50) and its close button on the
    // 30-pixel title band.
    {"standard/windowbk.bmp", 100, 120, Frame, Slate, Normal, None, nullptr, 30, AllCorners},
    {"standard/close_normal.bmp", 38, 24, FlatButton, Red, Normal, Cross, nullptr, 30, TopRightCorner},
    {"standard/close_over.bmp", 38, 24, FlatButton, Red, Hover, Cross, nullptr, 30, TopRightCorner},
    {"standard/close_down.bmp", 38, 24, FlatButton, Red, Pressed, Cross, nullptr, 30, TopRightCorner},

    // Check and radio marks.
    {"login/ChexBox.bmp", 80, 17, CheckStrip, Blue, Normal, None, nullptr, 5},
    {"Graph_ChexBox.png", 75, 15, CheckStrip, Blue, Normal, None, nullptr, 5},
    {"radio_png/radio.png", 60, 15, RadioStrip, Blue, Normal, None, nullptr, 4},
    {"radio_png/unckeck_normal.png", 15, 15, Radio, Blue, Normal, None},
    {"radio_png/unckeck_over.png", 15, 15, Radio, Blue, Hover, None},
    {"radio_png/unckeck_down.png", 15, 15, Radio, Blue, Pressed, None},
    {"radio_png/ckecked_normal.png", 15, 15, Radio, Blue, Normal, Dot},
    {"radio_png/ckecked_over.png", 15, 15, Radio, Blue, Hover, Dot},
    {"radio_png/ckecked_down.png", 15, 15, Radio, Blue, Pressed, Dot},
    {"checkbox1a.bmp", 14, 14, Check, Blue, Normal, Tick},       // size guessed
    {"checkbox2a.bmp", 14, 14, Check, Blue, Normal, None},       // size guessed
    {"tree_check.bmp", 13, 13, Check, Blue, Normal, Tick},       // size guessed

    // The default face of the bitmap button (the login button), nine-sliced with margins of 10.
    {"login/btn_login_normal.bmp", 80, 28, Button, Blue, Normal, None, nullptr, 0, AllCorners}, // size guessed
    {"login/btn_login_on.bmp", 80, 28, Button, Blue, Hover, None, nullptr, 0, AllCorners},      // size guessed
    {"login/btn_login_press.bmp", 80, 28, Button, Blue, Pressed, None, nullptr, 0, AllCorners}, // size guessed
    {"login/btn_disable.bmp", 80, 28, Button, Blue, Disabled, None, nullptr, 0, AllCorners},    // size guessed

    // The split print button: the print half and the preview half.
    {"btn/btn_print_left_normal.bmp", 64, 24, Button, Slate, Normal, None, nullptr, 0, AllCorners},    // size guessed
    {"btn/btn_print_left_over.bmp", 64, 24, Button, Slate, Hover, None, nullptr, 0, AllCorners},       // size guessed
    {"btn/btn_print_left_down.bmp", 64, 24, Button, Slate, Pressed, None, nullptr, 0, AllCorners},     // size guessed
    {"btn/btn_print_left_disable.bmp", 64, 24, Button, Slate, Disabled, None, nullptr, 0, AllCorners}, // size guessed
    {"btn/btn_print_right_normal.bmp", 64, 24, Button, Slate, Normal, None, nullptr, 0, AllCorners},   // size guessed
    {"btn/btn_print_right_over.bmp", 64, 24, Button, Slate, Hover, None, nullptr, 0, AllCorners},      // size guessed
    {"btn/btn_print_right_down.bmp", 64, 24, Button, Slate, Pressed, None, nullptr, 0, AllCorners},    // size guessed
    {"btn/btn_print_right_disable.bmp", 64, 24, Button, Slate, Disabled, None, nullptr, 0, AllCorners}, // size guessed

    // Labels and combo boxes.
    {"main/Pic_std_Notnull.bmp", 5, 6, Icon, Red, Normal, Star},  // the label draws it into 5 x 6
    {"dropdown.bmp", 17, 18, Button, Slate, Normal, ArrowDown, nullptr, 0, AllCorners},         // size guessed
    {"dropdown_on.bmp", 17, 18, Button, Slate, Hover, ArrowDown, nullptr, 0, AllCorners},       // size guessed
    {"login/下拉箭头/dropdown.bmp", 17, 18, Button, Blue, Normal, ArrowDown, nullptr, 0, AllCorners},   // size guessed
    {"login/下拉箭头/dropdown_on.bmp", 17, 18, Button, Blue, Hover, ArrowDown, nullptr, 0, AllCorners}, // size guessed
    {"scedleft.bmp", 60, 22, Band, Light, Normal, None, nullptr, 0, TopLeftCorner | BottomLeftCorner}, // size guessed
    {"scedmid.bmp", 10, 22, Band, Light, Normal, None, nullptr, 2},                                        // size guessed
    {"sc.bmp", 16, 16, Icon, Slate, Normal, ArrowDown},                                        // size guessed
    {"scedright.bmp", 8, 22, Band, Light, Normal, None, nullptr, 0, TopRightCorner | BottomRightCorner}, // size guessed
    {"btn/dropArrow_normal.bmp", 18, 20, Button, Slate, Normal, ArrowDown, nullptr, 0, AllCorners}, // size guessed
    {"btn/dropArrow_press.bmp", 18, 20, Button, Slate, Pressed, ArrowDown, nullptr, 0, AllCorners}, // size guessed
    {"btn/dropArrow_On.bmp", 18, 20, Button, Slate, Hover, ArrowDown, nullptr, 0, AllCorners},      // size guessed
    {"bg.bmp", 100, 100, Fill, Light, Normal, None},                                          // size guessed
    {"btn/List_Sel.bmp", 100, 20, Fill, Blue, Hover, None, nullptr, 1},                       // size guessed

    // The lunar month calendar and the memo pages.
    {"activenote/clrWeekyNormal.bmp", 40, 30, Fill, Light, Normal, None},                     // size guessed
    {"activenote/clrWeekyHeadBg.bmp", 40, 24, Fill, Orange, Normal, None, nullptr, 1},        // size guessed
    {"activenote/clrDayHeadBg.bmp", 40, 24, Fill, Slate, Normal, None, nullptr, 1},           // size guessed
    {"activenote/clrBg.bmp", 40, 30, Fill, Light, Normal, None, nullptr, 1},                  // size guessed
    {"activenote/clrSelBg.bmp", 40, 30, Fill, Blue, Hover, None, nullptr, 1},                 // size guessed
    {"activenote/clrSelDatebtn.bmp", 35, 20, Fill, Blue, Normal, None, nullptr, 1},           // one note button
    {"activenote/clrTodayBg.BMP", 40, 30, Fill, Orange, Hover, None, nullptr, 1},             // size guessed
    {"activenote/clrTodaySelBg.BMP", 40, 30, Fill, Orange, Pressed, None, nullptr, 1},        // size guessed
    {"activenote/clrHaveNoteNormal.bmp", 40, 30, Fill, Green, Hover, None, nullptr, 1},       // size guessed
    {"activenote/clrHaveNoteOn.bmp", 40, 30, Fill, Green, Pressed, None, nullptr, 1},         // size guessed
    {"activenote/btn_date_normal.bmp", 120, 25, Button, Slate, Normal, Calendar, nullptr, 1, AllCorners}, // glyph right of the caption
    {"activenote/btn_date_on.bmp", 120, 25, Button, Slate, Hover, Calendar, nullptr, 1, AllCorners},      // glyph right of the caption
    {"activenote/btn_time_normal.bmp", 50, 25, Button, Slate, Normal, Clock, nullptr, 1, AllCorners},     // glyph right of the caption
    {"activenote/btn_time_on.bmp", 50, 25, Button, Slate, Hover, Clock, nullptr, 1, AllCorners},          // glyph right of the caption
    {"activenote/btn_prev_normal.bmp", 18, 18, Button, Slate, Normal, ArrowLeft, nullptr, 0, AllCorners}, // size guessed
    {"activenote/btn_prev_press.bmp", 18, 18, Button, Slate, Pressed, ArrowLeft, nullptr, 0, AllCorners}, // size guessed
    {"activenote/btn_down_normal.bmp", 76, 25, Button, Slate, Normal, ArrowDown, nullptr, 1, AllCorners}, // glyph right of the caption
    {"activenote/btn_down_press.bmp", 76, 25, Button, Slate, Pressed, ArrowDown, nullptr, 1, AllCorners}, // glyph right of the caption
    {"activenote/btn_next_normal.bmp", 18, 18, Button, Slate, Normal, ArrowRight, nullptr, 0, AllCorners}, // size guessed
    {"activenote/btn_next_press.bmp", 18, 18, Button, Slate, Pressed, ArrowRight, nullptr, 0, AllCorners}, // size guessed
    {"activenote/btn_normal.bmp", 40, 30, Button, Light, Normal, None, nullptr, 0, AllCorners},     // size guessed
    {"activenote/btn_on.bmp", 40, 30, Button, Light, Hover, None, nullptr, 0, AllCorners},          // size guessed
    {"activenote/btn_press.bmp", 40, 30, Button, Blue, Pressed, None, nullptr, 0, AllCorners},      // size guessed
    {"activenote/btn_disable.bmp", 40, 30, Button, Light, Disabled, None, nullptr, 0, AllCorners},  // size guessed
    {"activenote/btn_today_normal.bmp", 40, 30, Button, Orange, Normal, None, nullptr, 0, AllCorners},   // size guessed
    {"activenote/btn_today_on.bmp", 40, 30, Button, Orange, Hover, None, nullptr, 0, AllCorners},        // size guessed
    {"activenote/btn_today_press.bmp", 40, 30, Button, Orange, Pressed, None, nullptr, 0, AllCorners},   // size guessed
    {"activenote/btn_today_disable.bmp", 40, 30, Button, Orange, Disabled, None, nullptr, 0, AllCorners}, // size guessed
    {"activenote/btn_allmonth_normal.bmp", 50, 22, Button, Slate, Normal, None, nullptr, 0, AllCorners},   // size guessed
    {"activenote/btn_allmonth_on.bmp", 50, 22, Button, Slate, Hover, None, nullptr, 0, AllCorners},        // size guessed
    {"activenote/btn_allmonth_press.bmp", 50, 22, Button, Blue, Pressed, None, nullptr, 0, AllCorners},    // size guessed
    {"activenote/btn_allmonth_disable.bmp", 50, 22, Button, Slate, Disabled, None, nullptr, 0, AllCorners}, // size guessed
    {"btn/btns_on.bmp", 80, 24, Button, Blue, Hover, Plus, nullptr, 0, AllCorners},           // size guessed

    // The app centre's tile panel and the drag feedback frame.
    {"appStroe/NULL.bmp", 48, 48, Tile, Grey, Disabled, None, nullptr, 0, AllCorners},
    {"appStroe/delete_market.png", 16, 16, Tile, Red, Normal, Minus, nullptr, 0, AllCorners},     // size guessed
    {"appStroe/delete_market_on.png", 16, 16, Tile, Red, Hover, Minus, nullptr, 0, AllCorners},   // size guessed
    {"appStroe/add_market.png", 16, 16, Tile, Green, Normal, Plus, nullptr, 0, AllCorners},       // size guessed
    {"appStroe/hot.png", 26, 14, Tile, Red, Normal, None, "热", 0, AllCorners},                // size guessed
    {"appStroe/new.png", 26, 14, Tile, Orange, Normal, None, "新", 0, AllCorners},             // size guessed
    {"list_item_bk.bmp", 96, 96, Button, Light, Hover, None, nullptr, 0, AllCorners},
    {"skin3.0/list_item_bk.bmp", 96, 96, Button, Blue, Hover, None, nullptr, 0, AllCorners},   // size guessed

    // Home panel of the main window: report centre and tiles.
    {"report_logo.bmp", 16, 16, Icon, Blue, Normal, Chart},  // at (11, 11), left of the title at x = 28
    {"horiz_right.bmp", 16, 16, Icon, Slate, Normal, ArrowRight},                              // size guessed
    {"right_top.bmp", 16, 16, Icon, Slate, Normal, ArrowUp},                                   // size guessed
    {"right_bottom.bmp", 16, 16, Icon, Slate, Normal, ArrowDown},                              // size guessed
    {"item.bk.bmp", 40, 24, Button, Light, Hover, None, nullptr, 0, AllCorners},               // size guessed

    // Function icons: 48 x 48 tiles for the home panel and the navigation buttons, 16 x 16 beside links.
    {"FunIcon/F1030_B.bmp", 48, 48, Tile, Blue, Normal, Document, nullptr, 0, AllCorners},
    {"FunIcon/F1100_B.bmp", 48, 48, Tile, Green, Normal, Money, nullptr, 0, AllCorners},
    {"FunIcon/F1010_B.bmp", 48, 48, Tile, Orange, Normal, Money, nullptr, 0, AllCorners},
    {"FunIcon/F1040_B.bmp", 48, 48, Tile, Blue, Normal, Box, nullptr, 0, AllCorners},
    {"FunIcon/F1110_B.bmp", 48, 48, Tile, Red, Normal, Money, nullptr, 0, AllCorners},
    {"FunIcon/Big.bmp", 48, 48, Tile, Slate, Normal, Grid, nullptr, 0, AllCorners},
    {"FunIcon/F3120_B.bmp", 48, 48, Tile, Green, Normal, Mail, nullptr, 0, AllCorners},
    {"FunIcon/店铺管理.png", 48, 48, Tile, Blue, Normal, Home, nullptr, 0, AllCorners},
    {"FunIcon/网店管理.png", 48, 48, Tile, Orange, Normal, Shop, nullptr, 0, AllCorners},
    {"FunIcon/应用中心.png", 48, 48, Tile, Green, Normal, Grid, nullptr, 0, AllCorners},
    {"FunIcon/店铺体检.png", 48, 48, Tile, Red, Normal, Heart, nullptr, 0, AllCorners},
    {"FunIcon/系统设置.png", 48, 48, Tile, Slate, Normal, Gear, nullptr, 0, AllCorners},
    {"FunIcon/F1060_B.png", 48, 48, Tile, Blue, Normal, Box, nullptr, 0, AllCorners},
    {"FunIcon/F1070_B.png", 48, 48, Tile, Orange, Normal, Person, nullptr, 0, AllCorners},
    {"FunIcon/F1080_B.png", 48, 48, Tile, Green, Normal, Shop, nullptr, 0, AllCorners},
    {"FunIcon/F1090_B.png", 48, 48, Tile, Blue, Normal, Money, nullptr, 0, AllCorners},
    {"FunIcon/F1050_B.png", 48, 48, Tile, Orange, Normal, Document, nullptr, 0, AllCorners},
    {"FunIcon/F3050_B.png", 48, 48, Tile, Slate, Normal, Printer, nullptr, 0, AllCorners},
    {"FunIcon/DataBackup.png", 48, 48, Tile, Green, Normal, Backup, nullptr, 0, AllCorners},
    {"FunIcon/print_salebill.png", 48, 48, Tile, Blue, Normal, Document, nullptr, 0, AllCorners},
    {"FunIcon/print_purbill.png", 48, 48, Tile, Green, Normal, Box, nullptr, 0, AllCorners},
    {"FunIcon/print_custom.png", 48, 48, Tile, Orange, Normal, Printer, nullptr, 0, AllCorners},
    // The app centre's built-in apps.
    {"FunIcon/F3010_B.png", 48, 48, Tile, Orange, Normal, Person, nullptr, 0, AllCorners},
    {"FunIcon/F3130_B.png", 48, 48, Tile, Blue, Normal, Phone, nullptr, 0, AllCorners},
    {"FunIcon/F3140_B.png", 48, 48, Tile, Green, Normal, Shop, nullptr, 0, AllCorners},
    {"FunIcon/F3150_B.png", 48, 48, Tile, Red, Normal, Calendar, nullptr, 0, AllCorners},
    {"FunIcon/高级服务.png", 48, 48, Tile, Blue, Normal, Cloud, nullptr, 0, AllCorners},
    {"FunIcon/VIP尊享.png", 48, 48, Tile, Orange, Normal, Star, nullptr, 0, AllCorners},
    {"FunIcon/远程服务.png", 48, 48, Tile, Green, Normal, Help, nullptr, 0, AllCorners},
    {"FunIcon/APP下载.png", 48, 48, Tile, Slate, Normal, Phone, nullptr, 0, AllCorners},
    {"FunIcon/stockreport_mini.bmp", 35, 35, Icon, Blue, Normal, Chart},
    {"FunIcon/recreport_mini.bmp", 35, 35, Icon, Green, Normal, Chart},
    {"FunIcon/dzdrecreport_mini.bmp", 35, 35, Icon, Green, Normal, Document},
    {"FunIcon/payreport_mini.bmp", 35, 35, Icon, Orange, Normal, Chart},
    {"FunIcon/dzdpayreport_mini.bmp", 35, 35, Icon, Orange, Normal, Document},
    {"FunIcon/operationreport_mini.bmp", 35, 35, Icon, Blue, Normal, Money},
    {"FunIcon/acctype_mini.bmp", 35, 35, Icon, Slate, Normal, Grid},

    // The main menu, the about box and the exit box.
    {"mainmenu_bk.bmp", 160, 180, Frame, Blue, Normal, Person, nullptr, 90, AllCorners},        // size guessed
    {"about_bk.bmp", 380, 268, Frame, Blue, Normal, None, nullptr, 90, AllCorners},
    {"mainMenu/qor_about_over.bmp", 16, 16, Icon, Blue, Normal, Info},   // size guessed
    {"mainMenu/update_account_over.bmp", 16, 16, Icon, Blue, Normal, Person},   // size guessed
    {"mainMenu/qor_exit_over.bmp", 16, 16, Icon, Blue, Normal, Cross},   // size guessed

    // Popup menus of the main window.
    {"mainMenu/menu_item_background.bmp", 60, 40, MenuBack, Light, Normal, None, nullptr, 26, AllCorners}, // size guessed
    {"mainMenu/menu_item_hot.bmp", 40, 24, Band, Blue, Hover, None, nullptr, 0, AllCorners},  // size guessed
    {"mainMenu/menu_sep.bmp", 40, 5, Line, Slate, Normal, None},                              // size guessed
    {"mainMenu/menu_item_pup.bmp", 12, 12, Stencil, Dark, Normal, ArrowRight},                // size guessed

    // Pages with a title strip, a panel band and a drawn scroll bar.
    {"childtitle.bmp", 40, 33, Band, Slate, Normal, None, nullptr, 1},
    {"elseoprate.bmp", 60, 60, Column, Light, Normal, None},                                  // size guessed
    {"bgline.bmp", 40, 80, Band, Light, Normal, None},                                        // size guessed
    {"verbar/verbar_up.bmp", 15, 18, Button, Slate, Normal, ArrowUp, nullptr, 0, AllCorners},
    {"verbar/verbar.bmp", 15, 40, Column, Slate, Normal, None},                               // size guessed
    {"verbar/verbar_down.bmp", 15, 18, Button, Slate, Normal, ArrowDown, nullptr, 0, AllCorners},
    {"droparrow_normal.bmp", 18, 20, Button, Slate, Normal, ArrowDown, nullptr, 0, AllCorners},   // size guessed
    {"droparrow_on.bmp", 18, 20, Button, Slate, Hover, ArrowDown, nullptr, 0, AllCorners},        // size guessed
    {"droparrow_press.bmp", 18, 20, Button, Slate, Pressed, ArrowDown, nullptr, 0, AllCorners},   // size guessed
    {"droparrow_disable.bmp", 18, 20, Button, Slate, Disabled, ArrowDown, nullptr, 0, AllCorners}, // size guessed
    {"tab_head.png", 20, 20, Button, Slate, Normal, First, nullptr, 0, AllCorners},           // size guessed
    {"tab_pre.png", 20, 20, Button, Slate, Normal, ArrowLeft, nullptr, 0, AllCorners},        // size guessed
    {"tab_next.png", 20, 20, Button, Slate, Normal, ArrowRight, nullptr, 0, AllCorners},      // size guessed
    {"tab_tail.png", 20, 20, Button, Slate, Normal, Last, nullptr, 0, AllCorners},            // size guessed
    {"chartmode/chartmode_normal.bmp", 24, 22, Button, Slate, Normal, Chart, nullptr, 0, AllCorners},    // size guessed
    {"chartmode/chartmode_on.bmp", 24, 22, Button, Slate, Hover, Chart, nullptr, 0, AllCorners},         // size guessed
    {"chartmode/chartmode_press.bmp", 24, 22, Button, Slate, Pressed, Chart, nullptr, 0, AllCorners},    // size guessed
    {"chartmode/chartmode_disable.bmp", 24, 22, Button, Slate, Disabled, Chart, nullptr, 0, AllCorners}, // size guessed
    {"chartmode/gridmode_normal.bmp", 24, 22, Button, Slate, Normal, Grid, nullptr, 0, AllCorners},      // size guessed
    {"chartmode/gridmode_on.bmp", 24, 22, Button, Slate, Hover, Grid, nullptr, 0, AllCorners},           // size guessed
    {"chartmode/gridmode_press.bmp", 24, 22, Button, Slate, Pressed, Grid, nullptr, 0, AllCorners},      // size guessed
    {"chartmode/gridmode_disable.bmp", 24, 22, Button, Slate, Disabled, Grid, nullptr, 0, AllCorners},   // size guessed

    // Common buttons of the dialogs: light (l), highlighted (h) and the close box.
    {"dialog/btn_l_normal.bmp", 72, 26, Button, Slate, Normal, None, nullptr, 0, AllCorners},     // size guessed
    {"dialog/btn_l_on.bmp", 72, 26, Button, Slate, Hover, None, nullptr, 0, AllCorners},          // size guessed
    {"dialog/btn_l_press.bmp", 72, 26, Button, Slate, Pressed, None, nullptr, 0, AllCorners},     // size guessed
    {"dialog/btn_l_disable.bmp", 72, 26, Button, Slate, Disabled, None, nullptr, 0, AllCorners},  // size guessed
    {"dialog/btn_h_normal.bmp", 72, 26, Button, Blue, Normal, None, nullptr, 0, AllCorners},      // size guessed
    {"dialog/btn_h_on.bmp", 72, 26, Button, Blue, Hover, None, nullptr, 0, AllCorners},           // size guessed
    {"dialog/btn_h_press.bmp", 72, 26, Button, Blue, Pressed, None, nullptr, 0, AllCorners},      // size guessed
    {"dialog/btn_h_disable.bmp", 72, 26, Button, Blue, Disabled, None, nullptr, 0, AllCorners},   // size guessed
    {"dialog/btn_close_normal.bmp", 39, 24, FlatButton, Red, Normal, Cross, nullptr, 0, TopRightCorner},
    {"dialog/btn_close_on.bmp", 39, 24, FlatButton, Red, Hover, Cross, nullptr, 0, TopRightCorner},
    {"dialog/btn_close_press.bmp", 39, 24, FlatButton, Red, Pressed, Cross, nullptr, 0, TopRightCorner},
    {"dialog/btn_close_disable.bmp", 39, 24, FlatButton, Red, Disabled, Cross, nullptr, 0, TopRightCorner},
    // The send page's caption buttons on its blue band, at the size its template gives them.
    {"dialog/btns_close_normal.bmp", 21, 16, FlatButton, Light, Normal, Cross},
    {"dialog/btns_close_on.bmp", 21, 16, FlatButton, Light, Hover, Cross},
    {"dialog/btns_close_press.bmp", 21, 16, FlatButton, Light, Pressed, Cross},
    {"dialog/btns_close_disable.bmp", 21, 16, FlatButton, Light, Disabled, Cross},
    {"dialog/btns_min_normal.bmp", 21, 16, FlatButton, Light, Normal, Minus},
    {"dialog/btns_min_on.bmp", 21, 16, FlatButton, Light, Hover, Minus},
    {"dialog/btns_min_press.bmp", 21, 16, FlatButton, Light, Pressed, Minus},
    {"dialog/btns_min_disable.bmp", 21, 16, FlatButton, Light, Disabled, Minus},

    // A frame put together from pieces: title band of 26, sides of 5, bottom of 40; region cut at the corners.
    {"dialog/frame_topleft.bmp", 40, 26, FramePiece, Slate, Normal, None, nullptr, 26, TopLeftCorner, TopLeft},
    {"dialog/frame_topmid.bmp", 10, 26, FramePiece, Slate, Normal, None, nullptr, 26, NoCorner, Top},
    {"dialog/frame_topright.bmp", 40, 26, FramePiece, Slate, Normal, None, nullptr, 26, TopRightCorner, TopRight},
    {"dialog/frame_leftmid.bmp", 5, 10, FramePiece, Slate, Normal, None, nullptr, 0, NoCorner, Left},
    {"dialog/frame_rightmid.bmp", 5, 10, FramePiece, Slate, Normal, None, nullptr, 0, NoCorner, Right},
    {"dialog/frame_bottomleft.bmp", 40, 40, FramePiece, Slate, Normal, None, nullptr, 0, BottomLeftCorner, BottomLeft},
    {"dialog/frame_bottommid.bmp", 10, 40, FramePiece, Slate, Normal, None, nullptr, 0, NoCorner, Bottom},
    {"dialog/frame_bottomright.bmp", 40, 40, FramePiece, Slate, Normal, None, nullptr, 0, BottomRightCorner, BottomRight},
    {"dialog/bg-line.bmp", 40, 2, Line, Slate, Normal, None},                                 // size guessed
    {"frame_logo.bmp", 16, 16, Tile, Blue, Normal, Shop, nullptr, 0, AllCorners},
    {"topbgR.jpg", 100, 36, Band, Light, Normal, None},                                       // size guessed
    {"bgBar.bmp", 40, 30, Band, Slate, Normal, None},                                         // size guessed
    {"welcome/titlebg.bmp", 40, 30, Band, Slate, Normal, None},                               // size guessed
    {"welcome/line1.bmp", 40, 2, Line, Slate, Normal, None},                                  // size guessed
    {"welcome/line2.bmp", 40, 2, Line, Blue, Normal, None},                                   // size guessed

    // Another frame of pieces (the update window) with its own buttons.
    {"main/main_top_left.bmp", 40, 30, FramePiece, Blue, Normal, None, nullptr, 30, TopLeftCorner, TopLeft},     // size guessed
    {"main_top_mid.bmp", 10, 30, FramePiece, Blue, Normal, None, nullptr, 30, NoCorner, Top},                    // size guessed
    {"main_top_right.bmp", 40, 30, FramePiece, Blue, Normal, None, nullptr, 30, TopRightCorner, TopRight},       // size guessed
    {"main_left.bmp", 5, 10, FramePiece, Blue, Normal, None, nullptr, 0, NoCorner, Left},                        // size guessed
    {"main_right.bmp", 5, 10, FramePiece, Blue, Normal, None, nullptr, 0, NoCorner, Right},                      // size guessed
    {"main_bottom_left.bmp", 40, 20, FramePiece, Blue, Normal, None, nullptr, 0, BottomLeftCorner, BottomLeft},  // size guessed
    {"main_bottom_mid.bmp", 10, 20, FramePiece, Blue, Normal, None, nullptr, 0, NoCorner, Bottom},               // size guessed
    {"main_bottom_rihgt.bmp", 40, 20, FramePiece, Blue, Normal, None, nullptr, 0, BottomRightCorner, BottomRight}, // size guessed
    {"btn_normal.bmp", 72, 24, Button, Slate, Normal, None, nullptr, 0, AllCorners},          // size guessed
    {"btn_on.bmp", 72, 24, Button, Slate, Hover, None, nullptr, 0, AllCorners},               // size guessed
    {"btn_press.bmp", 72, 24, Button, Slate, Pressed, None, nullptr, 0, AllCorners},          // size guessed
    {"btn_disable.bmp", 72, 24, Button, Slate, Disabled, None, nullptr, 0, AllCorners},       // size guessed
    {"btn_close_normal.bmp", 30, 22, FlatButton, Red, Normal, Cross},                         // size guessed
    {"btn_close_on.bmp", 30, 22, FlatButton, Red, Hover, Cross},                              // size guessed
    {"btn_close_press.bmp", 30, 22, FlatButton, Red, Pressed, Cross},                         // size guessed

    // The common buttons of the "btn" folder.
    {"btn/btn_normal.bmp", 72, 24, Button, Slate, Normal, None, nullptr, 0, AllCorners},      // size guessed
    {"btn/btn_on.bmp", 72, 24, Button, Slate, Hover, None, nullptr, 0, AllCorners},           // size guessed
    {"btn/btn_press.bmp", 72, 24, Button, Slate, Pressed, None, nullptr, 0, AllCorners},      // size guessed
    {"btn/btn_disable.bmp", 72, 24, Button, Slate, Disabled, None, nullptr, 0, AllCorners},   // size guessed
    {"btn/btn_msg_normal.bmp", 90, 26, Button, Slate, Normal, None, nullptr, 0, AllCorners},  // size guessed
    {"btn/btn_msg_on.bmp", 90, 26, Button, Slate, Hover, None, nullptr, 0, AllCorners},       // size guessed
    {"btn/btn_msg_press.bmp", 90, 26, Button, Slate, Pressed, None, nullptr, 0, AllCorners},  // size guessed
    {"btn/btn_msg_disable.bmp", 90, 26, Button, Slate, Disabled, None, nullptr, 0, AllCorners}, // size guessed
    {"btn/Btn_Blue_Normal.bmp", 80, 28, Button, Blue, Normal, None, nullptr, 0, AllCorners},  // size guessed
    {"btn/Btn_Blue_On.bmp", 80, 28, Button, Blue, Hover, None, nullptr, 0, AllCorners},       // size guessed
    {"btn/Btn_Blue_Down.bmp", 80, 28, Button, Blue, Pressed, None, nullptr, 0, AllCorners},   // size guessed
    {"btn/Btn_Blue_Auto.bmp", 80, 28, Button, Blue, Disabled, None, nullptr, 0, AllCorners},  // size guessed
    {"btn/Btn_search_normarl.bmp", 60, 24, Button, Blue, Normal, Search, nullptr, 0, AllCorners}, // size guessed
    {"btn/Btn_search_press.bmp", 60, 24, Button, Blue, Pressed, Search, nullptr, 0, AllCorners},  // size guessed
    {"btn/Btn_search_on.bmp", 60, 24, Button, Blue, Hover, Search, nullptr, 0, AllCorners},       // size guessed
    {"btn/Btn_import_normal.bmp", 203, 75, Button, Light, Normal, Person, "导入会员", 0, AllCorners},
    {"btn/Btn_import_press.bmp", 203, 75, Button, Light, Pressed, Person, "导入会员", 0, AllCorners},
    {"btn/Btn_import_on.bmp", 203, 75, Button, Light, Hover, Person, "导入会员", 0, AllCorners},
    {"btn/Btn_Bitmap_normal.bmp", 72, 26, Button, Blue, Normal, None, nullptr, 0, AllCorners},    // size guessed
    {"btn/Btn_Bitmap_press.bmp", 72, 26, Button, Blue, Pressed, None, nullptr, 0, AllCorners},    // size guessed
    {"btn/Btn_Bitmap_on.bmp", 72, 26, Button, Blue, Hover, None, nullptr, 0, AllCorners},         // size guessed
    {"btn/Btn_Change_normal.bmp", 80, 24, Button, Slate, Normal, Sync, nullptr, 0, AllCorners},   // size guessed
    {"btn/Btn_Change_press.bmp", 80, 24, Button, Slate, Pressed, Sync, nullptr, 0, AllCorners},   // size guessed
    {"btn/Btn_Change_on.bmp", 80, 24, Button, Slate, Hover, Sync, nullptr, 0, AllCorners},        // size guessed
    {"btn/btn_printl_nomal.bmp", 64, 24, Button, Slate, Normal, ArrowLeft, nullptr, 0, AllCorners},    // size guessed
    {"btn/btn_printl_on.bmp", 64, 24, Button, Slate, Hover, ArrowLeft, nullptr, 0, AllCorners},        // size guessed
    {"btn/btn_printl_press.bmp", 64, 24, Button, Slate, Pressed, ArrowLeft, nullptr, 0, AllCorners},   // size guessed
    {"btn/btn_printl_disable.bmp", 64, 24, Button, Slate, Disabled, ArrowLeft, nullptr, 0, AllCorners}, // size guessed
    {"btn/btn_printr_nomal.bmp", 64, 24, Button, Slate, Normal, ArrowRight, nullptr, 0, AllCorners},    // size guessed
    {"btn/btn_printr_on.bmp", 64, 24, Button, Slate, Hover, ArrowRight, nullptr, 0, AllCorners},        // size guessed
    {"btn/btn_printr_press.bmp", 64, 24, Button, Slate, Pressed, ArrowRight, nullptr, 0, AllCorners},   // size guessed
    {"btn/btn_printr_disable.bmp", 64, 24, Button, Slate, Disabled, ArrowRight, nullptr, 0, AllCorners}, // size guessed
    {"btn/Btn_level_normal.bmp", 90, 24, Button, Slate, Normal, Plus, nullptr, 0, AllCorners},    // size guessed
    {"btn/Btn_level_press.bmp", 90, 24, Button, Slate, Pressed, Plus, nullptr, 0, AllCorners},    // size guessed
    {"btn/Btn_level_on.bmp", 90, 24, Button, Slate, Hover, Plus, nullptr, 0, AllCorners},         // size guessed
    {"btn/Btn_OK_normal.bmp", 72, 26, Button, Blue, Normal, Tick, nullptr, 0, AllCorners},        // size guessed
    {"btn/Btn_OK_press.bmp", 72, 26, Button, Blue, Pressed, Tick, nullptr, 0, AllCorners},        // size guessed
    {"btn/Btn_OK_on.bmp", 72, 26, Button, Blue, Hover, Tick, nullptr, 0, AllCorners},             // size guessed
    {"btn/cloud_head.png", 24, 24, Icon, Blue, Normal, Cloud},                                // size guessed
    {"btn/cloud_login_normal.png", 70, 24, Button, Light, Normal, Cloud, "云账号", 0, AllCorners},  // size guessed
    {"btn/cloud_login_press.png", 70, 24, Button, Light, Pressed, Cloud, "云账号", 0, AllCorners},  // size guessed
    {"btn/cloud_login_on.png", 70, 24, Button, Light, Hover, Cloud, "云账号", 0, AllCorners},       // size guessed

    // Price search page.
    {"prev_normal.bmp", 24, 22, Button, Slate, Normal, None, nullptr, 0, AllCorners},         // size guessed
    {"prev_on.bmp", 24, 22, Button, Blue, Hover, None, nullptr, 0, AllCorners},               // size guessed
    {"page_normal.bmp", 22, 22, Button, Slate, Normal, None, nullptr, 0, AllCorners},         // size guessed
    {"page_on.bmp", 22, 22, Button, Blue, Hover, None, nullptr, 0, AllCorners},               // size guessed
    {"next_normal.bmp", 24, 22, Button, Slate, Normal, None, nullptr, 0, AllCorners},         // size guessed
    {"next_on.bmp", 24, 22, Button, Blue, Hover, None, nullptr, 0, AllCorners},               // size guessed

    // Edits and combo boxes with their own look.
    {"radio_png/edit_normal.png", 120, 24, Button, Light, Normal, None, nullptr, 0, AllCorners}, // size guessed
    {"radio_png/edit_on.png", 120, 24, Button, Light, Focus, None, nullptr, 0, AllCorners},      // size guessed
    {"btn_search_normal_1.bmp", 16, 16, Icon, Slate, Normal, Search},                         // size guessed
    {"main/ComSelet_press.bmp", 100, 22, Fill, Blue, Hover, None, nullptr, 1},                // size guessed
    {"main/ComSelet_on.bmp", 100, 22, Fill, Blue, Pressed, None, nullptr, 1},                 // size guessed
    {"main/Btn_close_ComSelect.png", 12, 12, Icon, Slate, Normal, Cross},                     // size guessed

    // Product picture dialog: the theme frame and the preview decoration.
    {"headpic/BackTL.bmp", 12, 30, FramePiece, Slate, Normal, None, nullptr, 30, TopLeftCorner, TopLeft},     // size guessed
    {"headpic/BackTM.bmp", 10, 30, FramePiece, Slate, Normal, None, nullptr, 30, NoCorner, Top},              // size guessed
    {"headpic/BackTR.bmp", 12, 30, FramePiece, Slate, Normal, None, nullptr, 30, TopRightCorner, TopRight},   // size guessed
    {"headpic/BaceLine.bmp", 10, 2, Line, Slate, Normal, None},                                              // size guessed
    {"headpic/BackBL.bmp", 12, 12, FramePiece, Slate, Normal, None, nullptr, 0, BottomLeftCorner, BottomLeft}, // size guessed
    {"headpic/BackBM.bmp", 10, 12, FramePiece, Slate, Normal, None, nullptr, 0, NoCorner, Bottom},            // size guessed
    {"headpic/BackBR.bmp", 12, 12, FramePiece, Slate, Normal, None, nullptr, 0, BottomRightCorner, BottomRight}, // size guessed
    {"headpic/BackCenter.bmp", 10, 10, Fill, Light, Normal, None},                                           // size guessed
    {"headpic/preview.bmp", 160, 160, Fill, Light, Normal, None, nullptr, 2},                                // size guessed
    {"headpic/HeadTL.bmp", 8, 8, FramePiece, Light, Normal, None, nullptr, 0, NoCorner, TopLeft},            // size guessed
    {"headpic/HeadTM.bmp", 8, 8, FramePiece, Light, Normal, None, nullptr, 0, NoCorner, Top},                // size guessed
    {"headpic/HeadTR.bmp", 8, 8, FramePiece, Light, Normal, None, nullptr, 0, NoCorner, TopRight},           // size guessed
    {"headpic/HeadBL.bmp", 8, 8, FramePiece, Light, Normal, None, nullptr, 0, NoCorner, BottomLeft},         // size guessed
    {"headpic/HeadBM.bmp", 8, 8, FramePiece, Light, Normal, None, nullptr, 0, NoCorner, Bottom},             // size guessed
    {"headpic/HeadBR.bmp", 8, 8, FramePiece, Light, Normal, None, nullptr, 0, NoCorner, BottomRight},        // size guessed
    {"headpic/HeadLine.bmp", 2, 10, Line, Slate, Normal, None},                                             // size guessed
    {"headpic/HeadBack.bmp", 10, 10, Fill, Light, Normal, None},                                            // size guessed
    {"headpic/Title.bmp", 120, 24, Band, Slate, Normal, None},                                              // size guessed

    // The print designer: command icons beside the captions, and the list switch.
    {"print/btn_logo_save.bmp", 16, 16, Icon, Blue, Normal, Save},
    {"print/btn_logo_print.bmp", 16, 16, Icon, Blue, Normal, Printer},
    {"print/btn_logo_preview.bmp", 16, 16, Icon, Blue, Normal, Preview},
    {"print/btn_logo_print_setting.bmp", 16, 16, Icon, Slate, Normal, Printer},
    {"print/btn_logo_page_setting.bmp", 16, 16, Icon, Slate, Normal, Document},
    {"print/btn_logo_other_setting.bmp", 16, 16, Icon, Slate, Normal, Gear},
    {"print/btn_logo_note.BMP", 16, 16, Icon, Orange, Normal, Document},
    {"print/btn_logo_align_left.bmp", 16, 16, Icon, Slate, Normal, AlignLeft},
    {"print/btn_logo_align_right.bmp", 16, 16, Icon, Slate, Normal, AlignRight},
    {"print/btn_logo_align_top.bmp", 16, 16, Icon, Slate, Normal, AlignTop},
    {"print/btn_logo_align_bottom.bmp", 16, 16, Icon, Slate, Normal, AlignBottom},
    {"print/btn_logo_align_height.bmp", 16, 16, Icon, Slate, Normal, SameHeight},
    {"print/btn_logo_align_width.bmp", 16, 16, Icon, Slate, Normal, SameWidth},
    {"print/btn_logo_align_wh.bmp", 16, 16, Icon, Slate, Normal, SameSize},
    {"print/btn_logo_darwline.bmp", 16, 16, Icon, Slate, Normal, LineTool},
    {"print/btn_logo_darwrectanlge.bmp", 16, 16, Icon, Slate, Normal, RectTool},
    {"print/btn_logo_darwtext.bmp", 16, 16, Icon, Slate, Normal, TextTool},
    {"print/btn_logo_picture.bmp", 16, 16, Icon, Green, Normal, Image},
    {"print/item_note.png", 230, 240, Picture, Blue, Normal, Printer, "打印模板定制服务"},          // size guessed
    {"print/all_normal.bmp", 80, 24, Button, Slate, Normal, Grid, nullptr, 0, AllCorners},       // size guessed
    {"print/all_press.bmp", 80, 24, Button, Slate, Hover, Grid, nullptr, 0, AllCorners},         // size guessed
    {"print/all_down.bmp", 80, 24, Button, Slate, Pressed, Grid, nullptr, 0, AllCorners},        // size guessed
    {"print/common_normal.bmp", 80, 24, Button, Slate, Normal, Star, nullptr, 0, AllCorners},    // size guessed
    {"print/common_press.bmp", 80, 24, Button, Slate, Hover, Star, nullptr, 0, AllCorners},      // size guessed
    {"print/common_down.bmp", 80, 24, Button, Slate, Pressed, Star, nullptr, 0, AllCorners},     // size guessed

    // The main window: frame (nine-sliced 10, 80, 240, 48; drawn 1:1 at the starting size, with the header of
    // the caption and navigation rows and the status strip), title-bar buttons and the tab strip.
    {"main/mainFrame.bmp", 880, 660, Frame, Blue, Normal, None, nullptr, 110, AllCorners},
    {"main/app_icon.png", 32, 32, Tile, Blue, Normal, Shop, nullptr, 0, AllCorners},  // icon resource 128
    {"main/mainFrameEx.bmp", 400, 200, Frame, Blue, Normal, None, nullptr, 29, AllCorners}, // size guessed
    {"main/输入框.png", 176, 26, Fill, Light, Normal, None, nullptr, 1},                       // around the search edit
    {"main/Sep.png", 2, 29, Line, Blue, Normal, None},
    {"main/main_logo.png", 16, 16, Tile, Light, Normal, Shop, nullptr, 0, AllCorners},
    {"main/loginwnd.bmp", 555, 280, Frame, Blue, Normal, None, nullptr, 30, AllCorners},  // size guessed
    {"main/按钮/关闭按钮/普通.png", 35, 24, FlatButton, Light, Normal, Cross},
    {"main/按钮/关闭按钮/点击.png", 35, 24, FlatButton, Light, Pressed, Cross},
    {"main/按钮/关闭按钮/划过.png", 35, 24, FlatButton, Light, Hover, Cross},
    {"main/按钮/最小化按钮/普通.png", 32, 24, FlatButton, Light, Normal, Minus},
    {"main/按钮/最小化按钮/点击.png", 32, 24, FlatButton, Light, Pressed, Minus},
    {"main/按钮/最小化按钮/划过.png", 32, 24, FlatButton, Light, Hover, Minus},
    {"main/按钮/最大化按钮/普通.png", 30, 29, FlatButton, Light, Normal, Maximize},                  // size of its place
    {"main/按钮/最大化按钮/点击.png", 30, 29, FlatButton, Light, Pressed, Maximize},                 // size of its place
    {"main/按钮/最大化按钮/划过.png", 30, 29, FlatButton, Light, Hover, Maximize},                   // size of its place
    {"main/按钮/还原按钮/普通.png", 30, 29, FlatButton, Light, Normal, Restore},                    // size of its place
    {"main/按钮/还原按钮/点击.png", 30, 29, FlatButton, Light, Pressed, Restore},                   // size of its place
    {"main/按钮/还原按钮/划过.png", 30, 29, FlatButton, Light, Hover, Restore},                     // size of its place
    {"main/按钮/qq/普通.png", 63, 29, FlatButton, Light, Normal, Chat},                       // size of its place
    {"main/按钮/qq/点击.png", 63, 29, FlatButton, Light, Pressed, Chat},                      // size of its place
    {"main/按钮/qq/划过.png", 63, 29, FlatButton, Light, Hover, Chat},                        // size of its place
    {"main/设置（普通）.png", 62, 29, FlatButton, Light, Normal, Gear},                        // size of its place
    {"main/设置（划过）.png", 62, 29, FlatButton, Light, Hover, Gear},                         // size of its place
    {"main/设置（点击）.png", 62, 29, FlatButton, Light, Pressed, Gear},                       // size of its place
    {"main/业务（普通）.png", 32, 24, FlatButton, Light, Normal, Document},                    // size guessed
    {"main/业务（划过）.png", 32, 24, FlatButton, Light, Hover, Document},                     // size guessed
    {"main/业务（点击）.png", 32, 24, FlatButton, Light, Pressed, Document},                   // size guessed
    {"main/报表（普通）.png", 32, 24, FlatButton, Light, Normal, Chart},                       // size guessed
    {"main/报表（划过）.png", 32, 24, FlatButton, Light, Hover, Chart},                        // size guessed
    {"main/报表（点击）.png", 32, 24, FlatButton, Light, Pressed, Chart},                      // size guessed
    {"main/提问（普通）.png", 32, 24, FlatButton, Light, Normal, Question},                    // size guessed
    {"main/提问（划过）.png", 32, 24, FlatButton, Light, Hover, Question},                     // size guessed
    {"main/提问（点击）.png", 32, 24, FlatButton, Light, Pressed, Question},                   // size guessed
    {"main/论坛（普通）.png", 32, 24, FlatButton, Light, Normal, Chat},                        // size guessed
    {"main/论坛（划过）.png", 32, 24, FlatButton, Light, Hover, Chat},                         // size guessed
    {"main/论坛（点击）.png", 32, 24, FlatButton, Light, Pressed, Chat},                       // size guessed
    {"main/帮助（普通）.png", 62, 29, FlatButton, Light, Normal, Help},                        // size of its place
    {"main/帮助（划过）.png", 62, 29, FlatButton, Light, Hover, Help},                         // size of its place
    {"main/帮助（点击）.png", 62, 29, FlatButton, Light, Pressed, Help},                       // size of its place
    {"main/应用中心（普通）.png", 32, 24, FlatButton, Light, Normal, Grid},                    // size guessed
    {"main/应用中心（划过）.png", 32, 24, FlatButton, Light, Hover, Grid},                     // size guessed
    {"main/应用中心（点击）.png", 32, 24, FlatButton, Light, Pressed, Grid},                   // size guessed
    {"main/店铺体检（普通）.png", 32, 24, FlatButton, Light, Normal, Heart},                   // size guessed
    {"main/店铺体检（划过）.png", 32, 24, FlatButton, Light, Hover, Heart},                    // size guessed
    {"main/店铺体检（点击）.png", 32, 24, FlatButton, Light, Pressed, Heart},                  // size guessed
    {"main/正常状态.png", 76, 26, Button, Blue, Normal, Search, "查价格", 0, AllCorners},       // size of its place
    {"main/点击状态.png", 76, 26, Button, Blue, Pressed, Search, "查价格", 0, AllCorners},      // size of its place
    {"main/划过状态.png", 76, 26, Button, Blue, Hover, Search, "查价格", 0, AllCorners},        // size of its place
    {"btn_mainmenu_normal.bmp", 32, 24, FlatButton, Light, Normal, Grid},                     // size guessed
    {"btn_mainmenu_down.bmp", 32, 24, FlatButton, Light, Pressed, Grid},                      // size guessed
    {"btn_mainmenu_over.bmp", 32, 24, FlatButton, Light, Hover, Grid},                        // size guessed
    {"btn_over.png", 75, 76, Button, Light, Hover, None, nullptr, 0, AllCorners},
    {"btn_down.png", 75, 76, Button, Light, Pressed, None, nullptr, 0, AllCorners},
    {"main/help_normal.bmp", 16, 16, Icon, Slate, Normal, Help},
    {"main/help_on.bmp", 16, 16, Icon, Blue, Normal, Help},
    {"main/btn_close_normal.bmp", 30, 24, FlatButton, Red, Normal, Cross},                    // size guessed
    {"main/btn_close_on.bmp", 30, 24, FlatButton, Red, Hover, Cross},                         // size guessed
    {"main/btn_close_press.bmp", 30, 24, FlatButton, Red, Pressed, Cross},                    // size guessed
    {"main/btn_min_normal.bmp", 30, 24, FlatButton, Slate, Normal, Minus},                    // size guessed
    {"main/btn_min_on.bmp", 30, 24, FlatButton, Slate, Hover, Minus},                         // size guessed
    {"main/btn_min_press.bmp", 30, 24, FlatButton, Slate, Pressed, Minus},                    // size guessed

    // The main tab strip, 24 pixels high: background (nine-sliced 5, 26, 5, 1), tabs (20, 18, 20, 5), the
    // close mark, the overflow arrow (its count is written above the arrow) and the icons left of captions.
    {"maintab/tab_back.bmp", 20, 30, Band, Slate, Normal, None, nullptr, 1},
    {"maintab/tab_item_normal.bmp", 50, 30, Band, Slate, Normal, None, nullptr, 0, TopCorners},
    {"maintab/tab_item_over.bmp", 50, 30, Band, Slate, Hover, None, nullptr, 0, TopCorners},
    {"maintab/tab_item_down.bmp", 50, 30, Band, Slate, Pressed, None, nullptr, 0, TopCorners},
    {"maintab/tab_item_close_normal.bmp", 9, 9, Icon, Slate, Normal, Cross},
    {"maintab/tab_item_close_over.bmp", 9, 9, Icon, Red, Normal, Cross},
    {"maintab/tab_arrow_normal.bmp", 22, 23, Button, Slate, Normal, ArrowFoot, nullptr, 0, AllCorners},
    {"maintab/tab_arrow_over.bmp", 22, 23, Button, Slate, Hover, ArrowFoot, nullptr, 0, AllCorners},
    {"maintab/tab_arrow_down.bmp", 22, 23, Button, Slate, Pressed, ArrowFoot, nullptr, 0, AllCorners},
    {"maintab/tab_home_logo.bmp", 16, 16, Icon, Blue, Normal, Home},                          // size guessed
    {"maintab/AppCentre_normal.bmp", 16, 16, Icon, Slate, Normal, Grid},                      // size guessed
    {"maintab/AppCentre_on.bmp", 16, 16, Icon, Blue, Normal, Grid},                           // size guessed
    {"maintab/StoreTest_normal.bmp", 16, 16, Icon, Slate, Normal, Heart},                     // size guessed
    {"maintab/StoreTest_on.bmp", 16, 16, Icon, Red, Normal, Heart},                           // size guessed

    // The login window (555 x 280): carousel picture, right panel, dots and caption buttons.
    // The login's two halves carry a caption row for its close and minimise buttons.
    {"login/login_l.png", 326, 280, Picture, Blue, Normal, Shop, "岚舟青禾门市版", 24},
    {"login/loginR.png", 230, 280, Picture, Light, Normal, None, nullptr, 24},
    {"login/ad_btn.png", 52, 26, DotStrip, Blue, Normal, None, nullptr, 4},
    {"login/login_btn_close_normal.bmp", 30, 24, FlatButton, Red, Normal, Cross},             // size guessed
    {"login/login_btn_close_over.bmp", 30, 24, FlatButton, Red, Hover, Cross},                // size guessed
    {"login/login_btn_close_down.bmp", 30, 24, FlatButton, Red, Pressed, Cross},              // size guessed
    {"login/login_btn_min-normal.bmp", 30, 24, FlatButton, Slate, Normal, Minus},             // size guessed
    {"login/login_btn_min-over.bmp", 30, 24, FlatButton, Slate, Hover, Minus},                // size guessed
    {"login/login_btn_min-down.bmp", 30, 24, FlatButton, Slate, Pressed, Minus},              // size guessed
    {"loginHead.bmp", 20, 20, Icon, Blue, Normal, Person},                                    // size guessed

    // Cloud synchronisation pages.
    {"uploadnet/云同步_normal.png", 32, 24, FlatButton, Light, Normal, Cloud},                 // size guessed
    {"uploadnet/云同步_press.png", 32, 24, FlatButton, Light, Pressed, Cloud},                 // size guessed
    {"uploadnet/云同步_on.png", 32, 24, FlatButton, Light, Hover, Cloud},                      // size guessed
    {"uploadnet/同步.gif", 16, 16, Spinner, Blue, Normal, None, nullptr, 8},                   // size guessed
    {"uploadnet/yy.gif", 24, 24, Spinner, Blue, Normal, None, nullptr, 8},                     // size guessed
    {"uploadnet/云同步_默认.png", 146, 146, Button, Blue, Normal, Cloud, "云同步", 0, AllCorners}, // the page places it at 146 x 146
    {"uploadnet/云同步_滑过.png", 146, 146, Button, Blue, Hover, Cloud, "云同步", 0, AllCorners}, // the page places it at 146 x 146
    {"uploadnet/新增店铺_默认.png", 146, 146, Button, Green, Normal, Plus, "新增店铺", 0, AllCorners}, // the page places it at 146 x 146
    {"uploadnet/新增店铺_滑过.png", 146, 146, Button, Green, Hover, Plus, "新增店铺", 0, AllCorners}, // the page places it at 146 x 146
    {"uploadnet/绑定_默认.png", 146, 146, Button, Orange, Normal, Shop, "绑定店铺", 0, AllCorners}, // the page places it at 146 x 146
    {"uploadnet/绑定_滑过.png", 146, 146, Button, Orange, Hover, Shop, "绑定店铺", 0, AllCorners}, // the page places it at 146 x 146
    {"uploadnet/云报表_默认.png", 146, 146, Button, Blue, Normal, Chart, "云报表", 0, AllCorners}, // the page places it at 146 x 146
    {"uploadnet/云报表_滑过.png", 146, 146, Button, Blue, Hover, Chart, "云报表", 0, AllCorners}, // the page places it at 146 x 146
    {"uploadnet/绑定对话框.png", 360, 120, Picture, Blue, Normal, Shop, "绑定网店"},           // size guessed
    {"uploadnet/icon操作指引.png", 20, 20, Icon, Blue, Normal, Help},                         // size guessed
    {"uploadnet/kt_s.png", 142, 25, Button, Blue, Normal, Person, "绑定账号", 0, AllCorners}, // the account page places it at 142 x 25
    {"uploadnet/kt_m.png", 142, 25, Button, Blue, Hover, Person, "绑定账号", 0, AllCorners}, // the account page places it at 142 x 25
    {"uploadnet/kt_p.png", 142, 25, Button, Blue, Pressed, Person, "绑定账号", 0, AllCorners}, // the account page places it at 142 x 25
    {"uploadnet/青禾簿手机版.png", 200, 200, Picture, Green, Normal, Phone, "手机版"},          // size guessed
    {"uploadnet/0.png", 20, 28, Digit, Blue, Normal, None, "0"}, // the page draws it at 20 x 28
    {"uploadnet/1.png", 20, 28, Digit, Blue, Normal, None, "1"}, // the page draws it at 20 x 28
    {"uploadnet/2.png", 20, 28, Digit, Blue, Normal, None, "2"}, // the page draws it at 20 x 28
    {"uploadnet/3.png", 20, 28, Digit, Blue, Normal, None, "3"}, // the page draws it at 20 x 28
    {"uploadnet/4.png", 20, 28, Digit, Blue, Normal, None, "4"}, // the page draws it at 20 x 28
    {"uploadnet/5.png", 20, 28, Digit, Blue, Normal, None, "5"}, // the page draws it at 20 x 28
    {"uploadnet/6.png", 20, 28, Digit, Blue, Normal, None, "6"}, // the page draws it at 20 x 28
    {"uploadnet/7.png", 20, 28, Digit, Blue, Normal, None, "7"}, // the page draws it at 20 x 28
    {"uploadnet/8.png", 20, 28, Digit, Blue, Normal, None, "8"}, // the page draws it at 20 x 28
    {"uploadnet/9.png", 20, 28, Digit, Blue, Normal, None, "9"}, // the page draws it at 20 x 28

    // Advanced services: phone apps, print-template ordering steps and payment.
    {"advance/手机数据同步-二维码.png", 120, 120, QrCode, Dark, Normal, None},                  // size guessed
    {"advance/item_bk.bmp", 40, 60, Band, Light, Normal, None},                               // size guessed
    {"advance/开通云同步前.png", 300, 200, Picture, Blue, Normal, Cloud, "开通云同步"},         // size guessed
    {"advance/appleuser.png", 200, 70, Picture, Slate, Normal, Phone, "苹果手机用户"},          // size guessed
    {"advance/applelink.png", 80, 80, QrCode, Dark, Normal, None},                            // size guessed
    {"advance/andrioduser.png", 200, 70, Picture, Green, Normal, Phone, "安卓手机用户"},        // size guessed
    {"advance/androidlink.png", 80, 80, QrCode, Dark, Normal, None},                          // size guessed
    {"advance/datasync_normal.bmp", 203, 75, Button, Blue, Normal, Sync, nullptr, 0, AllCorners},
    {"advance/datasync_press.bmp", 203, 75, Button, Blue, Hover, Sync, nullptr, 0, AllCorners},
    {"advance/datasync_down.bmp", 203, 75, Button, Blue, Pressed, Sync, nullptr, 0, AllCorners},
    {"advance/btn_begin_normal.bmp", 140, 40, Button, Orange, Normal, None, "立即使用", 0, AllCorners}, // size guessed
    {"advance/btn_begin_over.bmp", 140, 40, Button, Orange, Hover, None, "立即使用", 0, AllCorners},    // size guessed
    {"advance/btn_begin_down.bmp", 140, 40, Button, Orange, Pressed, None, "立即使用", 0, AllCorners},  // size guessed
    {"advance/btn_qq_normal.bmp", 114, 26, Button, Blue, Normal, Chat, "QQ在线客服", 0, AllCorners},
    {"advance/btn_qq_over.bmp", 114, 26, Button, Blue, Hover, Chat, "QQ在线客服", 0, AllCorners},
    {"advance/btn_qq_down.bmp", 114, 26, Button, Blue, Pressed, Chat, "QQ在线客服", 0, AllCorners},
    {"advance/btn_item_normal.bmp", 90, 28, Button, Slate, Normal, None, nullptr, 0, AllCorners},  // size guessed
    {"advance/btn_item_over.bmp", 90, 28, Button, Slate, Hover, None, nullptr, 0, AllCorners},     // size guessed
    {"advance/btn_item_down.bmp", 90, 28, Button, Slate, Pressed, None, nullptr, 0, AllCorners},   // size guessed
    {"advance/btn_use_normal.bmp", 203, 75, Button, Orange, Normal, Printer, "立即使用", 0, AllCorners},
    {"advance/btn_use_over.bmp", 203, 75, Button, Orange, Hover, Printer, "立即使用", 0, AllCorners},
    {"advance/btn_use_down.bmp", 203, 75, Button, Orange, Pressed, Printer, "立即使用", 0, AllCorners},
    {"advance/pay_normal.bmp", 100, 32, Button, Orange, Normal, None, nullptr, 0, AllCorners},  // size guessed
    {"advance/pay_on.bmp", 100, 32, Button, Orange, Hover, None, nullptr, 0, AllCorners},       // size guessed
    {"advance/pay_press.bmp", 100, 32, Button, Orange, Pressed, None, nullptr, 0, AllCorners},  // size guessed
    {"advance/msg_bk.bmp", 300, 150, Fill, Light, Normal, None, nullptr, 1},                  // size guessed
    {"advance/pay_bk.bmp", 400, 200, Fill, Light, Normal, None, nullptr, 1},                  // size guessed
    {"advance/printmode_item_bk.png", 100, 34, Band, Light, Normal, None},                    // size guessed
    {"advance/printmode_item_normal.png", 100, 34, Band, Light, Hover, None},                 // size guessed
    {"advance/printmode_item_disable.png", 100, 34, Band, Light, Disabled, None},                 // size guessed
    {"advance/sendrequit.png", 16, 16, Icon, Blue, Normal, Mail},     // size guessed
    {"advance/sendneed_normal.png", 16, 16, Icon, Blue, Normal, Document}, // size guessed
    {"advance/sendneed_disable.png", 16, 16, Icon, Grey, Disabled, Document}, // size guessed
    {"advance/buy_normal.png", 16, 16, Icon, Blue, Normal, Money},    // size guessed
    {"advance/buy_disable.png", 16, 16, Icon, Grey, Disabled, Money}, // size guessed
    {"advance/end_normal.png", 16, 16, Icon, Blue, Normal, Tick},     // size guessed
    {"advance/end_disable.png", 16, 16, Icon, Grey, Disabled, Tick},  // size guessed
    {"advance/item_note.PNG", 530, 160, Picture, Orange, Normal, Printer, "专业打印模板设计"}, // size guessed
    {"advance/item_note44.PNG", 425, 32, Picture, Green, Normal, Printer, "模板已设计完成"},  // size guessed

    // Cloud disk backup window.
    {"morvdisk/btn_Backup_1.bmp", 120, 48, Button, Blue, Pressed, Backup, nullptr, 0, AllCorners},  // size guessed
    {"morvdisk/btn_Backup_2.bmp", 120, 48, Button, Blue, Normal, Backup, nullptr, 0, AllCorners},   // size guessed
    {"morvdisk/btn_Backup_3.bmp", 120, 48, Button, Blue, Hover, Backup, nullptr, 0, AllCorners},    // size guessed
    {"morvdisk/btn_Backup_4.bmp", 120, 48, Button, Blue, Disabled, Backup, nullptr, 0, AllCorners}, // size guessed
    {"morvdisk/btn_Restore_1.bmp", 120, 48, Button, Green, Pressed, Sync, nullptr, 0, AllCorners},  // size guessed
    {"morvdisk/btn_Restore_2.bmp", 120, 48, Button, Green, Normal, Sync, nullptr, 0, AllCorners},   // size guessed
    {"morvdisk/btn_Restore_3.bmp", 120, 48, Button, Green, Hover, Sync, nullptr, 0, AllCorners},    // size guessed
    {"morvdisk/btn_Restore_4.bmp", 120, 48, Button, Green, Disabled, Sync, nullptr, 0, AllCorners}, // size guessed
    {"morvdisk/suxia_01.bmp", 90, 90, Picture, Blue, Normal, Cloud},                          // the logo left of the texts
    {"morvdisk/suxia_02.bmp", 280, 90, Fill, Light, Normal, None},                            // stretched under the texts
    {"morvdisk/suxia_03.bmp", 280, 90, Picture, Orange, Normal, Lock},                        // size guessed
    {"morvdisk/suxia_04.bmp", 280, 60, Fill, Light, Normal, None},                            // stretched below it

    // Remote help.
    {"4.0/远程服务/远程服务居中图片.png", 660, 400, Picture, Blue, Normal, Help, "远程协助"},
    {"4.0/远程服务/立即远程默认.png", 199, 42, Button, Orange, Normal, None, "立即远程", 0, AllCorners},
    {"4.0/远程服务/立即远程滑过.png", 199, 42, Button, Orange, Hover, None, "立即远程", 0, AllCorners},
    {"4.0/远程服务/立即远程按下.png", 199, 42, Button, Orange, Pressed, None, "立即远程", 0, AllCorners},

    // Members and text messages.
    {"Member/smsset_bg.png", 100, 100, Fill, Light, Normal, None, nullptr, 1},                // size guessed
    {"Member/backup_bk.bmp", 40, 60, Band, Light, Normal, None},                              // size guessed
    {"Member/Pic_birthday.bmp", 48, 48, Tile, Orange, Normal, Gift, nullptr, 0, AllCorners},  // size guessed
    {"Member/Pic_Carefor.bmp", 48, 48, Tile, Red, Normal, Heart, nullptr, 0, AllCorners},     // size guessed
    {"Member/member_ctrlbg.png", 40, 60, Band, Light, Normal, None},                          // size guessed
    {"Member/close_normal.png", 40, 20, FlatButton, Red, Normal, Cross}, // as the member dialogs place it
    {"Member/close_on.png", 40, 20, FlatButton, Red, Hover, Cross},
    {"Member/close_press.png", 40, 20, FlatButton, Red, Pressed, Cross},
    {"Member/bg_msg.bmp", 500, 400, Fill, Light, Normal, None, nullptr, 1},                   // size guessed
    {"sms/backbarleft.bmp", 10, 30, Band, Slate, Normal, None, nullptr, 0, TopLeftCorner | BottomLeftCorner},   // size guessed
    {"sms/backbarmid.bmp", 10, 30, Band, Slate, Normal, None, nullptr, 2},                                                 // size guessed
    {"sms/backbarRight.bmp", 10, 30, Band, Slate, Normal, None, nullptr, 0, TopRightCorner | BottomRightCorner}, // size guessed
    {"sms/tsbgleft.bmp", 10, 28, Band, Light, Normal, None, nullptr, 0, TopLeftCorner | BottomLeftCorner},      // size guessed
    {"sms/tsbgmid.bmp", 10, 28, Band, Light, Normal, None, nullptr, 2},                                                    // size guessed
    {"sms/tsbgright.bmp", 10, 28, Band, Light, Normal, None, nullptr, 0, TopRightCorner | BottomRightCorner},   // size guessed
    {"sms_mobile.bmp", 120, 200, Picture, Slate, Normal, Phone},                              // size guessed

    // The settings centre: item column, item icons and its pages.
    {"SetCenter/setcenter_task_bg.bmp", 166, 300, Column, Slate, Normal, None},               // size guessed
    {"SetCenter/setcenter_task_item_over_normal.png", 166, 40, Band, Light, Normal, None},    // size guessed
    {"SetCenter/setcenter_task_item_over.png", 166, 40, Band, Light, Hover, None},            // size guessed
    {"SetCenter/setcenter_task_selected.png", 166, 40, Band, Blue, Pressed, None},            // size guessed
    {"SetCenter/setcenter_shopinfo_normal.png", 130, 20, Icon, Slate, Normal, Shop, "店铺信息"}, // size guessed
    {"SetCenter/setcenter_shopinfo_on.png", 130, 20, Icon, Light, Normal, Shop, "店铺信息"}, // size guessed
    {"SetCenter/setcenter_systeminfo_normal.png", 130, 20, Icon, Slate, Normal, Gear, "系统设置"}, // size guessed
    {"SetCenter/setcenter_systeminfo_on.png", 130, 20, Icon, Light, Normal, Gear, "系统设置"}, // size guessed
    {"SetCenter/setcenter_userinfo_normal.png", 130, 20, Icon, Slate, Normal, Person, "用户管理"}, // size guessed
    {"SetCenter/setcenter_userinfo_on.png", 130, 20, Icon, Light, Normal, Person, "用户管理"}, // size guessed
    {"SetCenter/setcenter_psw_normal.png", 130, 20, Icon, Slate, Normal, Lock, "修改密码"}, // size guessed
    {"SetCenter/setcenter_psw_on.png", 130, 20, Icon, Light, Normal, Lock, "修改密码"}, // size guessed
    {"SetCenter/setcenter_backup_normal.png", 130, 20, Icon, Slate, Normal, Backup, "数据备份与恢复"}, // size guessed
    {"SetCenter/setcenter_backup_on.png", 130, 20, Icon, Light, Normal, Backup, "数据备份与恢复"}, // size guessed
    {"SetCenter/setcenter_import_dbone_normal.png", 130, 20, Icon, Slate, Normal, Box, "导入青禾簿账套"}, // size guessed
    {"SetCenter/setcenter_import_dbone_on.png", 130, 20, Icon, Light, Normal, Box, "导入青禾簿账套"}, // size guessed
    {"SetCenter/setcenter_migrate_normal.png", 130, 20, Icon, Slate, Normal, Sync, "迁移到青禾簿"}, // size guessed
    {"SetCenter/setcenter_migrate_on.png", 130, 20, Icon, Light, Normal, Sync, "迁移到青禾簿"}, // size guessed
    {"SetCenter/setcenter_cleardata_normal.png", 130, 20, Icon, Slate, Normal, Document, "数据清空与转结"}, // size guessed
    {"SetCenter/setcenter_cleardata_on.png", 130, 20, Icon, Light, Normal, Document, "数据清空与转结"}, // size guessed
    {"SetCenter/setcenter_message_normal.png", 20, 20, Icon, Slate, Normal, Mail},            // size guessed
    {"SetCenter/setcenter_message_on.png", 20, 20, Icon, Blue, Normal, Mail},                 // size guessed
    {"SetCenter/setcenter_bg.jpg", 400, 300, Picture, Light, Normal, None},                   // size guessed
    {"SetCenter/setcenter_save_normal.bmp", 90, 30, Button, Blue, Normal, None, "保 存", 0, AllCorners}, // size guessed
    {"SetCenter/setcenter_save_press.bmp", 90, 30, Button, Blue, Pressed, None, "保 存", 0, AllCorners}, // size guessed
    {"SetCenter/setcenter_save_on.bmp", 90, 30, Button, Blue, Hover, None, "保 存", 0, AllCorners},      // size guessed
    {"SetCenter/setcenter_loading.gif", 32, 16, Spinner, Blue, Normal, None, nullptr, 8},     // size guessed
    // The backup page's 网络备份: the button is the picture, words and all, at its 90 by 28.
    {"SetCenter/setcenter_back_normal.bmp", 90, 28, Button, Blue, Normal, Backup, "网络备份", 0, AllCorners},
    {"SetCenter/setcenter_back_press.bmp", 90, 28, Button, Blue, Pressed, Backup, "网络备份", 0, AllCorners},
    {"SetCenter/setcenter_back_on.bmp", 90, 28, Button, Blue, Hover, Backup, "网络备份", 0, AllCorners},
    {"SetCenter/migrate_main.bmp", 440, 140, Picture, Blue, Normal, Sync, "数据迁移"},        // the page's picture area
    {"SetCenter/setcenter_import.png", 300, 60, Picture, Blue, Normal, Box, "导入旧版数据"},   // size guessed
    {"SetCenter/setcenter_import_normal.bmp", 120, 36, Button, Blue, Normal, Box, "导 入", 0, AllCorners}, // size guessed
    {"SetCenter/setcenter_import_on.bmp", 120, 36, Button, Blue, Hover, Box, "导 入", 0, AllCorners},      // size guessed
    {"SetCenter/setcenter_import_press.bmp", 120, 36, Button, Blue, Pressed, Box, "导 入", 0, AllCorners}, // size guessed
    {"backup.png", 64, 64, Tile, Green, Normal, Backup, nullptr, 0, AllCorners},              // size guessed
    {"普通.bmp", 100, 32, Button, Blue, Normal, None, nullptr, 0, AllCorners},                // size guessed
    {"划过.bmp", 100, 32, Button, Blue, Hover, None, nullptr, 0, AllCorners},                 // size guessed
    {"点击.bmp", 100, 32, Button, Blue, Pressed, None, nullptr, 0, AllCorners},               // size guessed
    {"直接确认.bmp", 100, 32, Button, Blue, Focus, None, nullptr, 0, AllCorners},             // size guessed
    {"禁止.bmp", 100, 32, Button, Blue, Disabled, None, nullptr, 0, AllCorners},              // size guessed
    {"save_ok.bmp", 20, 20, Icon, Green, Normal, Pass, nullptr, 0, AllCorners},               // size guessed
    {"wizard_bk.bmp", 550, 358, Picture, Light, Normal, None},
    {"logo_64.bmp", 64, 64, Tile, Blue, Normal, Shop, nullptr, 0, AllCorners},
    {"lock_bk.bmp", 400, 300, Picture, Light, Normal, None},                                  // size guessed; plain: the lock page draws its texts over it
    {"setcenter_title.bmp", 40, 30, Band, Slate, Normal, None},                               // size guessed
    {"setcenter_btn_normal.bmp", 80, 26, Button, Slate, Normal, None, nullptr, 0, AllCorners},   // size guessed
    {"setcenter_btn_over.bmp", 80, 26, Button, Slate, Hover, None, nullptr, 0, AllCorners},      // size guessed
    {"setcenter_btn_down.bmp", 80, 26, Button, Slate, Pressed, None, nullptr, 0, AllCorners},    // size guessed
    {"setcenter_btn_focus.bmp", 80, 26, Button, Slate, Focus, None, nullptr, 0, AllCorners},     // size guessed
    {"setcenter_btn_disable.bmp", 80, 26, Button, Slate, Disabled, None, nullptr, 0, AllCorners}, // size guessed
    {"btn_arrow_normal.bmp", 20, 26, Button, Slate, Normal, ArrowDown, nullptr, 0, AllCorners},   // size guessed
    {"btn_arrow_over.bmp", 20, 26, Button, Slate, Hover, ArrowDown, nullptr, 0, AllCorners},      // size guessed
    {"btn_arrow_down.bmp", 20, 26, Button, Slate, Pressed, ArrowDown, nullptr, 0, AllCorners},    // size guessed
    {"btn_arrow_focus.bmp", 20, 26, Button, Slate, Focus, ArrowDown, nullptr, 0, AllCorners},     // size guessed
    {"btn_arrow_disable.bmp", 20, 26, Button, Slate, Disabled, ArrowDown, nullptr, 0, AllCorners}, // size guessed

    // Online shop synchronisation menu.
    {"taobao/默认状态背景.png", 160, 40, Band, Light, Normal, None},                           // size guessed
    {"taobao/当前状态背景.png", 160, 40, Band, Light, Hover, None}, // light, under the blue bold text
    {"taobao/网店信息同步.png", 16, 16, Icon, Slate, Normal, Shop}, // at x 30, before the text at 50
    {"taobao/宝贝数据同步.png", 16, 16, Icon, Slate, Normal, Box}, // at x 30, before the text at 50
    {"taobao/订单数据同步.png", 16, 16, Icon, Slate, Normal, Document}, // at x 30, before the text at 50
    {"taobao/退款数据同步.png", 16, 16, Icon, Slate, Normal, Money}, // at x 30, before the text at 50
    {"taobao/网店信息同步1.png", 16, 16, Icon, Blue, Normal, Shop}, // at x 30, before the text at 50
    {"taobao/宝贝数据同步1.png", 16, 16, Icon, Blue, Normal, Box}, // at x 30, before the text at 50
    {"taobao/订单数据同步1.png", 16, 16, Icon, Blue, Normal, Document}, // at x 30, before the text at 50
    {"taobao/退款数据同步1.png", 16, 16, Icon, Blue, Normal, Money}, // at x 30, before the text at 50

    // The app centre page.
    {"appStroe/管理停用.bmp", 200, 25, Button, Grey, Normal, Minus, "停用应用", 0, AllCorners}, // the manage mode sign, drawn as it is
    {"appStroe/管理启用.bmp", 200, 25, Button, Green, Normal, Tick, "启用应用", 0, AllCorners},
    {"appStroe/取消_普通.bmp", 72, 26, Button, Slate, Normal, None, nullptr, 0, AllCorners},  // size guessed
    {"appStroe/取消_划过.bmp", 72, 26, Button, Slate, Hover, None, nullptr, 0, AllCorners},   // size guessed
    {"appStroe/取消_点击.bmp", 72, 26, Button, Slate, Pressed, None, nullptr, 0, AllCorners}, // size guessed
    {"appStroe/普通.bmp", 72, 26, Button, Blue, Normal, None, nullptr, 0, AllCorners},        // size guessed
    {"appStroe/划过.bmp", 72, 26, Button, Blue, Hover, None, nullptr, 0, AllCorners},         // size guessed
    {"appStroe/点击.bmp", 72, 26, Button, Blue, Pressed, None, nullptr, 0, AllCorners},       // size guessed
    {"appStroe/To_appstore_normal.bmp", 200, 120, Button, Light, Normal, Shop, "去应用商店看看", 0, AllCorners}, // size guessed
    {"appStroe/To_appstore_on.bmp", 200, 120, Button, Light, Hover, Shop, "去应用商店看看", 0, AllCorners},     // size guessed
    {"appStroe/To_appstore_press.bmp", 200, 120, Button, Light, Pressed, Shop, "去应用商店看看", 0, AllCorners}, // size guessed
    {"appStroe/管理_NORMAL.bmp", 60, 26, Button, Slate, Normal, Gear, "管理", 0, AllCorners},  // size guessed
    {"appStroe/管理_Press.bmp", 60, 26, Button, Slate, Hover, Gear, "管理", 0, AllCorners},    // size guessed
    {"appStroe/管理_ON.bmp", 60, 26, Button, Slate, Pressed, Gear, "管理", 0, AllCorners},     // size guessed
    {"appStroe/gostore_normal.bmp", 90, 26, Button, Orange, Normal, Shop, "应用商店", 0, AllCorners}, // size guessed
    {"appStroe/gostore_on.bmp", 90, 26, Button, Orange, Hover, Shop, "应用商店", 0, AllCorners},      // size guessed
    {"appStroe/gostore_press.bmp", 90, 26, Button, Orange, Pressed, Shop, "应用商店", 0, AllCorners}, // size guessed

    // Member services page: tiles with their logos, and the forum post button.
    {"4.0/会员尊享/客户积分管理.png", 48, 48, Tile, Orange, Normal, Star, nullptr, 0, AllCorners},  // size guessed
    {"4.0/会员尊享/手机数据同步.png", 48, 48, Tile, Blue, Normal, Phone, nullptr, 0, AllCorners},   // size guessed
    {"4.0/会员尊享/云同步.png", 48, 48, Tile, Blue, Normal, Cloud, nullptr, 0, AllCorners},         // size guessed
    {"4.0/会员尊享/安全备份服务.png", 48, 48, Tile, Green, Normal, Backup, nullptr, 0, AllCorners}, // size guessed
    {"4.0/会员尊享/手机端.png", 48, 48, Tile, Slate, Normal, Phone, nullptr, 0, AllCorners},        // size guessed
    {"4.0/会员尊享/selected_bg.png", 120, 110, Button, Light, Normal, None, nullptr, 0, AllCorners}, // size guessed
    {"4.0/会员尊享/selected.png", 120, 110, Button, Blue, Hover, None, nullptr, 0, AllCorners},      // size guessed
    {"4.0/会员尊享/发表到论坛-默认.png", 120, 32, Button, Blue, Normal, Chat, "发表到论坛", 0, AllCorners}, // size guessed
    {"4.0/会员尊享/发表到论坛-滑过.png", 120, 32, Button, Blue, Hover, Chat, "发表到论坛", 0, AllCorners},  // size guessed
    {"4.0/会员尊享/发表到论坛-按下.png", 120, 32, Button, Blue, Pressed, Chat, "发表到论坛", 0, AllCorners}, // size guessed

    // Upgrade notice.
    {"UpdateMsb/buy/buy_normal.png", 100, 32, Button, Orange, Normal, None, nullptr, 0, AllCorners}, // size guessed
    {"UpdateMsb/buy/buy_on.png", 100, 32, Button, Orange, Hover, None, nullptr, 0, AllCorners},      // size guessed
    {"UpdateMsb/buy/buy_press.png", 100, 32, Button, Orange, Pressed, None, nullptr, 0, AllCorners}, // size guessed
    {"UpdateMsb/try/try_normal.png", 100, 32, Button, Blue, Normal, None, nullptr, 0, AllCorners},   // size guessed
    {"UpdateMsb/try/try_on.png", 100, 32, Button, Blue, Hover, None, nullptr, 0, AllCorners},        // size guessed
    {"UpdateMsb/try/try_press.png", 100, 32, Button, Blue, Pressed, None, nullptr, 0, AllCorners},   // size guessed

    // The store check-up: start and cancel, results, the turning strip, score digits and the item rows.
    {"StoreTest/btnS_Normal.bmp", 160, 50, Button, Green, Normal, Heart, "开始体检", 0, AllCorners}, // size guessed
    {"StoreTest/btnS_Over.bmp", 160, 50, Button, Green, Hover, Heart, "开始体检", 0, AllCorners},    // size guessed
    {"StoreTest/btnS_Press.bmp", 160, 50, Button, Green, Pressed, Heart, "开始体检", 0, AllCorners}, // size guessed
    {"StoreTest/btnC_Normal.bmp", 100, 36, Button, Slate, Normal, None, "取 消", 0, AllCorners},    // size guessed
    {"StoreTest/btnC_Over.bmp", 100, 36, Button, Slate, Hover, None, "取 消", 0, AllCorners},       // size guessed
    {"StoreTest/btnC_Press.bmp", 100, 36, Button, Slate, Pressed, None, "取 消", 0, AllCorners},    // size guessed
    {"StoreTest/m_StartMain.png", 106, 109, Picture, Green, Normal, Heart},                   // the page draws it at 106 x 109
    {"StoreTest/StoreTestBg.png", 544, 106, Picture, Light, Normal, None},                    // the page draws it at 544 x 106
    {"StoreTest/StoreTestStop.png", 111, 105, Picture, Grey, Normal, Cross},                  // the page draws it at 111 x 105
    {"StoreTest/Result1.png", 111, 105, Picture, Red, Normal, Warning},                       // the page draws it at 111 x 105
    {"StoreTest/Result2.png", 111, 105, Picture, Orange, Normal, Info},                       // the page draws it at 111 x 105
    {"StoreTest/Result3.png", 111, 105, Picture, Green, Normal, Pass},                        // the page draws it at 111 x 105
    {"StoreTest/StoreTest.png", 1500, 150, Spinner, Green, Normal, None, nullptr, 10},
    {"StoreTest/ResultNumber.png", 180, 72, DigitSheet, Green, Normal, None, nullptr, 3},
    {"StoreTest/Btn_BBS.png", 36, 36, Icon, Blue, Normal, Chat},                              // the panel places it at 36 x 36
    {"StoreTest/Btn_HELP.png", 36, 36, Icon, Blue, Normal, Help},                             // the panel places it at 36 x 36
    {"StoreTest/Btn_QA.png", 36, 36, Icon, Blue, Normal, Question},                           // the panel places it at 36 x 36
    {"StoreTest/btn_Normal.bmp", 52, 20, Button, Slate, Normal, None, nullptr, 0, AllCorners},
    {"StoreTest/btn_Over.bmp", 52, 20, Button, Slate, Hover, None, nullptr, 0, AllCorners},
    {"StoreTest/btn_Press.bmp", 52, 20, Button, Slate, Pressed, None, nullptr, 0, AllCorners},
    {"StoreTest/StoreTestTipOK.bmp", 12, 13, Icon, Green, Normal, Pass, nullptr, 0, AllCorners},
    {"StoreTest/StoreTestTip.bmp", 12, 13, Icon, Blue, Normal, Info, nullptr, 0, AllCorners},
    {"StoreTest/StoreTestTipWarnning.png", 12, 13, Icon, Orange, Normal, Warning},
    // The gallery's second controls page: the style buttons' and the item strip's icons.
    {"gallery/icon_save.png", 16, 16, Icon, Blue, Normal, Save},
    {"gallery/icon_save_hot.png", 16, 16, Icon, Orange, Hover, Save},
    {"gallery/icon_sale.png", 16, 16, Icon, Green, Normal, Money},
    {"gallery/icon_buy.png", 16, 16, Icon, Blue, Normal, Shop},
    {"gallery/icon_stock.png", 16, 16, Icon, Orange, Normal, Box},
    {"coolsb.bmp", 120, 120, ScrollSheet, Slate, Normal, None},

    // Questions to the forum.
    {"QAHead.bmp", 72, 72, Picture, Blue, Normal, Question},                                  // left of the greeting, above the title
    {"QA_BBS.bmp", 200, 60, Picture, Green, Normal, Chat, "已发表到论坛"},                     // size guessed

    // The gallery's category tree: its background picture, two action icons and a child marker.
    {"gallery/tree_back.bmp", 120, 90, Picture, Light, Normal, Shop},
    {"gallery/tree_edit.png", 12, 12, Icon, Blue, Normal, Gear},
    {"gallery/tree_delete.png", 12, 12, Icon, Red, Normal, Cross},
    {"gallery/tree_new.png", 12, 12, Icon, Green, Normal, Star},
    // The gallery's button-strip menu: the header's 32 x 32 icon and the items' icons (drawn at 16 x 16).
    {"gallery/stripmenu_header.png", 32, 32, Tile, Blue, Normal, Shop},
    {"gallery/stripmenu_sale.png", 32, 32, Tile, Green, Normal, Money},
    {"gallery/stripmenu_purchase.png", 32, 32, Tile, Orange, Normal, Box},
    {"gallery/stripmenu_goods.png", 32, 32, Tile, Slate, Normal, Grid},
    {"gallery/stripmenu_reports.png", 32, 32, Tile, Red, Normal, Chart},
    // The gallery's tab strip (its tabs take whatever pictures their caller names): a 314 x 30 ground,
    // 80 x 26 tabs, the 9 x 9 close box and the 16 x 16 scroll buttons in their three states.
    {"gallery/tab_back.bmp", 314, 30, Band, Light, Normal, None, nullptr, 1},
    {"gallery/tab_normal.bmp", 80, 26, Band, Slate, Normal, None, nullptr, 0, TopCorners},
    {"gallery/tab_hot.bmp", 80, 26, Band, Slate, Hover, None, nullptr, 0, TopCorners},
    {"gallery/tab_selected.bmp", 80, 26, Band, Blue, Normal, None, nullptr, 0, TopCorners},
    {"gallery/tab_close.bmp", 9, 9, Icon, Slate, Normal, Cross},
    {"gallery/tab_close_hot.bmp", 9, 9, Icon, Red, Normal, Cross},
    {"gallery/tab_left_0.bmp", 16, 16, Button, Slate, Normal, ArrowLeft, nullptr, 0, AllCorners},
    {"gallery/tab_left_1.bmp", 16, 16, Button, Slate, Hover, ArrowLeft, nullptr, 0, AllCorners},
    {"gallery/tab_left_2.bmp", 16, 16, Button, Slate, Pressed, ArrowLeft, nullptr, 0, AllCorners},
    {"gallery/tab_right_0.bmp", 16, 16, Button, Slate, Normal, ArrowRight, nullptr, 0, AllCorners},
    {"gallery/tab_right_1.bmp", 16, 16, Button, Slate, Hover, ArrowRight, nullptr, 0, AllCorners},
    {"gallery/tab_right_2.bmp", 16, 16, Button, Slate, Pressed, ArrowRight, nullptr, 0, AllCorners},
    // The gallery's skinned menu, numbered bitmaps (magenta keyed): toolbar 34100's strip of four 16 x 16
    // pictures (save, preview, backup, mail), single pictures 34111..34114 (new, open, sheet, refresh) and
    // the check marks 34121 (unselected) and 34122 (selected).
    {"res/34100.bmp", 64, 16, IconStrip, Blue, Normal, Save, nullptr, 4},
    {"res/34111.bmp", 16, 16, Icon, Green, Normal, Plus},
    {"res/34112.bmp", 16, 16, Icon, Blue, Normal, Document},
    {"res/34113.bmp", 16, 16, Icon, Green, Normal, Grid},
    {"res/34114.bmp", 16, 16, Icon, Orange, Normal, Sync},
    {"res/34121.bmp", 16, 16, Check, Blue, Normal, Tick},
    {"res/34122.bmp", 16, 16, Check, Blue, Hover, Tick},
};

} // namespace

std::span<const SkinEntry> skinTable()
{
    return kTable;
}

} // namespace skingen
