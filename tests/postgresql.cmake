# The database tests on the PostgreSQL stand-in of the ERP's server (label "postgresql"; the ones on
# the embedded database carry "sqlite"). CTest starts a throwaway cluster before them and stops it
# after them (tools/postgresql_teste.sh); each test program makes a database of its own on it.
set(QV_PG_PASTA ${CMAKE_CURRENT_BINARY_DIR}/postgresql)
add_test(NAME postgresql_inicia COMMAND bash ${PROJECT_SOURCE_DIR}/tools/postgresql_teste.sh inicia ${QV_PG_PASTA})
add_test(NAME postgresql_para COMMAND bash ${PROJECT_SOURCE_DIR}/tools/postgresql_teste.sh para ${QV_PG_PASTA})
set_tests_properties(postgresql_inicia PROPERTIES FIXTURES_SETUP postgresql LABELS postgresql)
set_tests_properties(postgresql_para PROPERTIES FIXTURES_CLEANUP postgresql LABELS postgresql)

# quelvora_postgresql_test(<test name> <command...>): a test that needs the cluster.
function(quelvora_postgresql_test nome)
  add_test(NAME ${nome} COMMAND ${ARGN})
  set_tests_properties(${nome} PROPERTIES FIXTURES_REQUIRED postgresql LABELS postgresql
                       ENVIRONMENT "QUELVORA_PG_PASTA=${QV_PG_PASTA};QUELVORA_CONFIG=/nonexistent/quelvora.conf;QUELVORA_TESTE_BACKEND=postgresql")
endfunction()

add_executable(sessao_postgresql_tests unit/session/postgresql_test.cpp)
target_include_directories(sessao_postgresql_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(sessao_postgresql_tests PRIVATE qv_session GTest::gtest_main quelvora_warnings)
quelvora_postgresql_test(sessao_postgresql sessao_postgresql_tests)

# The session suite and the return lookups' suite run on both back ends: the same programs, here
# each as one test on the server (one template database per program, a copy per test that
# changes data), with the tests that need no database left out.
target_include_directories(sessao_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_include_directories(sessao_retorno_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)
# The title query and generation cases (a database copy each) run beside the rest.
quelvora_postgresql_test(sessao_tests_postgresql sessao_tests
  --gtest_filter=-FormataCodigoCedente.*:FormataDataRemessa.*:Modulos.*:NossoNumero.*:Arredonda*:*/Arredonda.*:Datas.*:FormataNumero.*:*/FormataNumero.*:Traducao*:Configuracao.*:EmpresaPadrao.*:Parametros.*:SenhaPapel.*:*/EmpresaPadrao.*:*/SenhaPapel.*:Substitui*:*/Substitui.*:SeparaCampos.*:Identificadores.*:Titulos.*:MensagemBoletoBanco.*)
quelvora_postgresql_test(sessao_remessas_postgresql sessao_tests --gtest_filter=Titulos.*:MensagemBoletoBanco.*)
quelvora_postgresql_test(sessao_retorno_tests_postgresql sessao_retorno_tests)

# Sessions of separate processes at once, on both back ends: two users pressing "Novo" on one
# account, two generations of one remittance, a return imported while a generation runs.
add_executable(concorrencia_lado concorrencia/lado.cpp)
target_link_libraries(concorrencia_lado PRIVATE qv_lista_remessas qv_session qv_data quelvora_warnings)
add_test(NAME concorrencia_sqlite
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/concorrencia/concorrencia.py sqlite
                 $<TARGET_FILE:quelvora_cli> $<TARGET_FILE:concorrencia_lado>)
set_tests_properties(concorrencia_sqlite PROPERTIES LABELS "sqlite;concorrencia"
                     ENVIRONMENT "QUELVORA_CONFIG=/nonexistent/quelvora.conf")
quelvora_postgresql_test(concorrencia_postgresql python3 ${CMAKE_CURRENT_SOURCE_DIR}/concorrencia/concorrencia.py
                         postgresql $<TARGET_FILE:quelvora_cli> $<TARGET_FILE:concorrencia_lado>)
set_tests_properties(concorrencia_postgresql PROPERTIES LABELS "postgresql;concorrencia")

# The embedded database's tests of the session and of the return lookups carry the label "sqlite"
# (set once CTest has listed the tests gtest_discover_tests found).
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/rotulos_sqlite.cmake [==[
foreach(teste IN LISTS sessao_tests_TESTS sessao_retorno_tests_TESTS)
  set_tests_properties("${teste}" PROPERTIES LABELS "sem_tela;sqlite")
endforeach()
]==])
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/rotulos_sqlite.cmake)

# The longest of them starts first, so that the others run beside it.
set_tests_properties(sessao_remessas_postgresql PROPERTIES COST 1000)
