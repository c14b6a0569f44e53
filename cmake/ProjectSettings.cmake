# Compiler settings shared by every target of the project.
function(yyx_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(YYX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE
    QT_NO_FOREACH
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# The core library may use Qt Core only. The guard folder comes first on its include
# path and holds stand-ins for the global headers that every Qt Gui, Widgets and
# Network header (and espeak-ng and ALSA) pulls in; each stops the build with a message.
set(YYX_CORE_GUARD_DIR ${CMAKE_CURRENT_LIST_DIR}/core-guard)
function(yyx_core_settings target)
  yyx_target_settings(${target})
  target_include_directories(${target} BEFORE PRIVATE ${YYX_CORE_GUARD_DIR})
  target_link_libraries(${target} PUBLIC Qt6::Core)
endfunction()
