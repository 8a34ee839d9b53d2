# Strict warnings on our own targets only; third-party headers come in as system includes.
function(tarnwick_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
