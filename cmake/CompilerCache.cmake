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
