# cmake -DFUZZER=<program> -DSEEDS=<directory> -DFOUND=<directory> -DSECONDS=<n> -P runFuzzer.cmake
# Runs a fuzzer for some seconds, starting from the seeds; fails when it finds a fault. FOUND is emptied
# first and receives the new inputs and the input that failed, if any.

file(REMOVE_RECURSE ${FOUND})
file(MAKE_DIRECTORY ${FOUND}/corpus)
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix=${FOUND}/ ${FOUND}/corpus ${SEEDS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} found a fault (exit status ${result}); the input is in ${FOUND}")
endif()
