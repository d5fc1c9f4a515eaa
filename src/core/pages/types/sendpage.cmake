# Send page: coin send, asset send and the asset-transfer payload
target_sources(vlywallet_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sendpage.h ${CMAKE_CURRENT_LIST_DIR}/sendpage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sendtexts.h
  ${CMAKE_CURRENT_LIST_DIR}/sendscripts.h ${CMAKE_CURRENT_LIST_DIR}/sendscripts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transactionsigner.h ${CMAKE_CURRENT_LIST_DIR}/transactionsigner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assettransferpayload.h ${CMAKE_CURRENT_LIST_DIR}/assettransferpayload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assetssendhelper.h ${CMAKE_CURRENT_LIST_DIR}/assetssendhelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/coinsendbuilder.h ${CMAKE_CURRENT_LIST_DIR}/coinsendbuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assetsendbuilder.h ${CMAKE_CURRENT_LIST_DIR}/assetsendbuilder.cpp
)
