# The game's native library inside a real Java VM (java from JAVA_HOME, the JDK found at configure).
if(NOT GRIDZ_JVM)
  return()
endif()
get_target_property(GRIDZ_JVM_JAR gridz_jvm_jar JAR_FILE)

# Under AddressSanitizer the runtime must be loaded before the VM; the VM's own signal use and
# its never-freed allocations are not ours to report.
set(GRIDZ_JVM_ENV "")
if(GRIDZ_SANITIZE MATCHES "address")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE GRIDZ_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND GRIDZ_JVM_ENV "LD_PRELOAD=${GRIDZ_ASAN_RUNTIME}"
       "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0")
endif()

foreach(mode bridge game damaged)
  gridz_test_script(jvm_host_${mode} LABEL jvm TIMEOUT 120 ENVIRONMENT ${GRIDZ_JVM_ENV}
    COMMAND ${GRIDZ_JAVA_EXECUTABLE} -Xcheck:jni -cp ${GRIDZ_JVM_JAR} com.corvane.gridz.HostTest
            $<TARGET_FILE:gridz_jvm> ${GRIDZ_RESOURCES} ${mode})
endforeach()
