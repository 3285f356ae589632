# The online shop: the gateway client and its replies, the window with the sign-in.
target_sources(oxamain_onlineshop PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShopGateway.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GatewayReplies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopWorker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopPageFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBMenuWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBMenuWndSignIn.cpp)
# The shop and orders pages.
target_sources(oxamain_onlineshop PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TBShopDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBOrderDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBOrderDlgRead.cpp)
# The delivery dialog: the fields, the gateway, the sales bill and the buyer's notice.
target_sources(oxamain_onlineshop PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DeliverRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoticeRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBDeliverDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBDeliverDlgConfirm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBDeliverDlgGateway.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBDeliverDlgBill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBDeliverDlgNotice.cpp)
# The items and refunds pages.
target_sources(oxamain_onlineshop PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ItemRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBProdDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBProdDlgRead.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBProdDlgLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefundRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBRefundDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TBRefundDlgBill.cpp)
