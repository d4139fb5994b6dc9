# The PlugBoleto integration: its JSON documents (no Qt), and the client against the local
# stand-in of the service on 127.0.0.1 with a demo ERP database.
add_executable(plugboleto_json_tests unit/plugboleto/json_plugboleto_test.cpp)
target_link_libraries(plugboleto_json_tests PRIVATE qv_plugboleto_json GTest::gtest_main quelvora_warnings)
gtest_discover_tests(plugboleto_json_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS sem_tela)

add_executable(plugboleto_cliente_tests unit/plugboleto/cliente_plugboleto_test.cpp
  unit/plugboleto/assistente_plugboleto_test.cpp)
target_include_directories(plugboleto_cliente_tests PRIVATE support)
target_link_libraries(plugboleto_cliente_tests PRIVATE qv_teste_core qv_remessa_plugboleto qv_lista_remessas qv_data qv_session qv_erp
                      qv_servidor_plugboleto GTest::gtest quelvora_warnings)
gtest_discover_tests(plugboleto_cliente_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS dados)

# The screens' side: the progress box and its cancel button, the boxes, the wizard (offscreen).
add_executable(plugboleto_ui_tests ui/interacao_plugboleto_test.cpp ui/remessa_plugboleto_test.cpp)
target_include_directories(plugboleto_ui_tests PRIVATE support)
target_compile_definitions(plugboleto_ui_tests PRIVATE QUELVORA_TELAS_DIR="${CMAKE_BINARY_DIR}/telas")
target_link_libraries(plugboleto_ui_tests PRIVATE qv_teste_gui qv_ui qv_data qv_session qv_erp qv_servidor_plugboleto Qt6::Sql GTest::gtest quelvora_warnings)
gtest_discover_tests(plugboleto_ui_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ui ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The tool sends the demo's PlugBoleto remittances to the stand-in.
add_test(NAME cli_plugboleto COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integracao/cli_plugboleto.sh $<TARGET_FILE:quelvora_cli>)
set_tests_properties(cli_plugboleto PROPERTIES LABELS dados TIMEOUT 120)
