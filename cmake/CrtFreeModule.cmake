# dt_crt_free_module(target): a DLL without the C runtime, for DTPLUG.dll,
# REMITEM.dll and the test plug-ins. Included by the top-level CMakeLists.txt.

# System imports only, so it loads on any Windows the program runs on and in
# any process. Its entry point is its own DllMainCRTStartup (stdcall, 12
# bytes of arguments on i686), and its .def file names its stdcall functions
# without their decoration, which --enable-stdcall-fixup matches to them. A
# call that needs the C runtime or libgcc (memset, 64-bit division, a stack
# probe) fails the link instead of sneaking in. Kernel imports come with it;
# a module that needs another system library links it itself.
function(dt_crt_free_module target)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(entry _DllMainCRTStartup@12)
  else()
    set(entry DllMainCRTStartup)
  endif()
  target_link_libraries(${target} PRIVATE dt_windows_target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:C,CXX>:-fno-exceptions -fno-stack-protector -mno-stack-arg-probe>
    $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
  target_link_options(${target} PRIVATE -nostdlib -nostartfiles -Wl,--enable-stdcall-fixup
                      -Wl,-e,${entry} ${DT_SUBSYSTEM_VERSION})
  set_target_properties(${target} PROPERTIES PREFIX "")
  target_link_libraries(${target} PRIVATE kernel32)
endfunction()
