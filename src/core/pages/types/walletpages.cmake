# Wallet page objects: create, import, open and export a wallet, show its address
target_sources(vlywallet_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/walletpagesteps.h ${CMAKE_CURRENT_LIST_DIR}/walletpagesteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/newwalletpage.h ${CMAKE_CURRENT_LIST_DIR}/newwalletpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/importfromfilepage.h ${CMAKE_CURRENT_LIST_DIR}/importfromfilepage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/importfrommnemonicpage.h ${CMAKE_CURRENT_LIST_DIR}/importfrommnemonicpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/importfrompkpage.h ${CMAKE_CURRENT_LIST_DIR}/importfrompkpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exportprivatekeypage.h ${CMAKE_CURRENT_LIST_DIR}/exportprivatekeypage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/receivepage.h ${CMAKE_CURRENT_LIST_DIR}/receivepage.cpp
)
