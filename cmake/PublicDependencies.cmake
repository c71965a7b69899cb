# What the public headers need. Read by this build and, once installed, by every host's.

find_package(Threads REQUIRED)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Xml)
find_package(Boost 1.74 REQUIRED COMPONENTS thread)
find_package(log4cxx CONFIG REQUIRED)

if(NOT TARGET ksenv::bson)
    find_path(KSENV_BSON_INCLUDE_DIR mongo/bson/bson.h REQUIRED)
    find_library(KSENV_BSON_LIBRARY mongoclient REQUIRED)
    add_library(ksenv::bson UNKNOWN IMPORTED)
    set_target_properties(ksenv::bson PROPERTIES
        IMPORTED_LOCATION "${KSENV_BSON_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${KSENV_BSON_INCLUDE_DIR}")
endif()

# Headers only: Debian's luabind binary is built for Lua 5.2 and must not meet Lua 5.1 in one process.
if(NOT TARGET ksenv::luabind)
    find_path(KSENV_LUABIND_INCLUDE_DIR luabind/object.hpp REQUIRED)
    add_library(ksenv::luabind INTERFACE IMPORTED)
    set_target_properties(ksenv::luabind PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${KSENV_LUABIND_INCLUDE_DIR}")
endif()
