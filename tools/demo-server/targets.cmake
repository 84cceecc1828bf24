# Everything but main in a library, so tests can run the back office in-process.
add_library(demoserver STATIC
  body_budget.cpp
  catalogue.cpp
  control_api.cpp
  credentials.cpp
  customer_book.cpp
  demo_json.cpp
  demo_server.cpp
  demo_state.cpp
  fault_injection.cpp
  http_message.cpp
  http_request_parser.cpp
  http_server.cpp
  operations.cpp
  ops_account.cpp
  ops_cash.cpp
  ops_catalogue.cpp
  ops_common.cpp
  ops_customers.cpp
  ops_orders.cpp
  placeholder_image.cpp
  product_picture.cpp
  recorder.cpp
  seed_data.cpp)
target_include_directories(demoserver PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(demoserver PUBLIC Qt6::Core Qt6::Network nlohmann_json::nlohmann_json)
pos_set_warnings(demoserver)

add_executable(demo-server main.cpp)
target_link_libraries(demo-server PRIVATE demoserver)
pos_set_warnings(demo-server)
