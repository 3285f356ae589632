# sources of the data module
oxa_platform_module(platform_data
  SOURCES
    data/SqliteSupport.cpp
    data/CppSQLite3Exception.cpp
    data/CppSQLite3Query.cpp
    data/CppSQLite3Table.cpp
    data/CppSQLite3Statement.cpp
    data/CppSQLite3DB.cpp
  DEPS platform_system platform_text SQLite::SQLite3)
