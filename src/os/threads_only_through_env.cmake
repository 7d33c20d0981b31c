# Every thread of the programs starts through the Env (Env::StartThread),
# so that a run's thread count caps them all and the tests can count and
# refuse them: outside the platform's Envs and the test support, no source
# starts a thread of its own. Run as cmake -DSRC=<src folder> -P <this>.
# A thread made by hand, or one named and started (a variable, in lower
# case: functions that return a thread are named in upper case).
set(start_pattern "std::j?thread( +[a-z_][A-Za-z0-9_]*)? *[({][^)}]|std::async|pthread_create|CreateThread|_beginthread")
file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.cc ${SRC}/*.h)
set(found "")
foreach(source ${sources})
  if(source MATCHES "^(platform|testing)/" OR source MATCHES "_test\\.cc$")
    continue()
  endif()
  file(STRINGS ${SRC}/${source} lines REGEX "${start_pattern}")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND found "\n  src/${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "threads started without the Env (start them with Env::StartThread, or a starter over it):${found}")
endif()
