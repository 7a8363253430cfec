# Warnings are on for every target of ours; CI turns them into errors.
function(veldrune_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion)
  if(VELDRUNE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Every float product and sum is rounded to single precision on its own: no
# fused multiply-add may merge two roundings into one.
add_compile_options(-ffp-contract=off)
