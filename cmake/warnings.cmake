# Warnings are on for every target of ours; CI turns them into errors.
function(veldrune_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion)
  # clang's -Wconversion also takes in every change of signedness, which g++'s
  # leaves to -Wsign-conversion: both compilers hold the code to the same rules.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-sign-conversion)
  endif()
  if(VELDRUNE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every float product and sum is rounded to single precision on its own: no
# fused multiply-add may merge two roundings into one.
add_compile_options(-ffp-contract=off)
