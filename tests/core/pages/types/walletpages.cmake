# Wallet page objects
foreach(page newwalletpage importfromfilepage importfrommnemonicpage importfrompkpage exportprivatekeypage receivepage)
  vly_add_test(tst_${page} SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_${page}.cpp ${CMAKE_CURRENT_LIST_DIR}/walletpagetestsupport.h)
endforeach()
