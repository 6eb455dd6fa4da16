# Every build goes through ccache when it is installed. Checkouts in other folders (a second
# clone, CI's fresh clone) share the cache: paths under the source folder are hashed relative to
# it, and the compile folder is left out of the hash. The precompiled headers need the
# sloppiness ccache documents for them.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
    CCACHE_NOHASHDIR=true
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CCACHE_PROGRAM})
endif()

# Qt Test gives every test the absolute source and build folders as macros (for QFINDTESTDATA,
# which the tests do not use); they would make every test compile differently in each checkout.
function(tinkerbay_drop_checkout_paths target)
  get_target_property(definitions ${target} INTERFACE_COMPILE_DEFINITIONS)
  if(definitions)
    list(FILTER definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
    set_target_properties(${target} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${definitions}")
  endif()
endfunction()
