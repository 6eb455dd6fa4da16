add_library(tinkerbay_warnings INTERFACE)
target_compile_options(tinkerbay_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
