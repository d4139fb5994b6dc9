# Tests of the client dataset, the database layer, the use cases (label "dados") and the screens
# (label "ui", run on the offscreen platform). Each SQL test opens its own in-memory database.
add_library(qv_teste_core OBJECT support/main_core.cpp)
target_link_libraries(qv_teste_core PUBLIC Qt6::Core GTest::gtest)

add_executable(dados_tests
  unit/dataset/client_dataset_test.cpp
  unit/data/provedor_sql_test.cpp
  unit/app/documentos_test.cpp
  unit/app/pesquisa_test.cpp)
target_include_directories(dados_tests PRIVATE support)
target_link_libraries(dados_tests PRIVATE qv_teste_core qv_data qv_app GTest::gtest quelvora_warnings)
gtest_discover_tests(dados_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS dados)

# Screen tests on the offscreen platform; screenshots go to <build>/telas.
add_library(qv_teste_gui OBJECT support/main_gui.cpp)
target_link_libraries(qv_teste_gui PUBLIC Qt6::Widgets GTest::gtest)
add_executable(ui_tests
  ui/widgets_test.cpp
  ui/telas_base_test.cpp
  ui/pesquisa_test.cpp
  ui/preview_test.cpp
  ui/arquivo_remessa_test.cpp
  ui/arquivo_remessa_detalhe_test.cpp)
target_include_directories(ui_tests PRIVATE support)
target_compile_definitions(ui_tests PRIVATE QUELVORA_TELAS_DIR="${CMAKE_BINARY_DIR}/telas")
target_link_libraries(ui_tests PRIVATE qv_teste_gui qv_ui qv_data qv_erp qv_servidor_nfe Qt6::Test Qt6::Sql GTest::gtest quelvora_warnings)
gtest_discover_tests(ui_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ui ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# Use cases of the remittance list on a demo ERP database, and the XML sending against the
# electronic-document server stand-in.
add_executable(remessa_lista_tests
  unit/remittance/identificadores_test.cpp
  unit/remittance/notificacoes_test.cpp
  unit/remittance/lista_remessas_test.cpp
  unit/remittance/envio_xml_test.cpp
  unit/remittance/detalhe_remessa_test.cpp)
target_include_directories(remessa_lista_tests PRIVATE support)
pkg_check_modules(LIBZIP_TESTE REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(remessa_lista_tests PRIVATE qv_teste_core qv_lista_remessas qv_data qv_session qv_erp
                      qv_servidor_nfe PkgConfig::LIBZIP_TESTE GTest::gtest quelvora_warnings)
gtest_discover_tests(remessa_lista_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS dados)

# The host path: the tool loads the library and walks list -> new -> detail -> back.
add_test(NAME tela_roteiro
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/tela_roteiro.sh $<TARGET_FILE:quelvora_cli> ${CMAKE_BINARY_DIR}/telas/roteiro)
set_tests_properties(tela_roteiro PROPERTIES LABELS ui TIMEOUT 120)

# The screen exports through dlopen, with no application object in the test process.
add_executable(abi_telas_tests abi/telas_test.cpp)
target_link_libraries(abi_telas_tests PRIVATE qv_erp qv_session Qt6::Widgets GTest::gtest_main ${CMAKE_DL_LIBS}
                      quelvora_warnings)
target_compile_definitions(abi_telas_tests PRIVATE QUELVORA_BIBLIOTECA="$<TARGET_FILE:quelvora>")
add_dependencies(abi_telas_tests quelvora)
gtest_discover_tests(abi_telas_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ui ENVIRONMENT QT_QPA_PLATFORM=offscreen)
