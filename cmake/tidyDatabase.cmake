# cmake -DBUILD=<build folder> [-DFOLDERS=<folder>;...] -P cmake/tidyDatabase.cmake writes
# <build folder>/tidy/compile_commands.json: one compile command for each file of those folders (src by default),
# and their names in <build folder>/tidy/files. The build compiles most files once for each program, and
# clang-tidy would check a file once for each of its commands. It takes the tests' 64-bit command where there is
# one, and drops the link-time optimisation flags, which Clang does not know.

cmake_minimum_required(VERSION 3.21)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH root)
file(READ ${BUILD}/compile_commands.json database)
if(NOT DEFINED FOLDERS)
    set(FOLDERS src)
endif()
list(JOIN FOLDERS "|" folderPattern)

string(JSON count LENGTH "${database}")
math(EXPR last "${count} - 1")
set(files)
foreach(i RANGE ${last})
    string(JSON entry GET "${database}" ${i})
    string(JSON file GET "${entry}" file)
    if(NOT file MATCHES "^${root}/(${folderPattern})/")
        continue()
    endif()
    string(JSON command GET "${entry}" command)
    string(MAKE_C_IDENTIFIER "${file}" key)
    if(NOT DEFINED command_${key} OR command MATCHES " -o (variants/tested|tests)/")
        if(NOT DEFINED command_${key})
            list(APPEND files ${file})
        endif()
        string(REGEX REPLACE " -f(no-fat-lto-objects|lto=[a-z0-9]+)" "" command_${key} "${command}")
        string(JSON directory_${key} GET "${entry}" directory)
    endif()
endforeach()

# quoteJson(<variable> <text>): the text as a JSON string.
function(quoteJson variable text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${variable} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(result "[]")
set(n 0)

foreach(file IN LISTS files)
    string(MAKE_C_IDENTIFIER "${file}" key)
    set(entry "{}")
    foreach(field IN ITEMS directory command)
        quoteJson(value "${${field}_${key}}")
        string(JSON entry SET "${entry}" ${field} "${value}")
    endforeach()
    quoteJson(value "${file}")
    string(JSON entry SET "${entry}" file "${value}")
    string(JSON result SET "${result}" ${n} "${entry}")
    math(EXPR n "${n} + 1")
endforeach()
file(WRITE ${BUILD}/tidy/compile_commands.json "${result}\n")
list(JOIN files "\n" fileList)
file(WRITE ${BUILD}/tidy/files "${fileList}\n")
