# The PlugBoleto integration: its JSON documents (no Qt), and the client against the local
# stand-in of the service on 127.0.0.1 with a demo ERP database.
add_executable(plugboleto_json_tests unit/plugboleto/json_plugboleto_test.cpp)
target_link_libraries(plugboleto_json_tests PRIVATE qv_plugboleto_json GTest::gtest_main quelvora_warnings)
gtest_discover_tests(plugboleto_json_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS sem_tela)
